// Posting a sale: journal rows, customer rows, stock decrement and export records, the
// all-or-nothing save, and the open-rental warning.
#include "CaisseFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "data/DateSerial.h"
#include "data/tables/ContractTables.h"
#include "data/tables/PartyTables.h"
#include "data/tables/TillTables.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/Textes.h"
#include "platform/FileWrite.h"
#include <cerrno>

// Fixture for the posting tests: it seeds stock articles and reads back the export file that stock
// lines append to.
class CaisseEnregistrementTest : public CaisseFixture {
protected:
    // Seeds one stock article for shop 2, priced 60 with 10 in stock. Each entry in extra replaces
    // the default field of the same key or adds a new field, so a test changes only what it
    // checks.
    void article(int numero, const QVariantMap& extra = {})
    {
        QVariantMap f{{StockF::numero, numero}, {StockF::numMagasin, 2}, {StockF::cat3, "Gants"},
                      {StockF::PrixVente, 60.0}, {StockF::Stock1, 10}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            f.insert(it.key(), it.value());
        seedRow(StockF::Table, f, DbKind::Stock);
    }
    // The export file lives under the program folder's Importe directory and carries the date the
    // tests take as today, 12.12.2026, in its name.
    QString fichierExport() const
    {
        return WinPath::toLocal(glb().GlbEmplacementProgramme + "\\Importe\\VtStockFN12.12.2026.lst");
    }
    // A file that is missing and an empty file both read back as an empty array, which the
    // all-or-nothing test relies on.
    QByteArray exportBytes() const
    {
        QFile f(fichierExport());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// With automatic tickets off, the till first asks about a receipt (answered Yes), then refuses
// because no article was entered. The form stays open, no journal row is written and nothing is
// printed.
TEST_F(CaisseEnregistrementTest, EmptyTillPostsNothing)
{
    glb().GlbTicketAuto = 0;
    Caisse& w = open();
    dlg().expectMsgBox(vbYes, "Voulez-vous une quittance");
    dlg().expectMsgBox(vbOK, "Aucun article n'a été saisi");
    w.Command2_Click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(countRows(CaisseF::Table), 0);
    EXPECT_TRUE(printed().documents().isEmpty());
}

// Three lines with a named customer paid by card. Each line of the journal carries the sale's
// total of 39.45, not its own amount.
TEST_F(CaisseEnregistrementTest, SaleOfThreeLinesWithACustomer)
{
    glb().GlbEnrClientIdentite = 1;
    Caisse& w = open();
    // Index 1 of the payment list, once its click handler has run, is stored as "Visa" on every
    // journal row.
    w.TypePaiement->setCurrentIndex(1);
    w.TypePaiement_Click();
    w.ListeRubrique->setCurrentIndex(0);  // chosen in the list: its type goes with the line
    // 3 at 10.00 with 15 off: 30 − 4.50 = 25.50, and the discount is stored as 4.50 in francs.
    ajoute("3", "Skis (12)", "10.00", "15");
    // The fifth argument gives the net of 8.95 directly. The 10% discount on 9.95 is 0.995, which
    // is stored as 1.0.
    ajoute("1", "Boots (07)", "9.95", "10", "8.95");
    ajoute("1", "Divers", "5", "0");
    w.StockList->item(0)->setText("");
    w.Text1->setText("Dupont");
    w.Text2->setText("Jean");
    w.Text7->setText("ID1");
    w.NumCarteCredit->setText("B************1234^");
    w.Command2_Click();
    EXPECT_TRUE(w.isUnloaded());

    const auto r = rows(CaisseF::Table);
    ASSERT_EQ(r.size(), 3);
    // The expected total adds the three nets: 25.5 + 8.95 + 5 = 39.45.
    const double total = 25.5 + 8.95 + 5;
    for (const auto& row : r) {
        EXPECT_DOUBLE_EQ(row[CaisseF::Encaissementtotal].toDouble(), total);
        // Shop and till numbers are stored padded to 20 characters: "2" followed by 19 spaces.
        EXPECT_EQ(row[CaisseF::NumMagasin].toString(), "2" + QString(19, ' '));
        EXPECT_EQ(row[CaisseF::NumCaisse].toString(), "1" + QString(19, ' '));
        EXPECT_EQ(row[CaisseF::TypePaiement].toString(), "Visa");
        EXPECT_EQ(row[CaisseF::Drapeau].toInt(), 1);
        EXPECT_EQ(row[CaisseF::Date].toDouble(), DateSerial::toSerial(QDate(2026, 12, 12)));
    }
    EXPECT_EQ(r[0][CaisseF::Rayon].toString(), "Skis (12)");
    EXPECT_DOUBLE_EQ(r[0][CaisseF::nbrePce].toDouble(), 3);
    EXPECT_DOUBLE_EQ(r[0][CaisseF::RabaisFr].toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(r[0][CaisseF::PrixtotalPce].toDouble(), 25.5);
    // The till fee is 3% of the line's net: 25.5 × 3 / 100 = 0.765.
    EXPECT_DOUBLE_EQ(r[0][CaisseF::FraisCaisse].toDouble(), 25.5 * 3 / 100);
    EXPECT_EQ(r[0][CaisseF::TypeRayon].toInt(), 1);
    EXPECT_DOUBLE_EQ(r[1][CaisseF::RabaisFr].toDouble(), 1.0);  // 0.995 on the step
    // The free "Divers" line has no stock article, so its article number is 0.
    EXPECT_DOUBLE_EQ(r[2][CaisseF::NumArtStock].toDouble(), 0);

    // Surname, first name and an identity were given, so exactly one till customer row is written.
    // It keeps the masked card number as typed.
    const auto c = rows(CaisseClientF::Table);
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0][CaisseClientF::Nom].toString(), "Dupont");
    EXPECT_EQ(c[0][CaisseClientF::NumCarteCredit].toString(), "B************1234^");
    EXPECT_DOUBLE_EQ(c[0][CaisseClientF::Encaissementtotal].toDouble(), 39.45);

    // The new customer is recorded with the sale as turnover.
    const auto clients = rows(ClientF::Table);
    ASSERT_EQ(clients.size(), 1);
    // The newly created client's turnover starts at the sale's total.
    EXPECT_DOUBLE_EQ(clients[0][ClientF::CAClient].toDouble(), total);
}

// A client bound by number with only the family name typed writes no till customer row. The
// client's turnover still grows: 100 + 20 = 120.
TEST_F(CaisseEnregistrementTest, FamilyNameAloneWritesNoTillCustomer)
{
    const qint64 cle = seedRow(ClientF::Table, {{ClientF::Nom, "Muller"}, {ClientF::CAClient, 100.0}});
    Caisse& w = open();
    ajoute("1", "Divers", "20", "0");
    w.Text1->setText("Muller");
    w.EcritNumClient(QString::number(cle), cle);
    w.TextCAClient->setText("100.00");
    w.Command2_Click();
    EXPECT_EQ(countRows(CaisseF::Table), 1);
    EXPECT_EQ(countRows(CaisseClientF::Table), 0);
    EXPECT_DOUBLE_EQ(rows(ClientF::Table)[0][ClientF::CAClient].toDouble(), 120);
}

// Empty turnover and discount boxes do not overwrite the stored figures. The turnover becomes 100
// + 20 and the 10% discount stays.
TEST_F(CaisseEnregistrementTest, ClientCopiedFromAContractKeepsItsStoredFigures)
{
    const qint64 cle = seedRow(ClientF::Table, {{ClientF::Nom, "Muller"}, {ClientF::CAClient, 100.0},
                                                {ClientF::Rabais, 10.0}});
    Caisse& w = open();
    ajoute("1", "Divers", "20", "0");
    w.Text1->setText("Muller");
    w.EcritNumClient(QString::number(cle), cle);  // turnover and discount boxes left empty
    w.Command2_Click();
    const auto c = rows(ClientF::Table)[0];
    EXPECT_DOUBLE_EQ(c[ClientF::CAClient].toDouble(), 120);
    EXPECT_DOUBLE_EQ(c[ClientF::Rabais].toDouble(), 10);
}

// A stock line for 2 of article 123 in size 5 lowers the article, its size row for this shop and
// the sold counts, and appends export records.
TEST_F(CaisseEnregistrementTest, StockLinesLowerTheStockAndWriteExportRecords)
{
    article(123, {{StockF::QuantiteVendue, 4}, {StockF::PrixMoyenVente, 50.0}});
    seedRow(DetailStockF::Table, {{DetailStockF::proprietaire, 123}, {DetailStockF::NoTaille, 5},
                                  {DetailStockF::numMagasin, 2}, {DetailStockF::Stock, 0}, {DetailStockF::mag1, 0},
                                  {DetailStockF::mag2, 3}, {DetailStockF::mag3, 7}, {DetailStockF::QV, 1}},
            DbKind::Stock);
    Caisse& w = open();
    // The barcode's line is stored in the journal as article 12305. The export record carries
    // article 123 and size 5.
    stockLine("200000012305", "2");
    ajoute("1", "Divers", "5", "0");
    ASSERT_EQ(liste("StockList")[0], "200000012305");
    w.Encaisse->setText("120.00");
    w.Command2_Click();
    ASSERT_TRUE(w.isUnloaded());

    EXPECT_DOUBLE_EQ(rows(CaisseF::Table)[0][CaisseF::NumArtStock].toDouble(), 12305);
    const auto s = rows(StockF::Table, DbKind::Stock)[0];
    EXPECT_EQ(s[StockF::QuantiteVendue].toInt(), 6);
    // The new average is (old average × old quantity + this sale) / new quantity: (50 × 4 + 2 ×
    // 60) / 6 = 53.33.
    EXPECT_NEAR(s[StockF::PrixMoyenVente].toDouble(), (200.0 + 120) / 6, 1e-9);
    EXPECT_EQ(s[StockF::Stock1].toInt(), 8);
    const auto d = rows(DetailStockF::Table, DbKind::Stock)[0];
    // Only shop 2's column drops, 3 → 1. The size row's sold count rises 1 → 3.
    EXPECT_EQ(d[DetailStockF::mag2].toInt(), 1);
    EXPECT_EQ(d[DetailStockF::mag3].toInt(), 7);
    EXPECT_EQ(d[DetailStockF::QV].toInt(), 3);

    const QByteArray b = exportBytes();
    // 36 bytes are a 12-byte header plus two 12-byte records, one per piece sold. The header's
    // count at offset 2 is the record count plus one.
    ASSERT_EQ(b.size(), 36);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 2), 3);
    EXPECT_EQ(qFromLittleEndian<qint16>(b.constData() + 12), 2);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 14), 123);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 18), 5);
    EXPECT_EQ(glb().GlbNumStock, "2" + QString(19, ' '));  // the shop number stays as configured
}

// Each append adds 12 bytes and raises the count at offset 2 by one. The other header bytes, such
// as the 7 at offset 10, are kept.
TEST_F(CaisseEnregistrementTest, ExportFileGrowsAfterItsHeader)
{
    Caisse& w = open();
    // A header that says 1 counts as an empty file.
    QByteArray h(12, '\0');
    h[2] = 1;
    h[10] = 7;
    QDir().mkpath(QFileInfo(fichierExport()).absolutePath());
    QFile f(fichierExport());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(h);
    f.close();
    w.AjouteExportStock("12.12.2026", 1, 2, 3);
    QByteArray b = exportBytes();
    ASSERT_EQ(b.size(), 24);
    EXPECT_EQ(qFromLittleEndian<qint32>(b.constData() + 2), 2);
    EXPECT_EQ(b[10], 7);
    for (int i = 0; i < 3; ++i)
        w.AjouteExportStock("12.12.2026", 1, 2, 3);
    // Three more records: 24 + 3 × 12 = 60 bytes, and the count goes 2 → 5.
    EXPECT_EQ(exportBytes().size(), 60);
    EXPECT_EQ(qFromLittleEndian<qint32>(exportBytes().constData() + 2), 5);
}

// An append the disk refuses returns −1, shows a message naming the file's native path with text
// 3620, and leaves the file byte for byte as before.
TEST_F(CaisseEnregistrementTest, ExportFileTheDiskRefusesStaysAsItWasAndIsNamed)
{
    Caisse& w = open();
    w.AjouteExportStock("12.12.2026", 1, 2, 3);
    const QByteArray avant = exportBytes();
    ASSERT_EQ(avant.size(), 24);
    FileWrite::failForTest(ENOSPC);
    dlg().expectMsgBox(vbOK, QDir::toNativeSeparators(fichierExport()));
    EXPECT_EQ(w.AjouteExportStock("12.12.2026", 1, 4, 5), -1);
    // The injected write failure is switched off again so that later writes in the test and in
    // teardown succeed.
    FileWrite::failForTest(0);
    EXPECT_TRUE(dlg().msgBoxTexts().last().contains(TexteNumero(3620)));
    EXPECT_EQ(exportBytes(), avant);
    // A damaged header (a negative count) is refused, not written over.
    QByteArray abime = avant;
    // A negative count in the header makes the append refuse with −1 instead of rewriting the
    // header.
    qToLittleEndian<qint32>(-5, abime.data() + 2);
    QFile f(fichierExport());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(abime);
    f.close();
    dlg().expectMsgBox(vbOK, QDir::toNativeSeparators(fichierExport()));
    EXPECT_EQ(w.AjouteExportStock("12.12.2026", 1, 4, 5), -1);
    EXPECT_EQ(exportBytes(), abime);
}

// The last write of the sale fails, so everything earlier is undone. There is no journal row, the
// stock stays at 10, there is no export file and nothing is printed.
TEST_F(CaisseEnregistrementTest, RefusedWriteUndoesTheWholeSale)
{
    article(123);
    Caisse& w = open();
    stockLine("200000012301", "1");
    ajoute("1", "Divers", "5", "0");
    w.Text1->setText("Dupont");
    w.Text2->setText("Jean");
    // The till customer table is gone: the last write of the sale fails.
    ASSERT_TRUE(db()->exec("DROP TABLE CaisseClient"));
    dlg().expectMsgBox(vbOK, "La vente n'a pas été enregistrée, rien n'a été modifié.");
    w.Command2_Click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(countRows(CaisseF::Table), 0);
    EXPECT_EQ(rows(StockF::Table, DbKind::Stock)[0][StockF::Stock1].toInt(), 10);
    EXPECT_TRUE(exportBytes().isEmpty());
    EXPECT_TRUE(printed().documents().isEmpty());
    EXPECT_EQ(lignes().size(), 2);  // the sale is still there to post again
}

// Mode 2 of EnregistreVente posts only the till's last line, here the 50 deposit line of type 4.
// The journal total recorded is 40, and the form stays open.
TEST_F(CaisseEnregistrementTest, SecondPostingModeTakesTheLastLineOnly)
{
    Caisse& w = open();
    for (int i = 0; i < 4; ++i)
        ajoute("1", "Divers", "10", "0");
    w.AjouteLigne(1, "Acompte", 50, 0, 50, " ", "Acompte", 4);
    // Lines added with AjouteLigne do not recompute the totals, so they are recomputed before
    // posting.
    w.CalculeTotauxCaisse();
    EXPECT_TRUE(w.EnregistreVente(2, "50.00", 1, 1));
    EXPECT_FALSE(w.isUnloaded());
    const auto r = rows(CaisseF::Table);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][CaisseF::Rayon].toString(), "Acompte");
    EXPECT_DOUBLE_EQ(r[0][CaisseF::PrixtotalPce].toDouble(), 50);
    EXPECT_DOUBLE_EQ(r[0][CaisseF::Encaissementtotal].toDouble(), 40);
    EXPECT_EQ(r[0][CaisseF::TypeRayon].toInt(), 4);
}

// A rental contract with fewer items returned than rented triggers a warning after the posting:
// O'Neil rented 2 and returned 1. Dupont returned both, so there is no warning, and call type 1
// skips the check.
TEST_F(CaisseEnregistrementTest, OpenRentalWarningAfterThePosting)
{
    // Seeds a rental contract under first name Jean, with an amount to collect and the counts of
    // items rented and returned.
    auto contrat = [&](const QString& nom, double aEncaisser, int loues, int rendus) {
        seedRow(ZaririonF::Table, {{ZaririonF::Nom, nom}, {ZaririonF::Prenom, "Jean"},
                                   {ZaririonF::AEncaisse, aEncaisser}, {ZaririonF::NbreArtL, loues},
                                   {ZaririonF::NbreArtR, rendus}});
    };
    contrat("O'Neil", 0, 2, 1);
    contrat("Dupont", 0, 2, 2);
    struct Cas {
        const char* nom;
        int16_t typeAppel;
        bool avertit;
    };
    const Cas cas[] = {{"O'Neil", 0, true}, {"Dupont", 0, false}, {"O'Neil", 1, false}};
    for (const Cas& c : cas) {
        // Each case opens its own till with the given call type. The till closes after posting.
        Caisse& w = open(c.typeAppel);
        ajoute("1", "Divers", "10", "0");
        w.Text1->setText(c.nom);
        w.Text2->setText("Jean");
        if (c.avertit)
            dlg().expectMsgBox(vbOK, "Attention, une zaririon a ce nom");
        w.Command2_Click();
        EXPECT_TRUE(w.isUnloaded());
        if (c.avertit) {
            // The warning is a prompt titled "Attention".
            EXPECT_EQ(dlg().prompts().last().title, "Attention");
        }
    }
}
