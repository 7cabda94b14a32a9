// Credit and approval sheets at the till: saving (new sheet, append, replacement), loading,
// the credit-sheet button's roads, the deposit figures, the panels, cancel and the ticket.
#include "CaisseFixture.h"
#include "RefusEcriture.h"
#include "MoteurEssai.h"
#include "PdfCheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "till/CaisseCredit.h"
#include "credit/RecherchePret.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/PartyTables.h"
#include "data/tables/SheetTables.h"
#include "data/tables/TillTables.h"
#include "invoicing/FichierPrint.h"
#include "invoicing/ImpressionFacture.h"
#include "platform/LegacyText.h"
#include "platform/MaskedEdit.h"
#include "platform/WinPath.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/Textes.h"

namespace P = PretClientF;
namespace D = DetailPretClientF;

// Fixture for credit sheets. It seeds sheets and their detail lines in the credit database, fills
// the customer names on the till and reads sheets and lines back by key.
class CaisseFicheCreditTest : public CaisseFixture {
protected:
    void SetUp() override
    {
        CaisseFixture::SetUp();
        // Group rubric type 9 is the type stored on the deposit lines the till adds to a sheet.
        glb().GlbTypeRayonGroupe = 9;
    }
    // An open sheet (Actif −1) for Dupont Jean, never printed: total 250 with 100 already paid.
    // Entries in extra replace these defaults. Returns the new key.
    qint64 fiche(const QVariantMap& extra = {})
    {
        QVariantMap f{{P::Nom, "Dupont"},    {P::Prenom, "Jean"},      {P::Adresse, "Rue 1"},
                      {P::TotalFrs, 250.0},  {P::TotalAcompte, 100.0}, {P::TotalNet, 250.0},
                      {P::TotalRabais, 0.0}, {P::Actif, -1},           {P::NbreImpression, 0}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            f.insert(it.key(), it.value());
        return seedRow(P::Table, f, DbKind::Credit);
    }
    // Seeds one detail line. Its description is formatted by Caisse::LigneDetail at widths 20 and
    // 50. A null day is shown as 01.01.1997 when the sheet is loaded.
    void ligne(qint64 cle, const QString& rubrique, const QString& total, const QVariant& jour)
    {
        seedRow(D::Table,
                {{D::CleClient, cle},
                 {D::DetailRubrique, Caisse::LigneDetail(1, rubrique, Val(total), 0, Val(total), 20)},
                 {D::DetailRubriqueLng, Caisse::LigneDetail(1, rubrique, Val(total), 0, Val(total), 50)},
                 {D::DetailMarqMod, rubrique},
                 {D::DetailPrixNet, total},
                 {D::DetailRabais, "0.00"},
                 {D::ListStock, " "},
                 {D::ListNet, total},
                 {D::ListDate, jour},
                 {D::Acheteur, " "},
                 {D::TypeRayon, 1}},
                DbKind::Credit);
    }
    void noms(const QString& nom = "Dupont", const QString& prenom = "Jean")
    {
        win().Text1->setText(nom);
        win().Text2->setText(prenom);
    }
    // Linear search by key. A missing sheet gives an empty map, whose values then read as 0.
    QVariantMap sheet(qint64 cle)
    {
        for (const QVariantMap& r : rows(P::Table, DbKind::Credit))
            if (r.value(P::Cle).toLongLong() == cle)
                return r;
        return {};
    }
    // The detail lines of one sheet, in the order the credit table returns them.
    QList<QVariantMap> lignesDe(qint64 cle)
    {
        QList<QVariantMap> out;
        for (const QVariantMap& r : rows(D::Table, DbKind::Credit))
            if (r.value(D::CleClient).toLongLong() == cle)
                out << r;
        return out;
    }
};

// A 50 deposit on a 200 sale: the till shows 50.00 received and 150.00 still owed. Saving stores a
// sheet of 200 with 50 paid and the comment trimmed. It adds an "Acompte" line and posts only the
// deposit to the cash journal.
TEST_F(CaisseFicheCreditTest, NewSheetWithDepositPostsTheDepositAndStoresEverything)
{
    Caisse& w = open();
    ajoute("2", "Skis (12)", "100.00", "0");
    noms();
    w.Commentaire->setText("  rendre lundi  ");
    w.TextAcompte->setText("50");
    EXPECT_EQ(w.MontantAcompteDirect->text(), "50.00");
    EXPECT_EQ(w.AcompteResteDu->text(), "150.00");

    // No to "paid" keeps the sheet road. No to the confirmation ticket means nothing is printed.
    dlg().expectMsgBox(vbNo, "Le client a-t-il payé");
    dlg().expectMsgBox(vbNo, "ticket de confirmation");
    w.Command4_Click();

    EXPECT_TRUE(w.isUnloaded());
    ASSERT_EQ(countRows(P::Table, DbKind::Credit), 1);
    const QVariantMap s = rows(P::Table, DbKind::Credit).first();
    EXPECT_EQ(s.value(P::Nom).toString(), "Dupont");
    EXPECT_DOUBLE_EQ(s.value(P::TotalFrs).toDouble(), 200);
    EXPECT_DOUBLE_EQ(s.value(P::TotalAcompte).toDouble(), 50);
    EXPECT_EQ(s.value(P::Actif).toInt(), -1);
    EXPECT_EQ(s.value(P::PerteDeb).toInt(), 0);
    EXPECT_EQ(s.value(P::NumeroClient).toInt(), 0);
    EXPECT_EQ(s.value(P::Commentaire).toString(), "rendre lundi");
    EXPECT_TRUE(s.value(P::DateDerniereImpression).isNull());

    const QList<QVariantMap> l = lignesDe(s.value(P::Cle).toLongLong());
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].value(D::DetailMarqMod).toString(), "Acompte");
    // 45 characters: the amount ends in column 32, the discount in 36, the total in 45.
    EXPECT_EQ(l[1].value(D::DetailRubrique).toString(),
              "01 Acompte" + QString(17, ' ') + "50.00   0    50.00");
    EXPECT_EQ(l[1].value(D::DetailPrixNet).toString(), "50.00");
    EXPECT_EQ(l[1].value(D::TypeRayon).toInt(), 9);
    EXPECT_DOUBLE_EQ(l[1].value(D::ListDate).toDouble(), DateSerial::toSerial(QDate(2026, 12, 12)));
    // The deposit alone went to the cash journal.
    EXPECT_EQ(countRows(CaisseF::Table), 1);
}

// Without a surname the save stops with a message. With a surname but no lines, the ticket
// question still comes first, and only then the "no article" refusal. Nothing is stored or
// printed.
TEST_F(CaisseFicheCreditTest, SaveRefusesWithoutBothNamesOrWithoutLines)
{
    Caisse& w = open();
    ajoute("1", "Skis (12)", "100.00", "0");
    w.Text2->setText("Jean");
    dlg().expectMsgBox(vbOK, "aucun nom n'a été saisi");
    w.FichedeCredit(0);
    EXPECT_FALSE(w.isUnloaded());

    CaisseCredit::AjouteLigneAcompte(w, 1, 1);  // keeps the lists parallel for the next check
    w.SupprimeLigne(1);
    w.SupprimeLigne(0);
    w.Text1->setText("Dupont");
    dlg().expectMsgBox(vbYes, "ticket de confirmation");
    dlg().expectMsgBox(vbOK, "Aucun article");
    w.FichedeCredit(0);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(countRows(P::Table, DbKind::Credit), 0);
    EXPECT_TRUE(printed().documents().isEmpty());
}

// The customer's open sheet is found even though the surname was typed with spaces around it. The
// 30 sale is appended (250 + 30 = 280). The till stays open showing the whole sheet with both
// lines, and its Command2 is hidden. No ticket question is asked when appending.
TEST_F(CaisseFicheCreditTest, AppendsToTheCustomersOpenSheetAndShowsIt)
{
    const qint64 cle = fiche();
    ligne(cle, "Skis (12)", "250.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    Caisse& w = open();
    ajoute("1", "Boots (07)", "30.00", "0");
    noms(" Dupont ", "Jean");
    dlg().expectMsgBox(vbNo, "Le client a-t-il payé");
    w.Command4_Click();

    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(countRows(P::Table, DbKind::Credit), 1);
    EXPECT_DOUBLE_EQ(sheet(cle).value(P::TotalFrs).toDouble(), 280);
    EXPECT_EQ(lignesDe(cle).size(), 2);
    EXPECT_EQ(w.ClePret->text(), QString::number(cle));
    EXPECT_EQ(lignes().size(), 2);
    EXPECT_EQ(w.TotalAEncaisser->text(), "280.00");
    EXPECT_TRUE(w.Command2->isHidden());
}

// Every total of the sheet rises by the appended line. Net 250 + 40 = 290, discount 0 + 10, amount
// 250 + 30 = 280, deposit 100 + 10 = 110. The euro total gains 30 × 0.65 = 19.5, the same ratio as
// 162.5 / 250.
TEST_F(CaisseFicheCreditTest, AppendRaisesEveryTotalOfTheSheet)
{
    const qint64 cle = fiche({{P::TotalEuro, 162.5}});
    ligne(cle, "Skis (12)", "250.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    Caisse& w = open();
    w.CheckDevise_Click(1);
    ajoute("1", "Boots (07)", "40.00", "25");
    EXPECT_EQ(w.TotalAEncaisser->text(), "30.00");
    noms();
    w.TextAcompte->setText("10");
    dlg().expectMsgBox(vbNo, "Le client a-t-il payé");
    w.Command4_Click();

    const QVariantMap s = sheet(cle);
    EXPECT_DOUBLE_EQ(s.value(P::TotalFrs).toDouble(), 280);
    EXPECT_DOUBLE_EQ(s.value(P::TotalNet).toDouble(), 290);
    EXPECT_DOUBLE_EQ(s.value(P::TotalRabais).toDouble(), 10);
    EXPECT_DOUBLE_EQ(s.value(P::TotalEuro).toDouble(), 162.5 + 19.5);
    EXPECT_DOUBLE_EQ(s.value(P::TotalAcompte).toDouble(), 110);
    // The till shows the stored totals, and they match the lines.
    EXPECT_EQ(w.TotalNet->text(), "290.00");
    EXPECT_EQ(w.TotalRabais->text(), "10.00");
    EXPECT_EQ(w.TotalAEncaisser->text(), "280.00");
    // The totals recomputed from the lines must equal the stored ones that were just shown.
    const QString stockes[] = {w.TotalNet->text(), w.TotalRabais->text(), w.TotalAEncaisser->text()};
    w.CalculeTotauxCaisse();
    EXPECT_EQ(w.TotalNet->text(), stockes[0]);
    EXPECT_EQ(w.TotalRabais->text(), stockes[1]);
    EXPECT_EQ(w.TotalAEncaisser->text(), stockes[2]);
}

// The euro total is recomputed for the whole sheet, 280 × 0.65 = 182, instead of adding to the
// wrong stored 250.
TEST_F(CaisseFicheCreditTest, TheForeignTotalIsTheWholeSheetAtTodaysRate)
{
    // Stored while francs were chosen; extended with the euro chosen.
    const qint64 cle = fiche({{P::TotalEuro, 250.0}});
    ligne(cle, "Skis (12)", "250.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    Caisse& w = open();
    w.CheckDevise_Click(1);
    ajoute("1", "Boots (07)", "30.00", "0");
    noms();
    dlg().expectMsgBox(vbNo, "Le client a-t-il payé");
    w.Command4_Click();

    EXPECT_DOUBLE_EQ(sheet(cle).value(P::TotalEuro).toDouble(), 182);
    EXPECT_EQ(w.TotalEuro->text(), "182.00");
    // 200 EUR received: 18.00 EUR back, said in francs.
    w.MontantRecu->setText("200");
    // 200 EUR against 182 leaves 18 EUR back, shown in francs as 18 / 0.65 = 27.69.
    EXPECT_EQ(w.ARendre->text(), "27.69");
}

// A sheet whose deposit equals its total counts as settled, and a sheet with Actif 0 as closed, so
// the search finds neither and returns 0.
TEST_F(CaisseFicheCreditTest, OpenSheetSearch)
{
    // Settled and closed sheets are never extended; a printed one only after Yes.
    fiche({{P::TotalAcompte, 250.0}});
    fiche({{P::Actif, 0}});
    EXPECT_EQ(CaisseCredit::ChercheFicheOuverte("Dupont", "Jean"), 0);
    const qint64 imprimee = fiche({{P::NbreImpression, 2}});
    dlg().expectMsgBox(vbNo, "déjà imprimée");
    EXPECT_EQ(CaisseCredit::ChercheFicheOuverte("Dupont", "Jean"), 0);
    dlg().expectMsgBox(vbYes, "déjà imprimée");
    EXPECT_EQ(CaisseCredit::ChercheFicheOuverte("Dupont", "Jean"), imprimee);

    // Several: the input box lists them; only a listed key is taken.
    const qint64 autre = fiche({{P::Npa, "1950"}, {P::Localite, "Sion"}});
    dlg().expectInput(QString::number(autre), "plusieurs fiches");
    EXPECT_EQ(CaisseCredit::ChercheFicheOuverte("Dupont", "Jean"), autre);
    EXPECT_EQ(dlg().prompts().last().defaultText, QString::number(imprimee));
    EXPECT_TRUE(dlg().prompts().last().prompt.contains(QString::number(autre) + " : Jean Dupont, Rue 1, 1950 Sion "
                                                                                 "Impression :0"));
    // 0 and a key that is not listed both give 0.
    for (const QString& reponse : {QString("0"), QString("999")}) {
        dlg().expectInput(reponse, "plusieurs fiches");
        EXPECT_EQ(CaisseCredit::ChercheFicheOuverte("Dupont", "Jean"), 0) << reponse.toStdString();
    }
    // An answer that is no number is told and asked again; Cancel ends the road.
    dlg().expectInput("abc", "plusieurs fiches");
    dlg().expectMsgBox(vbOK, "abc");
    dlg().expectInput(QString::number(autre), "plusieurs fiches");
    EXPECT_EQ(CaisseCredit::ChercheFicheOuverte("Dupont", "Jean"), autre);
    // An empty answer, as Cancel gives, returns no value at all, unlike the 0 for "no sheet".
    dlg().expectInput("", "plusieurs fiches");
    EXPECT_EQ(CaisseCredit::ChercheFicheOuverte("Dupont", "Jean"), std::nullopt);
}

// A till opened on a stored sheet and saved closes the old sheet (Actif 0). It writes a new one
// with both lines, a total of 280, and the old print count and last print date.
TEST_F(CaisseFicheCreditTest, SavingALoadedSheetReplacesIt)
{
    const qint64 cle = fiche({{P::NbreImpression, 3}, {P::DateDerniereImpression, QDate(2024, 3, 5)}});
    ligne(cle, "Skis (12)", "250.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    // The till reads the key to load when it opens. The key is reset afterwards so later opens
    // start empty.
    glb().GlbClePret = int32_t(cle);
    Caisse& w = open();
    glb().GlbClePret = 0;
    ajoute("1", "Boots (07)", "30.00", "0");
    dlg().expectMsgBox(vbNo, "ticket de confirmation");
    w.FichedeCredit(0);

    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(sheet(cle).value(P::Actif).toInt(), 0);
    ASSERT_EQ(countRows(P::Table, DbKind::Credit), 2);
    const QVariantMap neuve = rows(P::Table, DbKind::Credit).last();
    EXPECT_EQ(neuve.value(P::NbreImpression).toInt(), 3);
    EXPECT_DOUBLE_EQ(neuve.value(P::DateDerniereImpression).toDouble(), DateSerial::toSerial(QDate(2024, 3, 5)));
    EXPECT_DOUBLE_EQ(neuve.value(P::TotalFrs).toDouble(), 280);
    EXPECT_EQ(lignesDe(neuve.value(P::Cle).toLongLong()).size(), 2);
}

// The loaded till takes the names, phone and address from the client row, even when the address
// there is empty. It shows the card masked to its last four digits, 150 still owed (250 − 100),
// the print count, and a title made from the INI text, trimmed, followed by today's date.
TEST_F(CaisseFicheCreditTest, LoadShowsTheSheetWithTheClientsCurrentData)
{
    const qint64 client = seedRow(ClientF::Table, {{ClientF::Nom, "Dupond"}, {ClientF::Prenom, "Jeanne"},
                                                  {ClientF::Telephon, "027 111"}});
    const qint64 cle = fiche({{P::NumeroClient, client}, {P::FacNom, "Bureau"}, {P::Rabais, 7.5},
                              {P::Commentaire, "x"}, {P::NumCarteCredit, "4111111111111111"},
                              {P::NbreImpression, 1}});
    ligne(cle, "Acompte", "100.00", QVariant());
    ligne(cle, "Skis (12)", "250.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    IniFile::writeProfileString(glb().GlbCheminIni, "IMPFACTURE", "TxtTitre_2", "  Rappel");
    glb().GlbClePret = int32_t(cle);
    Caisse& w = open();

    EXPECT_EQ(w.Text1->text(), "Dupond");
    EXPECT_EQ(w.Text6->text(), "027 111");
    EXPECT_EQ(w.Text3->text(), "");  // the client row's address, empty, wins
    EXPECT_EQ(w.TxtFacNom->text(), "Bureau");
    EXPECT_EQ(w.NumCarteCredit->text(), "************1111");
    EXPECT_EQ(w.TextRabais->text(), "7.5");
    EXPECT_EQ(w.ClePret->text(), QString::number(cle));
    EXPECT_EQ(w.AcompteResteDu->text(), "150.00");
    EXPECT_EQ(w.MontantAcompte->text(), "100.00");
    EXPECT_EQ(w.NbreImpression->text(), "1");
    EXPECT_TRUE(w.Command2->isHidden());
    EXPECT_TRUE(w.Command10->font().italic());
    EXPECT_EQ(w.TextTitre->text(), "Rappel 12.12.2026");
    EXPECT_EQ(liste("LstDate"), QStringList({"01.01.1997", "01.12.2026"}));
    EXPECT_EQ(liste("ListDesc"), QStringList({"Acompte", "Skis (12)"}));

    // A client gone meanwhile: the sheet's own copy and "0".
    auto d = db();
    d->exec("DELETE FROM Client");
    w.RempliCaisseFiche();
    EXPECT_EQ(w.TextNumClient->text(), "0");
    EXPECT_EQ(w.Text1->text(), "Dupont");
}

// Loading key 77, which does not exist, shows a message, resets the key to 0 and leaves the till's
// line and its Command2 as they were.
TEST_F(CaisseFicheCreditTest, LoadOfAMissingSheetKeepsTheTill)
{
    Caisse& w = open();
    ajoute("1", "Skis (12)", "100.00", "0");
    glb().GlbClePret = 77;
    dlg().expectMsgBox(vbOK, "n'existe plus");
    w.RempliCaisseFiche();
    EXPECT_EQ(w.ClePret->text(), "0");
    EXPECT_EQ(lignes().size(), 1);
    EXPECT_FALSE(w.Command2->isHidden());
}

// Answering Yes to "paid" with an empty, zero or negative deposit asks for a deposit and posts
// nothing. The full 150 without a surname is booked as a plain sale and no sheet is made.
TEST_F(CaisseFicheCreditTest, PaidRoads)
{
    Caisse& w = open();
    ajoute("1", "Skis (12)", "150.00", "0");
    for (const QString& acompte : {QString(), QString("0"), QString("-5")}) {
        w.TextAcompte->setText(acompte);
        dlg().expectMsgBox(vbYes, "Le client a-t-il payé");
        dlg().expectMsgBox(vbOK, "DEVEZ saisir un acompte");
        w.Command4_Click();
    }
    EXPECT_EQ(countRows(CaisseF::Table), 0);

    // The whole amount paid without a surname: a plain sale, the till closes, no sheet.
    w.TextAcompte->setText("150");
    dlg().expectMsgBox(vbYes, "Le client a-t-il payé");
    w.Command4_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(countRows(CaisseF::Table), 1);
    EXPECT_EQ(countRows(P::Table, DbKind::Credit), 0);
}

// Paid in full with a surname: one journal row for the sale, and a sheet with the sale line plus
// its deposit line, without a second posting.
TEST_F(CaisseFicheCreditTest, PaidWithSurnameBooksTheSaleThenSavesWithoutPostingTheDepositAgain)
{
    Caisse& w = open();
    ajoute("1", "Skis (12)", "150.00", "0");
    noms();
    w.TextAcompte->setText("150");
    dlg().expectMsgBox(vbYes, "Le client a-t-il payé");
    dlg().expectMsgBox(vbNo, "ticket de confirmation");
    w.Command4_Click();
    EXPECT_EQ(countRows(CaisseF::Table), 1);
    ASSERT_EQ(countRows(P::Table, DbKind::Credit), 1);
    EXPECT_EQ(lignesDe(rows(P::Table, DbKind::Credit).first().value(P::Cle).toLongLong()).size(), 2);
}

// A sheet the credit database refuses: the deposit or the sale posted with it is not in the
// cash journal either, the message says so, and the till can save again without a second
// deposit line.
TEST_F(CaisseFicheCreditTest, ARefusedSheetLeavesNoDepositAndNoSale)
{
    // Each case is described by a customer who paid or not, a sheet that is new or appended to,
    // and the exact message the refusal must show.
    struct Cas {
        const char* nom;
        bool paye;     // the customer paid it all: the sale is posted with the sheet
        bool ouverte;  // the customer has an open sheet the till appends to
        const char* message;
    };
    const Cas cas[] = {
        {"deposit, new sheet", false, false, "La fiche de crédit et son acompte n'ont pas été enregistrés, rien n'a été modifié."},
        {"deposit, append", false, true, "La fiche de crédit et son acompte n'ont pas été enregistrés, rien n'a été modifié."},
        {"paid, new sheet", true, false, "La vente et la fiche de crédit n'ont pas été enregistrées, rien n'a été modifié."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The tables are emptied at the start of each case so that the counts below start from
        // zero.
        db(DbKind::Credit)->exec("DELETE FROM DetailPretClient");
        db(DbKind::Credit)->exec("DELETE FROM PretClient");
        db()->exec("DELETE FROM Caisse");
        const qint64 ouverte = c.ouverte ? fiche() : 0;
        Caisse& w = open();
        ajoute("1", "Skis (12)", "150.00", "0");
        noms();
        w.TextAcompte->setText(c.paye ? "150" : "50");
        // From here, inserts into the credit detail table are refused with the text "ligne
        // refusée", which must appear in the message shown.
        ASSERT_TRUE(RefusEcriture::pose(*db(DbKind::Credit), "DetailPretClient", RefusEcriture::Ecriture::Insert, "ligne refusée"));
        dlg().expectMsgBox(c.paye ? vbYes : vbNo, "Le client a-t-il payé");
        dlg().expectMsgBox(vbOK, c.message);
        w.Command4_Click();
        EXPECT_TRUE(dlg().msgBoxTexts().last().contains("ligne refusée"));
        EXPECT_FALSE(w.isUnloaded());
        EXPECT_EQ(countRows(CaisseF::Table), 0);
        EXPECT_EQ(countRows(D::Table, DbKind::Credit), 0);
        // An open sheet that was appended to keeps its 250 total and 100 deposit.
        EXPECT_EQ(countRows(P::Table, DbKind::Credit), c.ouverte ? 1 : 0);
        if (c.ouverte) {
            EXPECT_DOUBLE_EQ(sheet(ouverte).value(P::TotalFrs).toDouble(), 250);
            EXPECT_DOUBLE_EQ(sheet(ouverte).value(P::TotalAcompte).toDouble(), 100);
        }
        // The till keeps its single sale line and the 150 total, with no deposit line left behind.
        EXPECT_EQ(lignes().size(), 1);
        EXPECT_EQ(w.TotalAEncaisser->text(), "150.00");

        // Once the database takes it, the same till saves with one deposit line.
        ASSERT_TRUE(RefusEcriture::leve(*db(DbKind::Credit), "DetailPretClient"));
        dlg().expectMsgBox(c.paye ? vbYes : vbNo, "Le client a-t-il payé");
        // The confirmation ticket is only offered for a new sheet, never when appending.
        if (!c.ouverte)
            dlg().expectMsgBox(vbNo, "ticket de confirmation");
        w.Command4_Click();
        EXPECT_EQ(countRows(CaisseF::Table), 1);
        const qint64 cle = c.ouverte ? ouverte : rows(P::Table, DbKind::Credit).last().value(P::Cle).toLongLong();
        const QList<QVariantMap> l = lignesDe(cle);
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[1].value(D::DetailMarqMod).toString(), "Acompte");
        // Deposit stored: paid in full 150; appended 100 + 50 = 150; new sheet 50.
        EXPECT_DOUBLE_EQ(sheet(cle).value(P::TotalAcompte).toDouble(), c.paye ? 150 : c.ouverte ? 150 : 50);
        dlg().clear();
        if (!w.isUnloaded())
            w.Unload();
    }
}

// The figures shown are the stored deposit plus the typed one, and the sale total minus that sum.
// For example, 100 stored plus 50 typed on 250 gives 150 received and 100 owed. More than owed
// goes negative, and a decimal comma is read as a point.
TEST_F(CaisseFicheCreditTest, DepositFigures)
{
    Caisse& w = open();
    struct Cas {
        std::optional<double> stocke;
        QString total, tape, recu, reste;
    };
    const Cas cas[] = {{std::nullopt, "200.00", "50", "50.00", "150.00"},
                       {100.0, "250.00", "50", "150.00", "100.00"},
                       {100.0, "250.00", "", "100.00", "150.00"},
                       {std::nullopt, "250.00", "300", "300.00", "-50.00"},
                       {std::nullopt, "100.00", "12,50", "12.50", "87.50"},
                       // No number: the figures keep the deposit the box held last.
                       {std::nullopt, "100.00", "abc", "12.50", "87.50"}};
    for (const Cas& c : cas) {
        // The total of the sale in the till: one line of that amount.
        while (!lignes().isEmpty())
            w.SupprimeLigne(0);
        ajoute("1", "Divers", c.total, "0");
        w.MontreAcompteStocke(c.stocke);
        // Setting "x" first makes each case's text a change from what the box holds, including the
        // empty case.
        w.TextAcompte->setText("x");
        w.TextAcompte->setText(c.tape);
        EXPECT_EQ(w.MontantAcompteDirect->text(), c.recu) << c.tape.toStdString();
        EXPECT_EQ(w.AcompteResteDu->text(), c.reste) << c.tape.toStdString();
    }
}

// Command10 shows and hides the comment panel. Command11 shows the print-text panel in its place
// and sets both captions. A second click on Command11 hides it, and two clicks on Command10 leave
// the comment hidden.
TEST_F(CaisseFicheCreditTest, CommentAndPrintTextPanels)
{
    Caisse& w = open();
    EXPECT_TRUE(w.Command10->isEnabled());
    w.Command10->click();
    EXPECT_TRUE(w.Commentaire->isVisible());
    EXPECT_EQ(w.Command10->text(), "Commentaire >>");
    w.Command11->click();
    EXPECT_FALSE(w.Commentaire->isVisible());
    EXPECT_TRUE(w.TextImpression->isVisible());
    EXPECT_EQ(w.Command10->text(), "Commentaire <<");
    EXPECT_EQ(w.Command11->text(), "Texte Impression >>");
    w.Command11->click();
    EXPECT_FALSE(w.TextImpression->isVisible());
    w.Command10->click();
    w.Command10->click();
    EXPECT_FALSE(w.Commentaire->isVisible());
}

// No to the cancel question keeps everything. Yes closes the loaded sheet (Actif 0) and the till
// without posting anything.
TEST_F(CaisseFicheCreditTest, CancelClosesTheLoadedSheetOnly)
{
    const qint64 cle = fiche();
    glb().GlbClePret = int32_t(cle);
    Caisse& w = open();
    glb().GlbClePret = 0;
    dlg().expectMsgBox(vbNo, "annuler ce Choix");
    w.Command6->click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(sheet(cle).value(P::Actif).toInt(), -1);
    dlg().expectMsgBox(vbYes, "annuler ce Choix");
    w.Command6->click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(sheet(cle).value(P::Actif).toInt(), 0);
    EXPECT_EQ(countRows(CaisseF::Table), 0);
}

TEST_F(CaisseFicheCreditTest, PrintButtonNeedsAName)
{
    Caisse& w = open();
    dlg().expectMsgBox(vbOK, "aucun nom de saisi");
    w.Command7->click();
    EXPECT_FALSE(w.isUnloaded());
}

// A sheet picked through the search dialog binds to the till without being left in the global key.
// Leaving a second search with Quitter keeps the binding and the one line.
TEST_F(CaisseFicheCreditTest, SearchQuitKeepsTheLoadedSheetBound)
{
    const qint64 cle = fiche({{P::TotalAcompte, 0.0}});
    ligne(cle, "Skis (12)", "250.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    Caisse& w = open();
    queueModalScript<RecherchePret>([](RecherchePret& r) {
        r.RechercheFicheCredit();
        r.ListNom_DblClick();
    });
    w.Command5->click();
    EXPECT_EQ(w.ClePret->text(), QString::number(cle));
    EXPECT_EQ(glb().GlbClePret, 0);

    // Searching again and leaving with "Quitter" keeps the sheet bound to the till.
    queueModalScript<RecherchePret>([](RecherchePret& r) { r.Command2_Click(); });
    w.Command5->click();
    EXPECT_EQ(w.ClePret->text(), QString::number(cle));
    EXPECT_EQ(lignes().size(), 1);

    // The credit button then replaces the sheet: one line, owed once.
    dlg().expectMsgBox(vbNo, "Le client a-t-il payé");
    dlg().expectMsgBox(vbNo, "ticket de confirmation");
    w.Command4_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(lignesDe(cle).size(), 1);
    EXPECT_DOUBLE_EQ(sheet(cle).value(P::TotalFrs).toDouble(), 250);
    EXPECT_EQ(sheet(cle).value(P::Actif).toInt(), 0);
    int ouvertes = 0;
    for (const QVariantMap& r : rows(P::Table, DbKind::Credit)) {
        if (r.value(P::Actif).toInt() != -1)
            continue;
        ++ouvertes;
        EXPECT_DOUBLE_EQ(r.value(P::TotalFrs).toDouble(), 250);
        EXPECT_EQ(lignesDe(r.value(P::Cle).toLongLong()).size(), 1);
    }
    EXPECT_EQ(ouvertes, 1);
}

// With the key cleared, the customer's open sheet is still recognised as the source of the till's
// line. Saving is refused and neither the sheet nor the cash journal changes.
TEST_F(CaisseFicheCreditTest, SheetLinesAreNeverAppendedToTheirOwnSheet)
{
    const qint64 cle = fiche({{P::TotalAcompte, 0.0}});
    ligne(cle, "Skis (12)", "250.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    glb().GlbClePret = int32_t(cle);
    Caisse& w = open();
    glb().GlbClePret = 0;
    // However the till lost the key, the customer's open sheet is the one its lines came from.
    w.MontreClePret(0);
    w.TextAcompte->setText("20");
    dlg().expectMsgBox(vbOK, "ne peuvent pas y être ajoutés");
    w.FichedeCredit(0);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(lignesDe(cle).size(), 1);
    EXPECT_DOUBLE_EQ(sheet(cle).value(P::TotalFrs).toDouble(), 250);
    EXPECT_EQ(countRows(CaisseF::Table), 0);  // the deposit was not cashed either
    EXPECT_EQ(lignes().size(), 1);

    // Once the till holds none of the sheet's lines, a new sale may be added to it.
    w.SupprimeLigne(0);
    w.TextAcompte->clear();
    ajoute("1", "Boots (07)", "30.00", "0");
    w.FichedeCredit(0);
    EXPECT_EQ(lignesDe(cle).size(), 2);
    EXPECT_DOUBLE_EQ(sheet(cle).value(P::TotalFrs).toDouble(), 280);
}

// The printed ticket shows the card masked and the remaining 100 − 40 = 60. The stored copy of the
// last ticket holds no full card digits.
TEST_F(CaisseFicheCreditTest, ConfirmationTicket)
{
    Caisse& w = open();
    glb().GlbNomPlace = QString("Velmora Sport").leftJustified(25);
    glb().GlbLieu = "Verbier";
    ajoute("1", "Skis (12)", "100.00", "0");
    noms();
    w.NumCarteCredit->setText("4111111111111111");
    w.TextAcompte->setText("40");
    dlg().expectMsgBox(vbYes, "ticket de confirmation");
    dlg().expectMsgBox(vbNo, "derniers articles");
    w.FichedeCredit(0);

    ASSERT_FALSE(printed().documents().isEmpty());
    const QStringList t = printed().last().pages.first().textList();
    EXPECT_TRUE(t.contains("Crédit : Dupont Jean"));
    EXPECT_TRUE(t.contains("Carte  : ************1111"));
    EXPECT_TRUE(t.contains("   Prix Pce : 100.00       100.00"));
    EXPECT_TRUE(t.contains("01 Acompte 12.12.2026       40.00"));
    EXPECT_TRUE(t.contains("Signature : _________________________"));
    EXPECT_FALSE(glb().GlbDernierTicket.contains("4111111111"));
    // The label and its 16 spaces put 60.00 in the amount column, followed by a carriage return.
    EXPECT_TRUE(glb().GlbDernierTicket.contains(QString("Reste dû   :") + QString(16, ' ') + "60.00" + QChar(13)));
}

// The remaining amount's label speaks the program's language, as wide as the ticket's other
// labels so the amounts stay in their column.
TEST_F(CaisseFicheCreditTest, ConfirmationTicketSaysWhatRemainsInTheProgramsLanguage)
{
    // Each label is 12 characters wide, so the 16 spaces keep 60.00 in the same column in every
    // language.
    const struct {
        int16_t decalage;
        const char* reste;
        const char* nom;  // a client of his own each time: no open sheet to extend
    } langues[] = {{0, "Reste dû   :", "Dupont"}, {1000, "Restbetrag :", "Meier"}, {2000, "Balance due:", "Smith"}};
    for (const auto& l : langues) {
        SCOPED_TRACE(l.reste);
        Caisse& w = open();
        // The offset selects the program's language. It is reset before the till unloads so that
        // later cases and tests see the default language.
        glb().GlbDecalageLangue = l.decalage;
        ajoute("1", "Skis (12)", "100.00", "0");
        noms(l.nom);
        w.TextAcompte->setText("40");
        // The two ticket questions are matched by text number, so they match in whichever language
        // is set.
        dlg().expectMsgBox(vbYes, TexteNumero(534));
        dlg().expectMsgBox(vbNo, TexteNumero(535));
        w.FichedeCredit(0);
        EXPECT_TRUE(glb().GlbDernierTicket.contains(QString::fromUtf8(l.reste) + QString(16, ' ') + "60.00" + QChar(13)))
            << glb().GlbDernierTicket.toStdString();
        glb().GlbDecalageLangue = 0;
        w.Unload();
    }
}

// Yes raises the print count (1 → 2) and sets today as the last print date, and the print data
// file's second line holds the names. No writes the file but moves neither count.
TEST_F(CaisseFicheCreditTest, PrintButtonWritesTheDataFileAndCountsWhenAsked)
{
    const qint64 cle = fiche({{P::NbreImpression, 1}});
    glb().GlbClePret = int32_t(cle);
    Caisse& w = open();
    glb().GlbClePret = 0;
    dlg().expectMsgBox(vbYes, "incrémenter le nombre d'impression");
    queueModalScript<ImpressionFacture>([](ImpressionFacture& f) { f.Command2_Click(); });
    w.Command7->click();
    EXPECT_EQ(w.NbreImpression->text(), "2");
    EXPECT_EQ(sheet(cle).value(P::NbreImpression).toInt(), 2);
    EXPECT_DOUBLE_EQ(sheet(cle).value(P::DateDerniereImpression).toDouble(), DateSerial::toSerial(QDate(2026, 12, 12)));
    bool lu = false;
    // The flag reports whether the file could be read at all, so an unreadable file fails here
    // rather than below.
    const QStringList f = LegacyText::readLines(WinPath::toLocal(kFichierPrint), &lu);
    ASSERT_TRUE(lu);
    EXPECT_TRUE(f.value(1).contains(";Dupont;Jean;"));
    EXPECT_FALSE(w.isUnloaded());

    // Answer No: the file is written again, neither count moves.
    dlg().expectMsgBox(vbNo, "incrémenter le nombre d'impression");
    queueModalScript<ImpressionFacture>([](ImpressionFacture& f) { f.Command2_Click(); });
    w.Command7->click();
    EXPECT_EQ(w.NbreImpression->text(), "2");
    EXPECT_EQ(sheet(cle).value(P::NbreImpression).toInt(), 2);

    // Another workstation printed the sheet meanwhile: its count is kept, ours adds to it.
    ASSERT_TRUE(db(DbKind::Credit)->exec("UPDATE PretClient SET NbreImpression = NbreImpression + 1 WHERE cle = ?", {cle}));
    dlg().expectMsgBox(vbYes, "incrémenter le nombre d'impression");
    queueModalScript<ImpressionFacture>([](ImpressionFacture& f) { f.Command2_Click(); });
    w.Command7->click();
    EXPECT_EQ(sheet(cle).value(P::NbreImpression).toInt(), 4);
}

// Settling posts what is still owed, 250 − 100 = 150, as one journal row and closes the sheet.
TEST_F(CaisseFicheCreditTest, SettlingPostsTheBalanceAndClosesTheSheet)
{
    const qint64 cle = fiche();
    ligne(cle, "Skis (12)", "250.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    ligne(cle, "Acompte", "100.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    glb().GlbClePret = int32_t(cle);
    Caisse& w = open();
    glb().GlbClePret = 0;
    dlg().expectMsgBox(vbYes, "solder ce crédit");
    w.Command2_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(sheet(cle).value(P::Actif).toInt(), 0);
    const QList<QVariantMap> journal = rows(CaisseF::Table);
    ASSERT_EQ(journal.size(), 1);
    EXPECT_DOUBLE_EQ(journal.first().value(CaisseF::PrixtotalPce).toDouble(), 150);
}

// Another workstation takes a deposit on the sheet the till has loaded: settling or
// replacing the sheet from the till's older copy writes nothing over it and says so; loaded
// again, the sheet settles for what is left.
TEST_F(CaisseFicheCreditTest, SheetChangedElsewhereSinceItWasLoadedIsNotWrittenOver)
{
    const qint64 cle = fiche();
    ligne(cle, "Skis (12)", "250.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    ligne(cle, "Acompte", "100.00", DateSerial::toSerial(QDate(2026, 12, 1)));
    glb().GlbClePret = int32_t(cle);
    Caisse& w = open();
    glb().GlbClePret = 0;
    // Stands for another workstation: a further 50 deposit line, with the stored deposit raised to
    // match.
    auto ailleurs = [&] {
        ligne(cle, "Acompte", "50.00", DateSerial::toSerial(QDate(2026, 12, 2)));
        ASSERT_TRUE(db(DbKind::Credit)->exec("UPDATE PretClient SET TotalAcompte = 150 WHERE Cle = ?", {cle}));
    };
    ailleurs();
    // Message 333 with the sheet's key is expected for both refusals below.
    const QString dit = TexteNumero(333).arg(cle);

    dlg().expectMsgBox(vbYes, "solder ce crédit");
    dlg().expectMsgBox(vbOK, dit);
    w.Command2_Click();
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_EQ(sheet(cle).value(P::Actif).toInt(), -1);
    EXPECT_EQ(countRows(CaisseF::Table), 0);

    // Saving the till as a sheet would replace it: refused alike.
    noms();
    dlg().expectMsgBox(vbNo, "Le client a-t-il payé");
    dlg().expectMsgBox(vbOK, dit);
    w.Command4_Click();
    EXPECT_EQ(countRows(P::Table, DbKind::Credit), 1);
    EXPECT_EQ(sheet(cle).value(P::Actif).toInt(), -1);

    // Loaded again, as the search button loads it: the settling pays what is left.
    glb().GlbClePret = int32_t(cle);
    // Reloading takes the new deposit, and recomputing the totals then makes the settlement 250 −
    // 150 = 100.
    w.RempliCaisseFiche();
    w.CalculeTotauxCaisse();
    glb().GlbClePret = 0;
    dlg().expectMsgBox(vbYes, "solder ce crédit");
    w.Command2_Click();
    EXPECT_TRUE(w.isUnloaded());
    EXPECT_EQ(sheet(cle).value(P::Actif).toInt(), 0);
    const QList<QVariantMap> journal = rows(CaisseF::Table);
    ASSERT_EQ(journal.size(), 1);
    EXPECT_DOUBLE_EQ(journal.first().value(CaisseF::PrixtotalPce).toDouble(), 100);
}

// Twelve articles give two documents. The first ends with the eleventh article's description line.
// The second starts with that article's price line and also holds the twelfth's.
TEST_F(CaisseFicheCreditTest, LongTicketEndsItsFirstDocumentAfterTheEleventhArticlesFirstLine)
{
    Caisse& w = open();
    for (int i = 0; i < 12; ++i)
        ajoute("1", "Skis (12)", "10.00", "0");
    noms();
    dlg().expectMsgBox(vbYes, "ticket de confirmation");
    dlg().expectMsgBox(vbNo, "derniers articles");
    w.FichedeCredit(0);
    const QList<PrintedDocument>& docs = printed().documents();
    ASSERT_EQ(docs.size(), 2);
    const QStringList premier = docs[0].pages.last().textList();
    const QStringList second = docs[1].pages.first().textList();
    EXPECT_TRUE(premier.last().startsWith("01 Skis"));
    EXPECT_TRUE(second.first().startsWith("   Prix Pce : "));
    EXPECT_EQ(second.count("   Prix Pce : 10.00         10.00"), 2);
    EXPECT_EQ(countRows(P::Table, DbKind::Credit), 1);
}

// The confirmation ticket as the printer writes it (here a PDF, no ticket printer being
// installed): clean, and no lone full stops at its end.
TEST_F(CaisseFicheCreditTest, ConfirmationTicketAsPdf)
{
    // The test is skipped rather than failed when the PDF text tool is missing.
    if (!pdfToolsPresent())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    Caisse& w = open();
    glb().GlbNomPlace = QString("Velmora Sport").leftJustified(25);
    glb().GlbLieu = "Verbier";
    ajoute("1", "Skis (12)", "100.00", "0");
    noms();
    w.NumCarteCredit->setText("4111111111111111");
    w.TextAcompte->setText("40");
    // The ticket, after the receipt of the deposit's posting.
    dlg().expectMsgBox(vbOK, "Le document est enregistré");
    dlg().expectMsgBox(vbYes, "ticket de confirmation");
    dlg().expectMsgBox(vbNo, "derniers articles");
    const QStringList fichiers = printToPdf(root(), dlg(), 1, [&] { w.FichedeCredit(0); });
    ASSERT_EQ(fichiers.size(), 2);
    const QList<PdfPage> pages = pdfPages(fichiers.last());
    EXPECT_EQ(pdfLayoutFaults(pages).join("\n").toStdString(), "");
    EXPECT_EQ(pdfLayoutFaults(pdfPages(fichiers.first())).join("\n").toStdString(), "");
    QStringList mots;
    for (const PdfPage& p : pages)
        mots << p.texts();
    EXPECT_TRUE(mots.contains("Dupont"));
    // No page may contain a word that is only a full stop.
    EXPECT_FALSE(mots.contains(".")) << mots.join(' ').toStdString();
}
