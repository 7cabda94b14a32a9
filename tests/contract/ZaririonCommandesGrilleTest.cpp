// Command keys of the contract lines: deletion, returns, the test mark, saving from the
// grid, the sheets of a line, and an archived contract that only prints and closes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "ContractFixture.h"
#include "contract/Rezudaz.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"
#include "shell/Openers.h"

namespace {

using namespace DetaiLocGrid;

QString jour(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// A sheet window that leaves the key as the test says.
class FeuilleTest : public Form {};

}  // namespace

class CommandesGrilleTest : public ContractFixture {
protected:
    void TearDown() override
    {
        Openers::resetForTest();
        ContractFixture::TearDown();
    }
    void touche(int key, int shift = 0)
    {
        int k = key;
        win().Grid1_KeyDown(k, shift);
    }
    // A stored day contract with two lines, opened for edit.
    int32_t contratDeuxLignes(int16_t mode = 0, int16_t modeOuverture = 40)
    {
        // Archive tables keep the keys the live database gave.
        const bool archive = modeOuverture == 50;
        const DbKind base = archive ? DbKind::Archive : DbKind::Main;
        QVariantMap entete{{ZaririonF::Nom, "Dupont"}, {ZaririonF::DateD, QDate(2026, 12, 10)},
                           {ZaririonF::DateF, QDate(2026, 12, 14)}, {ZaririonF::TypeLoc, -1}};
        if (archive)
            entete.insert(ZaririonF::Cle, 7);
        const int32_t cle = archive ? (seedContract(entete, base), 7) : seedContract(entete, base);
        m_lignes.clear();
        for (const char* article : {"100", "200"}) {
            QVariantMap ligne{{DetaiLocF::Article, article}, {DetaiLocF::Du, QDate(2026, 12, 10)},
                              {DetaiLocF::Au, QDate(2026, 12, 14)}, {DetaiLocF::NbreJours, 5},
                              {DetaiLocF::Montant, 50.0}};
            if (archive)
                ligne.insert(DetaiLocF::CleDetailLoc, m_lignes.size() + 1);
            const int32_t k = seedLine(cle, ligne, base);
            m_lignes << (archive ? int32_t(m_lignes.size() + 1) : k);
        }
        openExisting(cle, mode, modeOuverture);
        return cle;
    }
    QList<int32_t> m_lignes;
};

TEST_F(CommandesGrilleTest, DeleteShortensOnlyTheDayCounts)
{
    openNew();
    setCell(0, NbreJours, "12");
    setCell(0, NbreJoursAvant, "");
    setCell(0, Montant, "12.00");
    struct Cas {
        int col;
        const char* attendu;
    } cas[] = {{NbreJours, "1"}, {NbreJoursAvant, ""}, {Montant, "12.00"}};
    for (const Cas& c : cas) {
        win().Grid1->setCol(c.col);
        touche(Qt::Key_Delete);
        EXPECT_EQ(cell(0, c.col), c.attendu) << c.col;
    }
    // The count the line is priced with follows what it shows.
    EXPECT_EQ(win().JoursLigne(0, NbreJours), 1);
}

TEST_F(CommandesGrilleTest, CtrlDOnANewContract)
{
    openNew();
    setCell(0, Du, "12.12.2026");
    fillLine(0, "100", "30.00");
    setCell(0, MarquesMod, "Rossignol");
    setCell(0, Cat, "A");
    setCell(0, MontantLocVente, "5.00");
    setCell(0, NbreJours, "1");

    touche(Qt::Key_D, vbCtrlMask | vbShiftMask);  // with Shift held: nothing
    EXPECT_EQ(cell(0, Article), "100");

    // The only line: emptied, its dates, days and marks stay.
    touche(Qt::Key_D, vbCtrlMask);
    ASSERT_EQ(gridRows(), 1);
    for (int c : {Article, MarquesMod, Cat, Montant, MontantLocVente})
        EXPECT_EQ(cell(0, c), "") << c;
    EXPECT_EQ(cell(0, Du), "12.12.2026");
    EXPECT_EQ(cell(0, NbreJours), "1");
    EXPECT_EQ(cell(0, Loc), non());

    // Several lines: the current one goes.
    fillLine(0, "100", "30.00");
    fillLine(1, "200", "20.00");
    win().Grid1->setRow(0);
    touche(Qt::Key_D, vbCtrlMask);
    ASSERT_EQ(gridRows(), 1);
    EXPECT_EQ(cell(0, Article), "200");
}

TEST_F(CommandesGrilleTest, CtrlDOnALoadedContractWaitsForTheSave)
{
    contratDeuxLignes();
    ASSERT_EQ(gridRows(), 3);
    setCell(1, Loueur, "Paul");  // not saved yet
    win().Grid1->setRow(0);
    touche(Qt::Key_D, vbCtrlMask);

    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, Article), "200");
    EXPECT_EQ(cell(0, Loueur), "Paul");  // the other lines keep their changes
    EXPECT_EQ(cell(1, Article), "");     // the waiting line
    EXPECT_EQ(win().LignesEffacees, QList<int32_t>{m_lignes[0]});
    // Gone from the database only with the save.
    EXPECT_TRUE(storedField(DetaiLocF::Table, DetaiLocF::CleDetailLoc, m_lignes[0], DetaiLocF::Article).isValid());

    // The waiting line is no line to delete.
    win().Grid1->setRow(1);
    touche(Qt::Key_D, vbCtrlMask);
    EXPECT_EQ(gridRows(), 2);
    EXPECT_EQ(win().LignesEffacees.size(), 1);

    // The save deletes the record and keeps the change of the other line.
    setLanguageTexts({{"MsgAucunMntEnc", "Rien encaissé"}, {"MsgQuesImpFich", "Imprimer la fiche"}});
    dlg().expectMsgBox(vbYes, "Rien encaissé");
    dlg().expectMsgBox(vbNo, "Imprimer la fiche");
    touche(Qt::Key_F9);
    EXPECT_FALSE(storedField(DetaiLocF::Table, DetaiLocF::CleDetailLoc, m_lignes[0], DetaiLocF::Article).isValid());
    EXPECT_EQ(storedField(DetaiLocF::Table, DetaiLocF::CleDetailLoc, m_lignes[1], DetaiLocF::Loueur).toString(), "Paul");
}

TEST_F(CommandesGrilleTest, CtrlDInReturnModeDoesNothing)
{
    contratDeuxLignes(3);
    win().Grid1->setRow(0);
    touche(Qt::Key_D, vbCtrlMask);
    EXPECT_EQ(gridRows(), 3);
    EXPECT_TRUE(win().LignesEffacees.isEmpty());
}

TEST_F(CommandesGrilleTest, ArchivedContractOnlyPrintsAndCloses)
{
    // A live line with the same key as the archived one must survive.
    const int32_t vivant = seedContract({{ZaririonF::Nom, "Autre"}});
    const int32_t ligneVivante = seedLine(vivant, {{DetaiLocF::Article, "999"}});
    contratDeuxLignes(0, 50);
    ASSERT_EQ(m_lignes[0], ligneVivante);
    const QStringList avant = gridRow(0);

    win().Grid1->setRow(0);
    for (auto [key, shift] : std::initializer_list<std::pair<int, int>>{
             {Qt::Key_D, vbCtrlMask}, {Qt::Key_F4, 0}, {Qt::Key_F4, vbShiftMask}, {Qt::Key_F2, 0}, {Qt::Key_Delete, 0}})
        touche(key, shift);
    EXPECT_EQ(gridRow(0), avant);
    EXPECT_EQ(gridRows(), 3);
    EXPECT_TRUE(win().LignesEffacees.isEmpty());
    EXPECT_TRUE(storedField(DetaiLocF::Table, DetaiLocF::CleDetailLoc, ligneVivante, DetaiLocF::Article).isValid());

    touche(Qt::Key_F9);  // prints, asks nothing, saves nothing
    EXPECT_FALSE(win().isUnloaded());
    touche(Qt::Key_Escape);
    EXPECT_TRUE(win().isUnloaded());
}

TEST_F(CommandesGrilleTest, ReturnOnADayContractAsksAndReprices)
{
    setNow(QDateTime(QDate(2027, 1, 12), QTime(7, 30)));
    setLanguageTexts({{"ChangeDate", "Changer la date de retour"}});
    seedTarif("A", {{1, 10}, {2, 18}, {4, 30}});
    openNew();
    glb().GlbHeureChgP = 800;
    fillLine(0, "4711", "30.00");
    setCell(0, Du, "10.01.2027");
    setCell(0, Au, "13.01.2027");
    setCell(0, Cat, "A");
    setCell(0, NbreJours, "4");
    setCell(0, NbreJoursAvant, "0");

    dlg().expectMsgBox(vbYes, "Changer la date de retour : 4711");
    touche(Qt::Key_F4);
    EXPECT_EQ(cell(0, Au), "11.01.2027");  // before the change-over hour: yesterday
    EXPECT_EQ(cell(0, NbreJours), "2");
    EXPECT_EQ(cell(0, Montant), "18.00");
    EXPECT_EQ(cell(0, Rendu), oui());
    EXPECT_EQ(win().Grid1->Col(), Article);

    // Already returned: F4 undoes the return after a question, the dates stay.
    dlg().expectMsgBox(vbYes, "Annuler son retour ? : 4711");
    touche(Qt::Key_F4);
    EXPECT_EQ(cell(0, Rendu), non());
    EXPECT_EQ(cell(0, Au), "11.01.2027");
}

TEST_F(CommandesGrilleTest, ReturnOnASeasonContractIsSilent)
{
    setNow(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
    openNew(1);
    glb().GlbHeureChgP = 800;
    fillLine(0, "4711", "300.00");
    setCell(0, Du, "01.12.2026");
    setCell(0, Au, "30.04.2027");
    setCell(0, Cat, "A");
    touche(Qt::Key_F4);
    EXPECT_EQ(cell(0, Au), "12.01.2027");
    EXPECT_EQ(cell(0, NbreJours), "43");
    EXPECT_EQ(cell(0, Montant), "300.00");
    EXPECT_EQ(cell(0, Rendu), oui());
}

TEST_F(CommandesGrilleTest, ShiftF4ReturnsEveryLineAskingOnlyForArticles)
{
    setNow(QDateTime(QDate(2027, 1, 12), QTime(9, 0)));
    setLanguageTexts({{"ChangeDate", "Changer"}});
    openNew();
    glb().GlbHeureChgP = 800;
    fillLine(0, "100", "10.00");
    setCell(0, Du, "10.01.2027");
    setCell(0, Au, "14.01.2027");
    fillLine(1, "200", "10.00");
    setCell(1, Rendu, oui());
    setCell(1, Au, "14.01.2027");
    setCell(2, Rendu, non());  // waiting line
    setCell(2, Au, "14.01.2027");

    dlg().expectMsgBox(vbNo, "Changer : 100");
    touche(Qt::Key_F4, vbShiftMask);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(cell(r, Rendu), oui()) << r;
    EXPECT_EQ(cell(0, Au), "14.01.2027");  // answered No
    EXPECT_EQ(cell(1, Au), "14.01.2027");  // already returned: untouched
    EXPECT_EQ(cell(2, Au), "14.01.2027");  // no article: no question, no move
}

TEST_F(CommandesGrilleTest, F2FlipsTheTestMark)
{
    openNew();
    fillLine(0, "100", "10.00");
    sendKey(win().Grid1, Qt::Key_F2);  // the key as the grid receives it
    EXPECT_EQ(cell(0, DetaiLocGrid::Test), oui());
    touche(Qt::Key_F2);
    EXPECT_EQ(cell(0, DetaiLocGrid::Test), non());
}

TEST_F(CommandesGrilleTest, SaveFromTheGridByMode)
{
    setLanguageTexts({{"MsgAucunMntEnc", "Rien encaissé"}, {"MsgQuesImpFich", "Imprimer la fiche"},
                      {"MsgFicheCrsImp", "Impression en cours"}});
    glb().GlbOptionCaisse = 0;
    auto contrats = [this] {
        Recordset rs(*db(), Query(QStringLiteral("Select Cle from Zaririon")));
        return rs.recordCount();
    };

    // Nothing cashed, No: nothing saved, the window stays.
    openNew();
    win().Text1->setText("Rey");
    fillLine(0, "100", "10.00");
    setCell(0, Du, "12.12.2026");
    setCell(0, Au, "12.12.2026");
    dlg().expectMsgBox(vbNo, "Rien encaissé");
    touche(Qt::Key_F9);
    EXPECT_FALSE(win().isUnloaded());
    EXPECT_EQ(contrats(), 0);

    // New contract with automatic printing: saved and closed without a print question.
    win().Text14->setText("50.00");
    win().Label24->setText("Impression automatique activée");
    touche(Qt::Key_F9, vbCtrlMask);
    EXPECT_TRUE(win().isUnloaded());
    EXPECT_EQ(contrats(), 1);

    // Edit mode asks the print question even with automatic printing.
    const int32_t cle = contratDeuxLignes();
    win().Text14->setText("20.00");
    win().Label24->setText("Impression automatique activée");
    dlg().expectMsgBox(vbNo, "Imprimer la fiche");
    touche(Qt::Key_F9);
    EXPECT_TRUE(win().isUnloaded());

    // Return mode asks nothing.
    openExisting(cle, 3);
    win().Text14->setText("20.00");
    touche(Qt::Key_F9);
    EXPECT_TRUE(win().isUnloaded());

    // Shift+F9: the save's end message, then the window closes.
    openExisting(cle, 0);
    win().Text14->setText("20.00");
    dlg().expectMsgBox(vbOK, "Impression en cours");
    touche(Qt::Key_F9, vbShiftMask);
    EXPECT_TRUE(win().isUnloaded());
}

TEST_F(CommandesGrilleTest, SheetKeyOfALine)
{
    openNew();
    fillLine(0, "100", "10.00");

    // No sheet window in this build: the line stays as it was.
    Openers::setWindowForTest("FicheMontage", {});
    touche(Qt::Key_F6);
    EXPECT_EQ(cell(0, DateFiche), "");
    EXPECT_FALSE(win().Grid1->CellColor(0, Article).isValid());

    Openers::setWindowForTest("FicheMontage", [] { return std::make_unique<FeuilleTest>(); });
    Openers::setWindowForTest("FicheCours", [] { return std::make_unique<FeuilleTest>(); });
    double vu = 0;
    queueModalScript<FeuilleTest>([&vu](FeuilleTest& f) {
        vu = glb().GlbCleFicheMontage;
        f.Unload();
    });
    touche(Qt::Key_F6);
    // The key is the moment as the line writes it, so line and sheet agree exactly.
    const QString attendu = QString::number(DateSerial::toSerial(Now()), 'g', 15);
    EXPECT_EQ(cell(0, DateFiche), attendu);
    EXPECT_EQ(vu, attendu.toDouble());
    EXPECT_EQ(win().Grid1->CellColor(0, Article), QColor(180, 180, 255));

    // The course sheet gives its key up: "0" and the focus colour.
    queueModalScript<FeuilleTest>([](FeuilleTest& f) {
        glb().GlbCleFicheCours = 0;
        f.Unload();
    });
    touche(Qt::Key_F3);
    EXPECT_EQ(cell(0, DateFicheCours), "0");
    EXPECT_EQ(win().Grid1->CellColor(0, Article), QColor(0, 255, 255));

    // A line with a key keeps it.
    setCell(0, DateFicheCours, "46000.5");
    queueModalScript<FeuilleTest>([&vu](FeuilleTest& f) {
        vu = glb().GlbCleFicheCours;
        f.Unload();
    });
    touche(Qt::Key_F3);
    EXPECT_DOUBLE_EQ(vu, 46000.5);
    EXPECT_EQ(win().Grid1->CellColor(0, Article), QColor(255, 180, 180));
}

TEST_F(CommandesGrilleTest, F12ExchangesTheCurrentLine)
{
    seedArticle("300", {{"CatPrix", "A"}});
    seedTarif("A", {{1, 10}});
    openNew();
    fillLine(0, "100", "10.00");
    setCell(0, Du, jour(Date()));
    setCell(0, Au, jour(Date()));
    setCell(0, Cat, "A");
    setCell(0, NbreJours, "1");
    queueModalScript<Rezudaz>([](Rezudaz& r) {
        r.Article->setText("300");
        r.Command1_Click();
    });
    touche(Qt::Key_F12);
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, Rendu), oui());
    EXPECT_EQ(cell(1, Article), "300");
    EXPECT_EQ(win().Grid1->Row(), 1);
}

TEST_F(CommandesGrilleTest, F7AndF8WithoutTheirPrerequisitesDoNothing)
{
    openNew();
    touche(Qt::Key_F7);  // no article on the line
    glb().GlbOptionCaisse = 0;
    touche(Qt::Key_F8);
    EXPECT_EQ(gridRows(), 1);
    EXPECT_TRUE(modalOpenings().isEmpty());
}
