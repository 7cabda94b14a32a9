// The rental list: what each list shows, the colour of a contract's state, the keys that
// open the contract window, the reset, the deletion and the archive choice.
#include <gtest/gtest.h>
#include "RefusEcriture.h"

#include <QCoreApplication>
#include <QPushButton>

#include "RentalsFixture.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "rentals/RECHLOC.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
#include "core/Textes.h"


namespace {

using namespace ZaririonF;

// Stands in for the archive choice: selects the path a test queues, or nothing.
class ChoixArchive : public Form {
public:
    static QStringList& choix()
    {
        static QStringList c;
        return c;
    }
};

class ListeTest : public RentalsFixture {
protected:
    void SetUp() override
    {
        RentalsFixture::SetUp();
        ChoixArchive::choix().clear();
        Openers::setWindowForTest("SelectArchive", [] { return std::make_unique<ChoixArchive>(); });
        registerModalScript<ChoixArchive>([](ChoixArchive& w) {
            if (!ChoixArchive::choix().isEmpty())
                glb().GlbBaseArchive = ChoixArchive::choix().takeFirst();
            w.Unload();
        });
    }
    void TearDown() override
    {
        Openers::resetForTest();
        RentalsFixture::TearDown();
    }

    // A second season archive beside the configured one.
    QString autreArchive(const QString& annee)
    {
        QString path = glb().GlbBaseArchive;
        // Drops the last eight characters of the configured path and appends the year and ".mdb".
        // A four-character year keeps the name's length.
        path = path.left(path.size() - 8) + annee + QStringLiteral(".mdb");
        auto d = Database::create(path);
        // The file gets the archive schema, so contrat can write there once GlbBaseArchive points
        // to it.
        EXPECT_TRUE(d && Schema::create(*d, DbKind::Archive));
        return path;
    }

    // The search window answers with a name.
    void rechercheNom(const QString& nom)
    {
        // The search window answers the next Find or F5 with this name and confirms.
        queueModalScript<RECHLOC>([nom](RECHLOC& r) {
            r.Text1->setText(nom);
            r.Command1_Click();
        });
    }

    // Keys go to the grid, where the list handles them.
    void touche(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { sendKey(liste().Grid1, key, m); }
};

// ---------------------------------------------------------------- colours

TEST_F(ListeTest, NameCellColourSaysWhatIsOutUnpaidOrOverdue)
{
    struct Cas {
        const char* nom;
        int loues, rendus;
        double aEncaisser;
        int finIlYA;  // days before today
        QColor attendu;
    };
    // A returned contract still owing turns from yellow to purple between 14 and 15 days after its
    // end. A returned, paid one is white. A contract still out is red while owing, and cyan at
    // zero or below.
    const Cas cas[] = {
        {"RENDU-DU-14", 2, 2, 10.0, 14, QColor(255, 255, 0)},
        {"RENDU-DU-15", 2, 2, 10.0, 15, QColor(128, 0, 255)},
        {"RENDU-PAYE", 2, 2, 0.0, 30, QColor(255, 255, 255)},
        {"DEHORS-DU", 2, 1, 10.0, 0, QColor(255, 0, 0)},
        {"DEHORS-PAYE", 2, 1, 0.0, 0, QColor(0, 255, 255)},
        {"DEHORS-NEGATIF", 2, 1, -5.0, 0, QColor(0, 255, 255)},
    };
    for (const Cas& c : cas)
        contrat(c.nom, {{NbreArtL, c.loues}, {NbreArtR, c.rendus}, {AEncaisse, c.aEncaisser},
                        {DateF, today().addDays(-c.finIlYA)}});
    ouvreListe(0);
    for (const Cas& c : cas) {
        const int r = rangee(c.nom);
        ASSERT_GT(r, 0) << c.nom;
        // Grid columns sit one to the right of the ZaririonPos positions.
        EXPECT_EQ(liste().Grid1->CellColor(r, ZaririonPos::Nom + 1), c.attendu) << c.nom;
    }
}

// ---------------------------------------------------------------- what each list shows

TEST_F(ListeTest, SeasonListShowsSeasonContractsStartingYesterdayTodayOrTomorrow)
{
    // Starts go from two days back to two days ahead. Only SAISON1 to SAISON3, starting yesterday
    // to tomorrow, should show.
    for (int d = -2; d <= 2; ++d)
        contrat(QStringLiteral("SAISON%1").arg(d + 2), {{TypeLoc, true}, {DateD, today().addDays(d)}});
    contrat("JOUR", {{TypeLoc, false}});
    contrat("REZUDAZ", {{TypeLoc, true}, {RezudazFlag, true}});
    ouvreListe(1);
    EXPECT_EQ(trie(noms()), trie({"SAISON1", "SAISON2", "SAISON3"}));
}

TEST_F(ListeTest, EachListShowsItsKindViewAndDatabase)
{
    contrat("JOUR");
    contrat("JOURFINI", {{Etatloc, true}});
    contrat("JOURREZ", {{RezudazFlag, true}});
    contrat("SAISON", {{TypeLoc, true}});
    contrat("SAISONREZ", {{TypeLoc, true}, {RezudazFlag, true}});
    contrat("ARCHIVE", {}, DbKind::Archive);

    struct Cas {
        int16_t typeLoc, rezudaz, mode, saisonListe;
        QStringList attendus;
    };
    // For each case, typeLoc picks day or season, rezudaz -1 picks the flagged contracts, and mode
    // 50 opens the archive. With saisonListe 1, the last two cases show the day contracts even
    // with rezudaz -1, and the archive ones with mode 50.
    const Cas cas[] = {
        {0, 0, 40, 0, {"JOUR", "JOURFINI"}},
        {0, -1, 40, 0, {"JOURREZ"}},
        {1, 0, 40, 0, {"SAISON"}},
        {1, -1, 40, 0, {"SAISONREZ"}},
        // The archive's lists open on the archive's contracts of their kind.
        {0, 0, 50, 0, {"ARCHIVE"}},
        {1, 0, 50, 0, {}},
        // The stored list of the kind, whatever the view or the database.
        {0, -1, 40, 1, {"JOUR", "JOURFINI"}},
        {0, 0, 50, 1, {"ARCHIVE"}},
    };
    for (const Cas& c : cas) {
        glb().GlbSaisonListe = c.saisonListe;
        ouvreListe(c.typeLoc, c.rezudaz, c.mode);
        EXPECT_EQ(trie(noms()), trie(c.attendus))
            << c.typeLoc << " " << c.rezudaz << " " << c.mode << " " << c.saisonListe;
        // Each opening leaves 41 grid columns and sets GlbVendeurArticle to "Aucun".
        EXPECT_EQ(liste().Grid1->Cols(), 41);
        EXPECT_EQ(glb().GlbVendeurArticle, "Aucun");
    }
}

// ---------------------------------------------------------------- the contract window

TEST_F(ListeTest, KeysAndButtonsOpenTheContractWindowInTheirMode)
{
    contrat("ALPHA");
    const int32_t beta = contrat("BETA");
    struct Cas {
        const char* quoi;
        std::function<void()> agit;
        int16_t mode;
        bool avecCle;
    };
    // Editing keys open mode 0 with the row's key, and F4 and Restituer open mode 3. F3, Insert
    // and Add open mode 1 without a key. F2 sent to the Add button still edits.
    const Cas cas[] = {
        {"F2", [this] { touche(Qt::Key_F2); }, 0, true},
        {"Shift+F2", [this] { touche(Qt::Key_F2, Qt::ShiftModifier); }, 0, true},
        {"Enter", [this] { touche(Qt::Key_Return); }, 0, true},
        {"F4", [this] { touche(Qt::Key_F4); }, 3, true},
        {"F3", [this] { touche(Qt::Key_F3); }, 1, false},
        {"Insert", [this] { touche(Qt::Key_Insert); }, 1, false},
        {"Editer", [this] { liste().Editer->click(); }, 0, true},
        {"Restituer", [this] { liste().Restituer->click(); }, 3, true},
        {"Add", [this] { liste().Add->click(); }, 1, false},
        {"double click", [this] { liste().Grid1_DblClick(); }, 0, true},
        {"F2 on Add", [this] { sendKey(liste().Add, Qt::Key_F2); }, 0, true},
    };
    for (const Cas& c : cas) {
        fiches.clear();
        // Cleared, so a key left by an earlier case cannot be taken for this one.
        glb().GlbCleZaririon = 0;
        ouvreListe(0);
        choisit(rangee("BETA"));
        c.agit();
        ASSERT_EQ(fiches.size(), 1) << c.quoi;
        EXPECT_EQ(fiches[0].mode, c.mode) << c.quoi;
        EXPECT_EQ(fiches[0].modeOuverture, 40) << c.quoi;
        if (c.avecCle) {
            EXPECT_EQ(fiches[0].cle, beta) << c.quoi;
            // After an opening with a key, the current column is back at 1.
            EXPECT_EQ(liste().Grid1->Col(), 1) << c.quoi;
        }
    }
}

TEST_F(ListeTest, AnEmptyListOnlyCreates)
{
    ouvreListe(0);
    // Even with a leftover key, an empty list opens nothing that needs a row.
    glb().GlbCleZaririon = 77;  // left over from an earlier contract
    for (int key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_F4, Qt::Key_Delete})
        touche(key);
    liste().Editer->click();
    liste().Restituer->click();
    liste().Grid1_DblClick();
    liste().Command2_Click();
    EXPECT_TRUE(fiches.isEmpty());
    touche(Qt::Key_F3);
    liste().Add->click();
    // Only F3 and Add open the window, both to create.
    ASSERT_EQ(fiches.size(), 2);
    EXPECT_EQ(fiches[0].mode, 1);
}

TEST_F(ListeTest, TheListAfterTheContractWindowFollowsTheCommand)
{
    contrat("OUVERT");
    contrat("FINI", {{Etatloc, true}});
    contrat("REZ", {{RezudazFlag, true}});
    // A new contract leaves the day list's query as it was ...
    ouvreListe(0);
    touche(Qt::Key_Insert);
    // Both the open and the finished contract are still shown.
    EXPECT_EQ(trie(noms()), trie({"OUVERT", "FINI"}));
    // ... an edit shows the open contracts of the view.
    choisit(rangee("OUVERT"));
    touche(Qt::Key_F2);
    // Compared without sorting: a single row.
    EXPECT_EQ(noms(), QStringList({"OUVERT"}));

    // On the season list a return shows the season around today without view or order.
    contrat("SAISON", {{TypeLoc, true}});
    contrat("SAISONREZ", {{TypeLoc, true}, {RezudazFlag, true}});
    // Started five days ago, so it stays out of the season list both before and after the return.
    contrat("SAISONLOIN", {{TypeLoc, true}, {DateD, today().addDays(-5)}});
    ouvreListe(1);
    EXPECT_EQ(noms(), QStringList({"SAISON"}));
    liste().Restituer->click();
    EXPECT_EQ(trie(noms()), trie({"SAISON", "SAISONREZ"}));
}

TEST_F(ListeTest, EscAndCancelCloseTheListButtonsOfExportAndArchivePassNoKeys)
{
    contrat("ALPHA");
    ouvreListe(0);
    // The two buttons pass F2 and F3 on to nothing: no contract window opens.
    sendKey(liste().Command2, Qt::Key_F2);
    sendKey(liste().Command1, Qt::Key_F3);
    EXPECT_TRUE(fiches.isEmpty());
    touche(Qt::Key_Escape);
    EXPECT_TRUE(liste().isUnloaded());
    ouvreListe(0);
    liste().Annuler->click();
    EXPECT_TRUE(liste().isUnloaded());
}

// ---------------------------------------------------------------- F6 and the search

TEST_F(ListeTest, F6ShowsEveryOpenDayContractAndKeepsTheQuery)
{
    contrat("OUVERT");
    contrat("REZ", {{RezudazFlag, true}});
    contrat("FINI", {{Etatloc, true}});
    ouvreListe(0);
    // F6 adds the flagged contract but not the finished one. It also stores its query as the day
    // list's query.
    touche(Qt::Key_F6);
    EXPECT_EQ(trie(noms()), trie({"OUVERT", "REZ"}));
    EXPECT_EQ(glb().GlbSqlListeJournaliere, glb().GlbSqlZaririon);

    contrat("SAISONLOIN", {{TypeLoc, true}, {DateD, today().addDays(-40)}});
    contrat("SAISONREZ", {{TypeLoc, true}, {RezudazFlag, true}});
    ouvreListe(1);
    EXPECT_TRUE(noms().isEmpty());
    // The season F6 ignores the start date and the flag: both contracts show.
    touche(Qt::Key_F6);
    EXPECT_EQ(trie(noms()), trie({"SAISONLOIN", "SAISONREZ"}));
    EXPECT_EQ(glb().GlbSqlListeSaison, glb().GlbSqlZaririon);
}

TEST_F(ListeTest, FindReloadsOnlyWhenTheQueryChangedF5Always)
{
    contrat("MEIER");
    ouvreListe(0);
    // Saved after the list loaded, so it shows only once the list reloads.
    const int32_t tard = contrat("MEIERHANS");
    // Closed without a search: the list stays as it was.
    queueModalScript<RECHLOC>([](RECHLOC& r) { r.Command2_Click(); });
    // A cancelled Find leaves the rows as they were.
    liste().Find_Click();
    EXPECT_EQ(noms(), QStringList({"MEIER"}));
    queueModalScript<RECHLOC>([](RECHLOC& r) { r.Command2_Click(); });
    // F5 opens the search too (cancelled here) and reloads regardless.
    touche(Qt::Key_F5);
    EXPECT_EQ(noms(), QStringList({"MEIER", "MEIERHANS"}));
    (void)tard;
    // The name matches as a prefix: "MEIERH" keeps MEIERHANS and drops MEIER.
    rechercheNom("MEIERH");
    liste().Find_Click();
    EXPECT_EQ(noms(), QStringList({"MEIERHANS"}));
}

// ---------------------------------------------------------------- deletion

TEST_F(ListeTest, DeleteRemovesTheContractAndItsLinesAndNothingElse)
{
    const int32_t a = contrat("ALPHA");
    const int32_t b = contrat("BETA");
    ligne(a, {{DetaiLocF::Article, "S1"}});
    ligne(a, {{DetaiLocF::Article, "S2"}});
    ligne(b, {{DetaiLocF::Article, "S3"}});
    {
        auto d = db();
        Recordset enc(*d, EncaissementZaririonF::Table);
        ASSERT_TRUE(enc.addNew());
        enc.setField(EncaissementZaririonF::UZaririon, a);
        ASSERT_TRUE(enc.update());
    }
    ouvreListe(0);

    choisit(rangee("ALPHA"));
    // Answering No leaves the contract in place.
    dlg().expectMsgBox(vbNo, "effacer");
    touche(Qt::Key_Delete);
    EXPECT_EQ(compte(ZaririonF::Table, Cle, a), 1);

    dlg().expectMsgBox(vbYes, "effacer");
    touche(Qt::Key_Delete);
    EXPECT_EQ(compte(ZaririonF::Table, Cle, a), 0);
    EXPECT_EQ(compte(DetaiLocF::Table, DetaiLocF::CleLoc, a), 0);
    EXPECT_EQ(compte(DetaiLocF::Table, DetaiLocF::CleLoc, b), 1);
    // The payment row of the deleted contract is kept.
    EXPECT_EQ(compte(EncaissementZaririonF::Table, EncaissementZaririonF::UZaririon, a), 1);
    EXPECT_EQ(noms(), QStringList({"BETA"}));
    EXPECT_TRUE(fiches.isEmpty());
}

TEST_F(ListeTest, DeleteIsOneTransaction)
{
    const int32_t a = contrat("ALPHA");
    ligne(a, {{DetaiLocF::Article, "S1"}});
    // Refuses every delete on DetaiLoc with the given message.
    ASSERT_TRUE(RefusEcriture::pose(*db(), "DetaiLoc", RefusEcriture::Ecriture::Delete, "ligne verrouillée"));
    ouvreListe(0);
    choisit(rangee("ALPHA"));
    dlg().expectMsgBox(vbYes, "effacer");
    dlg().expectMsgBox(vbOK, "verrouillée");
    touche(Qt::Key_Delete);
    // The lines could not go, so the contract stays too. The deletion runs as one transaction.
    EXPECT_EQ(compte(ZaririonF::Table, Cle, a), 1);
    EXPECT_EQ(compte(DetaiLocF::Table, DetaiLocF::CleLoc, a), 1);
    EXPECT_EQ(noms(), QStringList({"ALPHA"}));
}

// ---------------------------------------------------------------- archives

// The archive's list names itself the archive and, after a search, F6 brings back its
// contracts as the live list does.
TEST_F(ListeTest, ArchiveListSaysSoAndF6ShowsItsContractsAgain)
{
    contrat("MARTIN", {}, DbKind::Archive);
    contrat("DUPONT", {}, DbKind::Archive);
    contrat("VIVANT");
    ouvreListe(0, 0, 50);
    // The title begins with text 213.
    EXPECT_TRUE(liste().windowTitle().startsWith(TexteNumero(213))) << liste().windowTitle().toStdString();
    EXPECT_EQ(trie(noms()), trie({"MARTIN", "DUPONT"}));
    rechercheNom("MARTIN");
    liste().Find_Click();
    ASSERT_EQ(noms(), QStringList({"MARTIN"}));
    touche(Qt::Key_F6);
    EXPECT_EQ(trie(noms()), trie({"MARTIN", "DUPONT"}));
}

TEST_F(ListeTest, ChoosingAnotherArchiveShowsItsRowsAtOnceAndDeleteActsThere)
{
    const QString premiere = glb().GlbBaseArchive;
    contrat("MARTIN", {}, DbKind::Archive);
    const QString seconde = autreArchive("2019");
    {
        // Points the global at the second file only while the contract is written there, then puts
        // it back.
        glb().GlbBaseArchive = seconde;
        contrat("MARTIN", {}, DbKind::Archive);
        glb().GlbBaseArchive = premiere;
    }
    ouvreListe(0, 0, 50);
    EXPECT_TRUE(liste().Command1->isEnabled());
    rechercheNom("MARTIN");
    liste().Find_Click();
    ASSERT_EQ(noms(), QStringList({"MARTIN"}));
    EXPECT_EQ(liste().baseAffichee(), premiere);

    ChoixArchive::choix() << seconde;
    // The chooser takes the second path, and the list shows its rows without another search.
    liste().Command1_Click();
    EXPECT_EQ(liste().baseAffichee(), seconde);
    ASSERT_EQ(noms(), QStringList({"MARTIN"}));
    choisit(1);
    dlg().expectMsgBox(vbYes, "effacer");
    touche(Qt::Key_Delete);
    // GlbBaseArchive now names the second file, so this count reads from there.
    EXPECT_EQ(compte(ZaririonF::Table, Nom, "MARTIN", DbKind::Archive), 0);
    glb().GlbBaseArchive = premiere;
    EXPECT_EQ(compte(ZaririonF::Table, Nom, "MARTIN", DbKind::Archive), 1);
}

TEST_F(ListeTest, ASearchThatFindsNothingInTheArchiveOffersOtherArchives)
{
    const QString vide = autreArchive("2018");
    const QString bonne = autreArchive("2017");
    glb().GlbBaseArchive = bonne;
    contrat("HUBER", {}, DbKind::Archive);
    glb().GlbBaseArchive = vide;
    ouvreListe(0, 0, 50);

    ChoixArchive::choix() << vide << bonne;
    rechercheNom("HUBER");
    // The first Yes gets the same empty archive back from the chooser, so the offer repeats. The
    // second Yes gets the archive holding HUBER.
    dlg().expectMsgBox(vbYes, "autres base");
    dlg().expectMsgBox(vbYes, "autres base");
    liste().Find_Click();
    EXPECT_EQ(noms(), QStringList({"HUBER"}));
    EXPECT_EQ(glb().GlbBaseArchive, bonne);

    rechercheNom("NIEMAND");
    // No keeps the empty archive and the empty list.
    dlg().expectMsgBox(vbNo, "autres base");
    liste().Find_Click();
    EXPECT_TRUE(noms().isEmpty());
}

TEST_F(ListeTest, WithoutTheArchiveChoiceItsButtonIsDisabledAndNothingIsAsked)
{
    // The empty opener leaves no chooser: no prompt is expected, and none may come.
    Openers::setWindowForTest("SelectArchive", {});  // a build without the archive choice
    ouvreListe(0, 0, 50);
    EXPECT_FALSE(liste().Command1->isEnabled());
    rechercheNom("PERSONNE");
    liste().Find_Click();
    EXPECT_TRUE(noms().isEmpty());
}

// ---------------------------------------------------------------- main window

TEST_F(ListeTest, TheMainWindowOpensTheList)
{
    EXPECT_TRUE(Openers::available("Command3d2"));
    int16_t typeLoc = -9;
    queueModalScript<zaririonSS>([&](zaririonSS& l) {
        // The list reads GlbTypeLoc on opening. It is read inside the script because the global
        // can change once the list closes.
        typeLoc = glb().GlbTypeLoc;
        l.Annuler_Click();
    });
    menu1().Command3D2_Click();
    EXPECT_EQ(typeLoc, 0);
    EXPECT_TRUE(modalOpenings().contains("zaririonSS"));
}

}  // namespace

namespace {

// A list longer than the rows read at once: every row shows its own contract in name order,
// the name cell's colour and the commands act on a row far down the list, and a deletion
// there leaves the rows after it in place.
TEST_F(ListeTest, ALongListShowsAndActsOnEveryRow)
{
    {
        auto d = db();
        Transaction t(*d);
        // Names are written in descending number, so name order reverses insertion. Case 100 is
        // CLIENT599, out and owing.
        for (int i = 0; i < 700; ++i)
            contrat(QStringLiteral("CLIENT%1").arg(699 - i, 3, 10, QChar('0')),
                    i == 100 ? QVariantMap{{NbreArtL, 2}, {NbreArtR, 1}, {AEncaisse, 15}} : QVariantMap{});
        ASSERT_TRUE(t.commit());
    }
    ouvreListe(0);
    const QStringList n = noms();
    ASSERT_EQ(n.size(), 700);
    for (int i : {0, 255, 256, 599, 699})
        EXPECT_EQ(n.at(i), QStringLiteral("CLIENT%1").arg(i, 3, 10, QChar('0')));
    // Row 600 is index 599 plus the header.
    EXPECT_EQ(liste().Grid1->CellColor(600, ZaririonPos::Nom + 1), QColor(255, 0, 0));  // CLIENT599: out, unpaid

    choisit(rangee("CLIENT599"));
    liste().Editer->click();
    ASSERT_EQ(fiches.size(), 1);
    // Reads back the opened key's name, to check that the key is the selected row's own.
    Recordset c(*db(), Query("Select Nom from Zaririon where Cle = ?", {fiches[0].cle}));
    EXPECT_EQ(c.fieldText(Nom), "CLIENT599");

    choisit(rangee("CLIENT300"));
    dlg().expectMsgBox(vbYes, "effacer");
    touche(Qt::Key_Delete);
    EXPECT_EQ(compte(ZaririonF::Table, Nom, "CLIENT300"), 0);
    const QStringList apres = noms();
    ASSERT_EQ(apres.size(), 699);
    // Index 300 now holds CLIENT301: every row after the deleted one moves up one.
    EXPECT_EQ(apres.at(300), "CLIENT301");
    EXPECT_EQ(apres.last(), "CLIENT699");
}

// The clerk goes to the end of a long list of clients of few names, some without a first
// name, while another workstation saves contracts that sort before them: going up from the
// end, every contract shows once, in the list's order as it stood.
TEST_F(ListeTest, FromTheEndOfALongListRowsShowInOrderWhateverIsSavedMeanwhile)
{
    using namespace ZaririonF;
    {
        auto d = db();
        Transaction t(*d);
        for (int i = 0; i < 700; ++i)
            contrat(i % 3 ? QStringLiteral("Dupont") : QStringLiteral("DUPONT%1").arg(i % 2),
                    {{Prenom, i % 4 ? QVariant(QStringLiteral("Jean%1").arg(i % 5)) : QVariant()}});
        ASSERT_TRUE(t.commit());
    }
    zaririonSS& w = ouvreListe(0);
    Query toutes = glb().GlbSqlZaririon;
    // rowid breaks the ties, giving one order to compare the grid against.
    toutes.orderBy(toutes.order() + QStringLiteral(", rowid"));
    QStringList attendu;
    for (Recordset rs(*db(), toutes); !rs.eof(); rs.moveNext())
        attendu << rs.fieldText(Cle);
    ASSERT_EQ(attendu.size(), 700);
    ASSERT_EQ(w.Grid1->Rows(), 701);

    // Ctrl+End moves to the last row. processEvents lets the grid fill the rows it needs.
    touche(Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Grid1->Row(), 700);
    EXPECT_EQ(w.Grid1->TextMatrix(700, ZaririonPos::Cle + 1), attendu.last());
    // Both sort before the rows already shown. The loop below checks that the grid keeps the list
    // as it stood.
    contrat(QStringLiteral("Aebi"));
    contrat(QStringLiteral("Dupont"), {{Prenom, QStringLiteral("Albert")}});
    for (int r = 700; r >= 1; --r)
        ASSERT_EQ(w.Grid1->TextMatrix(r, ZaririonPos::Cle + 1), attendu.at(r - 1)) << r;
}

}  // namespace
