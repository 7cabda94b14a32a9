// New lines appended to the contract grid.
#include <QLabel>
#include <QLineEdit>

#include "ContractFixture.h"
#include "data/tables/ContractTables.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"
#include "core/Globals.h"

namespace {

using namespace DetaiLocGrid;

class ZaririonGrilleTest : public ContractFixture {};

// A new contract line copies the header's first day, last day and day count as they stand, even
// when the count disagrees with the dates: the 10th to the 12th would count 3, but the header says
// 7.
TEST_F(ZaririonGrilleTest, NewContractLineTakesTheHeaderAsItIs)
{
    Zaririon& w = openNew();
    w.MaskedEditDateD->setText("10.03.2025");
    w.MaskedEditDateF->setText("12.03.2025");
    // blockSignals keeps any slot connected to Label9 from reacting to the new text, so the header
    // really holds the mismatched 7.
    w.Label9->blockSignals(true);
    w.Label9->setText("7");  // does not match the dates: taken as it is
    w.Label9->blockSignals(false);
    fillLine(0, "100", "30.00");
    w.AjouteLigne();
    ASSERT_EQ(gridRows(), 2);
    const QStringList r = gridRow(1);
    EXPECT_EQ(r[Du], "10.03.2025");
    EXPECT_EQ(r[Au], "12.03.2025");
    EXPECT_EQ(r[NbreJours], "7");
    for (int c : {Rendu, Loc, Assurance, Vendu, DetaiLocGrid::Test})
        EXPECT_EQ(r[c], "Non") << c;
    // The appended line gets "Oui" for poles, while the contract's first line keeps its "Non".
    EXPECT_EQ(r[Baton], "Oui");  // the first line of a new contract has "Non"
    EXPECT_EQ(gridRow(0)[Baton], "Non");
    for (int c : {Article, Loueur, Consigne, MarquesMod, Cat, NbreJoursAvant, Montant, CleDetailLoc, CatAss})
        EXPECT_EQ(r[c], "") << c;
    // The cursor lands on the new row's article cell, ready for the next number.
    EXPECT_EQ(w.Grid1->Row(), 1);
    EXPECT_EQ(w.Grid1->Col(), Article);
}

// With the cut-off at 1800, the first two cases show that 18:00 still counts as today and 18:05 as
// tomorrow. The line starts on that day and ends on the header's last day. When the header ends
// earlier or has no date, the line ends on its own first day. Both ends are counted, so the 13th
// to the 20th gives 8.
TEST_F(ZaririonGrilleTest, ExistingContractLineStartsTodayOrTomorrow)
{
    glb().GlbHeureChgS = 1800;
    struct Cas {
        QTime heure;
        const char* finEntete;
        const char* du;
        const char* au;
        const char* jours;
    } cas[] = {
        {QTime(18, 0), "12.12.2026", "12.12.2026", "12.12.2026", "1"},
        {QTime(18, 5), "20.12.2026", "13.12.2026", "20.12.2026", "8"},
        {QTime(9, 0), "15.12.2026", "12.12.2026", "15.12.2026", "4"},
        {QTime(9, 0), "11.12.2026", "12.12.2026", "12.12.2026", "1"},   // header ended yesterday
        {QTime(18, 5), "12.12.2026", "13.12.2026", "13.12.2026", "1"},  // header ends before tomorrow
        {QTime(9, 0), "__.__.____", "12.12.2026", "12.12.2026", "1"},   // no header date
    };
    for (const Cas& c : cas) {
        setNow(QDateTime(QDate(2026, 12, 12), c.heure));
        Zaririon& w = openNew();
        glb().GlbModeZaririon = 0;
        // Set again after openNew, so AjouteLigne runs with the 1800 cut-off whatever the opening
        // did to it.
        glb().GlbHeureChgS = 1800;
        w.MaskedEditDateD->setText("12.12.2026");
        w.MaskedEditDateF->setText(c.finEntete);
        w.AjouteLigne();
        const QStringList r = gridRow(gridRows() - 1);
        const std::string ctx = c.heure.toString().toStdString() + " " + c.finEntete;
        EXPECT_EQ(r[Du], c.du) << ctx;
        EXPECT_EQ(r[Au], c.au) << ctx;
        EXPECT_EQ(r[NbreJours], c.jours) << ctx;
        // Each case opens its own window at its own hour, so that window is closed before the next
        // case.
        closeWindow();
    }
    // A contract that starts later than that: the line starts with it.
    setNow(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    Zaririon& w = openNew();
    glb().GlbModeZaririon = 0;
    w.MaskedEditDateD->setText("15.12.2026");
    w.MaskedEditDateF->setText("18.12.2026");
    w.AjouteLigne();
    const QStringList r = gridRow(gridRows() - 1);
    EXPECT_EQ(QStringList({r[Du], r[Au], r[NbreJours]}), QStringList({"15.12.2026", "18.12.2026", "4"}));
}

// The question comes only when the row above has a hirer. Yes copies that hirer trimmed of spaces,
// and No leaves the new hirer empty.
TEST_F(ZaririonGrilleTest, HirerOfTheLineAboveOnRequest)
{
    // The question's wording comes from the language table, so it is set to a known string that
    // the scripted dialog can match.
    setLanguageTexts({{"MsgMemLoueur", "Meme loueur ?"}});
    Zaririon& w = openNew();
    w.AjouteLigne();  // row 0 has no hirer: no question
    EXPECT_EQ(cell(1, Loueur), "");
    setCell(1, Loueur, "  Anna ");
    dlg().expectMsgBox(vbYes, "Meme loueur ?");
    w.AjouteLigne();
    EXPECT_EQ(cell(2, Loueur), "Anna");
    EXPECT_EQ(dlg().prompts().last().flags, vbYesNo + vbQuestion);
    dlg().expectMsgBox(vbNo, "Meme loueur ?");
    w.AjouteLigne();
    EXPECT_EQ(cell(3, Loueur), "");
}

// Set before openNew, the Yes and No marks appear both in the first row and in a row appended
// afterwards.
TEST_F(ZaririonGrilleTest, MarksFollowTheLanguage)
{
    glb().GlbOui = "Ja";
    glb().GlbNon = "Nein";
    Zaririon& w = openNew();
    EXPECT_EQ(cell(0, Loc), "Nein");
    w.AjouteLigne();
    EXPECT_EQ(cell(1, Baton), "Ja");
    EXPECT_EQ(cell(1, Rendu), "Nein");
}

}  // namespace
