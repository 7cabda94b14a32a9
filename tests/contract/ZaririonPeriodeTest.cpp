// The rental period fields: moves, days box and date checks.
#include <QLabel>
#include <QLineEdit>

#include "ContractFixture.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/ScriptedDialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"

namespace {

// Each test opens a fresh contract window through these helpers, so no state is carried from one
// case to the next except the globals that each case sets again.
class ZaririonPeriodeTest : public ContractFixture {
protected:
    // Builds the starting period directly. Both dates are written as "dd.MM.yyyy", and the weekday
    // labels are filled here too, so attend compares against a display that is consistent from the
    // start. The default mode 1 is one in which the days box moves the last day.
    Zaririon& periode(const QString& du, const QString& au, int16_t mode = 1)
    {
        Zaririon& w = openNew();
        // The mode lives in the shared globals, not in the window. Each call therefore sets it
        // again: DaysBoxSetsTheLastDayExceptInEditMode shows that mode 0 leaves the last day
        // alone, while modes 1 and 3 follow the days box.
        glb().GlbModeZaririon = mode;
        w.MaskedEditDateD->setText(du);
        w.MaskedEditDateF->setText(au);
        w.Label10->setText(RetourneNomJour(QDate::fromString(du, "dd.MM.yyyy")));
        w.Label11->setText(RetourneNomJour(QDate::fromString(au, "dd.MM.yyyy")));
        return w;
    }
    // Checks the whole period after a move: both dates, the inclusive day count in Label9, and
    // both weekday labels. ctx names the case in the failure output.
    void attend(const char* du, const char* au, const char* jours, const std::string& ctx)
    {
        Zaririon& w = win();
        EXPECT_EQ(w.MaskedEditDateD->Text(), du) << ctx;
        EXPECT_EQ(w.MaskedEditDateF->Text(), au) << ctx;
        EXPECT_EQ(w.Label9->text(), jours) << ctx;
        EXPECT_EQ(w.Label10->text(), RetourneNomJour(QDate::fromString(du, "dd.MM.yyyy"))) << ctx;
        EXPECT_EQ(w.Label11->text(), RetourneNomJour(QDate::fromString(au, "dd.MM.yyyy"))) << ctx;
    }
};

// Day counts are inclusive, so 10.03 to 10.03 is "1". Moving one end past the other drags the
// other end along: with "Fin", 10.03–10.03 becomes 09.03–09.03. Two "-" keys in the last day go
// 11.03 → 10.03 → 09.03, and the second one pulls the first day back to 09.03.
TEST_F(ZaririonPeriodeTest, MovesKeepTheFirstDayNotAfterTheLast)
{
    using Move = void (*)(Zaririon&);
    struct Cas {
        const char* nom;
        const char* du;
        const char* au;
        Move move;
        const char* duApres;
        const char* auApres;
        const char* jours;
    } cas[] = {
        {"weekday of first", "10.03.2025", "10.03.2025", [](Zaririon& w) { w.Label10_Click(); }, "11.03.2025", "11.03.2025", "1"},
        {"Fin", "10.03.2025", "10.03.2025", [](Zaririon& w) { w.DateF_Click(); }, "09.03.2025", "09.03.2025", "1"},
        {"Début", "10.03.2025", "12.03.2025", [](Zaririon& w) { w.DateD_Click(); }, "09.03.2025", "12.03.2025", "4"},
        {"weekday of last", "10.03.2025", "12.03.2025", [](Zaririon& w) { w.Label11_Click(); }, "10.03.2025", "13.03.2025", "4"},
        {"- in last", "10.03.2025", "11.03.2025", [](Zaririon& w) { sendText(w.MaskedEditDateF, "-"); }, "10.03.2025", "10.03.2025", "1"},
        {"- twice in last", "10.03.2025", "11.03.2025",
         [](Zaririon& w) { sendText(w.MaskedEditDateF, "-"); sendText(w.MaskedEditDateF, "-"); }, "09.03.2025", "09.03.2025", "1"},
        {"+ in first", "28.02.2024", "28.02.2024", [](Zaririon& w) { sendText(w.MaskedEditDateD, "+"); }, "29.02.2024", "29.02.2024", "1"},
        {"- in first", "01.03.2025", "05.03.2025", [](Zaririon& w) { sendText(w.MaskedEditDateD, "-"); }, "28.02.2025", "05.03.2025", "6"},
        {"+ in last", "31.12.2025", "31.12.2025", [](Zaririon& w) { sendText(w.MaskedEditDateF, "+"); }, "31.12.2025", "01.01.2026", "2"},
    };
    // Each case starts from its own window and period.
    for (const Cas& c : cas) {
        Zaririon& w = periode(c.du, c.au);
        c.move(w);
        attend(c.duApres, c.auApres, c.jours, c.nom);
    }
}

TEST_F(ZaririonPeriodeTest, IncompleteOrImpossibleDatesMoveNothing)
{
    // A first day that is partly typed, shaped like a date but not a real day, or blank. The "+"
    // key, DateD_Click and Label11_Click must then leave both the last day and the count as they
    // are.
    for (const char* du : {"10.__.____", "31.02.2025", "__.__.____"}) {
        Zaririon& w = periode(du, "12.03.2025");
        w.Label9->setText("3");  // no first day to count from
        sendText(w.MaskedEditDateD, "+");
        w.DateD_Click();
        w.Label11_Click();
        EXPECT_EQ(w.MaskedEditDateF->Text(), "12.03.2025") << du;
        EXPECT_EQ(w.Label9->text(), "3") << du;
    }
}

// The count N gives a last day of first + N − 1. For example, "5" from 10.03 gives 14.03, and "0"
// gives 09.03, the day before the first.
TEST_F(ZaririonPeriodeTest, DaysBoxSetsTheLastDayExceptInEditMode)
{
    struct Cas {
        int16_t mode;
        const char* jours;
        const char* au;
    } cas[] = {
        {1, "5", "14.03.2025"}, {1, "0", "09.03.2025"}, {3, "2", "11.03.2025"}, {0, "5", "10.03.2025"},
        // No whole count of days: the period keeps the day it had, never 0 days from it.
        {1, "2.5", "10.03.2025"}, {1, "abc", "10.03.2025"},
        {1, "999999999999999", "10.03.2025"},  // would leave the calendar: nothing moves
    };
    for (const Cas& c : cas) {
        Zaririon& w = periode("10.03.2025", "10.03.2025", c.mode);
        // Writing the days box is enough to move the last day. No handler is called by the test.
        w.Label9->setText(c.jours);
        EXPECT_EQ(w.MaskedEditDateD->Text(), "10.03.2025");
        EXPECT_EQ(w.MaskedEditDateF->Text(), c.au) << c.mode << " " << c.jours;
        EXPECT_EQ(w.Label11->text(), RetourneNomJour(QDate::fromString(c.au, "dd.MM.yyyy")));
    }
}

// With the clock fixed at 1 July 2025, a new window in mode 1 shows 100 days. After a move, the
// count is the real span: 01.07.2025 to 01.05.2026 is 304 days to the end of April plus 1 in May,
// which makes 305.
TEST_F(ZaririonPeriodeTest, SeasonShowsHundredDaysUntilAMove)
{
    setNow(QDateTime(QDate(2025, 7, 1), QTime(10, 0)));
    Zaririon& w = openNew(1);
    EXPECT_EQ(w.Label9->text(), "100");
    w.Label11_Click();
    attend("01.07.2025", "01.05.2026", "305", "season");
}

// The message texts come from the language keys given here, and each box's answer is queued before
// the call that raises it. Leaving the bad first day warns, and entering the bad last day warns
// and paints its background cyan.
TEST_F(ZaririonPeriodeTest, InvalidDatesWarnAndLetTheUserGoOn)
{
    setLanguageTexts({{"MsgDateDebLocErr", "Date de debut erronee"}, {"MsgDateFinLocErr", "Date de fin erronee"}});
    Zaririon& w = periode("31.02.2025", "__.__.2025");
    dlg().expectMsgBox(vbOK, "Date de debut erronee");
    w.MaskedEditDateD_LostFocus();
    dlg().expectMsgBox(vbOK, "Date de fin erronee");
    w.MaskedEditDateF_GotFocus();
    for (const auto& p : dlg().prompts())
        EXPECT_EQ(p.flags, vbExclamation);
    EXPECT_EQ(w.MaskedEditDateF->palette().color(QPalette::Base), QColor(0, 255, 255));
    // Valid dates pass silently.
    w.MaskedEditDateD->setText("28.02.2025");
    w.MaskedEditDateF->setText("01.03.2025");
    w.MaskedEditDateD_LostFocus();
    w.MaskedEditDateF_GotFocus();
}

// Esc, F9, F11 and F5 in a date box must neither close the window nor ask anything.
TEST_F(ZaririonPeriodeTest, DateFieldsTakeNoCommandKeys)
{
    Zaririon& w = periode("10.03.2025", "12.03.2025");
    for (int k : {Qt::Key_Escape, Qt::Key_F9, Qt::Key_F11, Qt::Key_F5})
        sendKey(w.MaskedEditDateD, k);
    EXPECT_FALSE(w.isUnloaded());
    EXPECT_TRUE(dlg().prompts().isEmpty());
}

}  // namespace
