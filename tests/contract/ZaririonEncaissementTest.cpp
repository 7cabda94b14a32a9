// Payment records of a contract (the day's total and the history rows), the history box
// of "Hist. Enc." and the history snapshot written before a save.
#include "ContractFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/Textes.h"

// Fixture that reads and writes the payment tables of contracts directly, beside the window's own
// payment methods.
class ZaririonEncaissementTest : public ContractFixture {
protected:
    // (day, total) of the EncaissementZaririon rows of a contract, by day.
    QList<QPair<QDate, double>> jours(int32_t cle)
    {
        // Sorted by day, so a comparison with an expected list does not depend on the order the
        // rows were written.
        QList<QPair<QDate, double>> r;
        auto d = db();
        Recordset rs(*d, Query(QStringLiteral("SELECT * FROM EncaissementZaririon WHERE UZaririon = ? "
                                              "ORDER BY UDateEncaissement"),
                               {cle}));
        for (; !rs.eof(); rs.moveNext())
            r << qMakePair(rs.fieldDate(EncaissementZaririonF::UDateEncaissement).date(),
                           rs.fieldDouble(EncaissementZaririonF::UEncaissement));
        return r;
    }
    // Writes a HistoEnc row as given; a null date and an amount of 0 make the incomplete row that
    // the history box must still show.
    void ajouteHisto(int32_t fiche, const QVariant& date, const QString& qui, const QString& type, double montant)
    {
        auto d = db();
        Recordset rs(*d, HistoEncF::Table);
        rs.addNew();
        rs.setField(HistoEncF::Date, date);
        rs.setField(HistoEncF::Qui, qui);
        rs.setField(HistoEncF::TypePaiement, type);
        rs.setField(HistoEncF::Montant, montant);
        rs.setField(HistoEncF::NumFiche, fiche);
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
};

// ---------------------------------------------------------------- payment records

TEST_F(ZaririonEncaissementTest, DailyTotalPerContract)
{
    const int32_t cle = seedContract({{ZaririonF::Nom, "A"}});
    // A second contract, never paid, shows that the daily rows go by contract key.
    const int32_t autre = seedContract({{ZaririonF::Nom, "B"}});
    Zaririon& w = openExisting(cle);
    const QDate jour = defaultNow().date();

    // Two payments on one day add up in one row: 50 + 20 = 70.
    EXPECT_TRUE(w.EnregistreEncaissement(50));
    EXPECT_TRUE(w.EnregistreEncaissement(20));
    EXPECT_EQ(jours(cle), (QList<QPair<QDate, double>>{{jour, 70.0}}));
    // A negative amount is taken off that day's row: 70 - 30 = 40.
    EXPECT_TRUE(w.EnregistreEncaissement(-30));
    EXPECT_EQ(jours(cle), (QList<QPair<QDate, double>>{{jour, 40.0}}));

    // On the next day a new row holds 15, and the earlier day keeps its 40.
    setNow(QDateTime(jour.addDays(1), QTime(8, 15)));
    EXPECT_TRUE(w.EnregistreEncaissement(15));
    EXPECT_EQ(jours(cle), (QList<QPair<QDate, double>>{{jour, 40.0}, {jour.addDays(1), 15.0}}));
    EXPECT_TRUE(jours(autre).isEmpty());
    // The day is stored without its time.
    EXPECT_EQ(storedField(EncaissementZaririonF::Table, EncaissementZaririonF::UZaririon, cle,
                          EncaissementZaririonF::UDateEncaissement)
                  .toDouble(),
              DateSerial::dayNumber(jour));
}

TEST_F(ZaririonEncaissementTest, HistoryRowAndTheHistoryBox)
{
    const int32_t cle = seedContract({{ZaririonF::Nom, "A"}});
    Zaririon& w = openExisting(cle);
    // This contract gets the -30 row from the window and a row with neither date nor amount. The
    // row of contract cle+1 must be left out of the box.
    EXPECT_TRUE(w.EncaisseHistorique(-30, "Dupont Marc", "Carte de crédit", cle));
    ajouteHisto(cle, QVariant(), "", "", 0);  // a row without date or amount
    ajouteHisto(cle + 1, QDateTime(QDate(2026, 1, 2), QTime(9, 0)), "X", "Y", 99);

    // Command8_Click shows the rows in a message box: one line per row of this contract, fields
    // separated by tabs, the amount with two decimals, each line ended by \r.
    dlg().expectMsgBox(vbOK);
    w.Command8_Click();
    const ScriptedDialogs::Prompt& p = dlg().prompts().last();
    EXPECT_EQ(p.title, TexteNumero(550));
    EXPECT_EQ(p.flags, vbOKOnly);
    EXPECT_EQ(p.prompt, "12.12.2026 10:00:00\tDupont Marc\tCarte de crédit\t-30.00\r"
                        "12.12.2026 10:00:00\t\t\t0.00\r");
}

TEST_F(ZaririonEncaissementTest, HistoryBoxOfANewContractIsEmpty)
{
    // A stored contract with a payment row, and GlbCleZaririon still pointing to it; the new
    // window must not show that row.
    const int32_t ancien = seedContract({{ZaririonF::Nom, "A"}});
    ajouteHisto(ancien, Now(), "Qui", "Cash", 80);
    glb().GlbCleZaririon = ancien;  // left by the list's last opening
    Zaririon& w = openNew();
    dlg().expectMsgBox(vbOK);
    w.Command8_Click();
    EXPECT_EQ(dlg().prompts().last().prompt, "");
    EXPECT_EQ(dlg().prompts().last().title, TexteNumero(550));
}

// ---------------------------------------------------------------- history snapshot

TEST_F(ZaririonEncaissementTest, SnapshotFileNameAndLayout)
{
    // Value 1 writes the snapshot; NoSnapshotWithoutTheSetting checks that 2 writes none.
    glb().GlbSuiviLog = 1;
    setNow(QDateTime(QDate(2003, 1, 15), QTime(9, 30)));
    Zaririon& w = openNew();
    w.Text1->setText("Müller;Ski");
    // A card number that the snapshot must hold only masked, as the check of entete[11] shows.
    w.TextCarteCredit->setText("4111111111111234");
    w.Text14->setText("12.5");
    fillLine(0, "S100", "40.00");

    w.EcritHistorique(1);

    const QString fichier = local(glb().GlbEmplacementProgramme + "\\Historique\\Fiche 37636395833.txt");
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fichier.toStdString();
    const QByteArray octets = f.readAll();
    EXPECT_TRUE(octets.contains("M\xfcller;Ski;"));  // Windows-1252, nothing escaped
    EXPECT_FALSE(octets.contains("4111"));
    const QList<QByteArray> lignes = octets.split('\n');
    ASSERT_EQ(lignes.size(), 1 + 1 + w.Grid1->Rows() + 1);  // mode, header, rows, end of file
    EXPECT_TRUE(lignes.last().isEmpty());
    // Every line but the empty piece after the last \n ends in \r, so lines are ended by \r\n.
    for (int i = 0; i + 1 < lignes.size(); ++i)
        EXPECT_TRUE(lignes[i].endsWith('\r')) << i;
    EXPECT_EQ(lignes[0], " 1\r");

    // chopped(1) drops the \r before the header is split on ";".
    const QList<QByteArray> entete = lignes[1].chopped(1).split(';');
    ASSERT_EQ(entete.size(), 22);  // 20 values with ";" after each, and the ";" inside the name
    EXPECT_TRUE(entete.last().isEmpty());
    // Only the last four digits of the card remain: 16 characters, 12 of them asterisks.
    EXPECT_EQ(entete[11], "************1234");
    EXPECT_EQ(entete[14], w.MaskedEditDateD->Text().toLatin1());
    EXPECT_EQ(entete[20], "12.5");

    const QList<QByteArray> ligne = lignes[2].chopped(1).split(';');
    // One field per grid column plus the empty piece after the final ";"; the fields are indexed
    // by the DetaiLocGrid column numbers.
    ASSERT_EQ(ligne.size(), DetaiLocGrid::kColumns + 1);
    EXPECT_EQ(ligne[DetaiLocGrid::Article], "S100");
    EXPECT_EQ(ligne[DetaiLocGrid::Montant], "40.00");
}

TEST_F(ZaririonEncaissementTest, NoSnapshotWithoutTheSetting)
{
    glb().GlbSuiviLog = 2;
    Zaririon& w = openNew();
    // With GlbSuiviLog at 2, EcritHistorique creates no file in the Historique folder.
    w.EcritHistorique(0);
    const QString dossier = local(glb().GlbEmplacementProgramme + "\\Historique");
    EXPECT_TRUE(QDir(dossier).entryList(QDir::Files).isEmpty());
}
