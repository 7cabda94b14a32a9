/*
 * Drives the till progression reports from the menu with scripted dialogs: the record day
 * (MnuRecord_Click), the turnover per period (MnuResPerProg_Click) either as daily totals or one
 * row per department, and the day total (MnuTotalCaisse_Click). Each test first writes journal
 * rows of the ResultatsTest fixture, which carry a date, till, payment, department, amount and
 * optional discount. It then queues the answers in the order the command asks for them. Finally it
 * checks the message texts, the clipboard or the status panel. Dates are typed dd.MM.yyyy, and a
 * period typed end first gives the same result.
 */
#include <QDate>
#include <QStringList>

#include "ResultatsFixture.h"
#include "platform/Clipboard.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ProgressionCaisse.h"
#include "core/Textes.h"

namespace {

using ProgressionTest = ResultatsTest;

TEST_F(ProgressionTest, BestDayIsTheFirstOfTheHighestAndIgnoresNothingElse)
{
    // Day totals: 01.01 is 100 with discount 5, 02.01 a voucher of 300, 03.01 is 200 + 100 = 300
    // over two tills with discount 2, and 04.01 a loss of 20. The tie at 300 goes to the earlier
    // day, 02.01.
    journal(QDate(2026, 1, 1), "1", "Cash", "Skis", 1, 1, 100, 5);
    journal(QDate(2026, 1, 2), "1", "Bon Cadeau", "Skis", 1, 1, 300);  // vouchers count here
    journal(QDate(2026, 1, 3), "2", "Carte", "Skis", 1, 1, 200, 1);
    journal(QDate(2026, 1, 3), "1", "Cash", "Skis", 1, 1, 100, 1);
    journal(QDate(2026, 1, 4), "1", "Cash", "Skis", 1, 1, -20);

    dlg().expectInput("01.01.2026", "Date de debut");
    dlg().expectInput("04.01.2026", "Date de fin");
    dlg().expectMsgBox(vbOK, "Le record est");
    dlg().expectMsgBox(vbOK, "01.01.2026");
    MnuRecord_Click(menu());
    // The first message holds the record, the second lists every day of the period, the loss
    // included.
    const QStringList m = dlg().msgBoxTexts();
    EXPECT_EQ(m.at(0), "Le record est : \rDate\tMontant\tRabais\r02.01.2026\t300.00\t0.00");
    EXPECT_EQ(m.at(1), "01.01.2026\t100.00\t5.00\r02.01.2026\t300.00\t0.00\r03.01.2026\t300.00\t2.00\r"
                       "04.01.2026\t-20.00\t0.00\r");

    // Only losses: no record; an empty answer ends silently.
    dlg().expectInput("04.01.2026");
    dlg().expectInput("04.01.2026");
    dlg().expectMsgBox(vbOK);
    dlg().expectMsgBox(vbOK, "04.01.2026\t-20.00");
    MnuRecord_Click(menu());
    // Index 2 is the record message of this second run, because msgBoxTexts still keeps the two of
    // the first run; with only a loss there is no record to show.
    EXPECT_EQ(dlg().msgBoxTexts().at(2), "");
    // An empty start date ends the command with no further prompt and no message.
    dlg().expectInput("");
    MnuRecord_Click(menu());
}

TEST_F(ProgressionTest, TurnoverByStepsOfAtLeastFiveDays)
{
    // Step 7 from 01.01 gives 01.01–07.01 and 08.01–14.01. The first sums 100 + 50 (voucher) with
    // discount 10, the second 1234.5 − 4.25 = 1230.25, and the sale of 15.01 falls after both.
    journal(QDate(2026, 1, 1), "1", "Cash", "Skis", 1, 1, 100, 10);
    journal(QDate(2026, 1, 7), "1", "Bon Cadeau", "Skis", 1, 1, 50);
    journal(QDate(2026, 1, 8), "1", "Cash", "Skis", 1, 1, 1234.5);
    journal(QDate(2026, 1, 14), "1", "Cash", "Skis", 1, 1, -4.25);  // after the end, inside the last period
    journal(QDate(2026, 1, 15), "1", "Cash", "Skis", 1, 1, 1000);

    dlg().expectInput("01.01.2026", "Date de début d'analyse");
    dlg().expectInput("10.01.2026", "Date de fin d'analyse");
    dlg().expectInput("7", "Par quel pas");
    // Yes picks the daily turnover layout; No gives one row per department, as in the next test.
    dlg().expectMsgBox(vbYes, "CA journalier");
    dlg().expectMsgBox(vbOK);
    MnuResPerProg_Click(menu());
    const QString attendu = "Jour\tRabais\tCA\r01.01.2026\t10.00\t150.00\r08.01.2026\t0.00\t1230.25\r";
    EXPECT_EQ(Clipboard::text(), attendu);
    EXPECT_EQ(dlg().msgBoxTexts().last(), attendu);
    // The panel names the last period summed, which runs past the typed end 10.01.
    EXPECT_EQ(menu().Panel3D2->text(), "Progression : du 08.01.2026 au 14.01.2026");

    // The period typed end first gives the same steps.
    Clipboard::setText(QString());
    dlg().expectInput("10.01.2026");
    dlg().expectInput("01.01.2026");
    dlg().expectInput("7");
    dlg().expectMsgBox(vbYes);
    dlg().expectMsgBox(vbOK);
    MnuResPerProg_Click(menu());
    EXPECT_EQ(Clipboard::text(), attendu);

    // Steps below five are five: 01-05, 06-10. A step that is no whole number of days is told
    // and asked again.
    for (const char* pas : {"3", "0", "-2", "abc", "7,5"}) {
        SCOPED_TRACE(pas);
        // 3 and 0 become 5 with no message; -2, abc and 7,5 bring a message quoting the answer and
        // a new prompt, answered 5. With step 5, 01.01–05.01 holds 100 and 06.01–10.01 holds 50 +
        // 1234.5 = 1284.50, while 14.01 and 15.01 fall after the last period.
        const bool refuse = QString(pas) == "-2" || QString(pas) == "abc" || QString(pas) == "7,5";
        dlg().expectInput("01.01.2026");
        dlg().expectInput("10.01.2026");
        dlg().expectInput(pas);
        if (refuse) {
            dlg().expectMsgBox(vbOK, pas);
            dlg().expectInput("5");
        }
        dlg().expectMsgBox(vbYes);
        dlg().expectMsgBox(vbOK);
        MnuResPerProg_Click(menu());
        EXPECT_EQ(Clipboard::text(), "Jour\tRabais\tCA\r01.01.2026\t10.00\t100.00\r06.01.2026\t0.00\t1284.50\r");
    }

    // A bad date: message 121, the clipboard untouched.
    dlg().expectInput("01.01.2026");
    dlg().expectInput("demain");
    dlg().expectMsgBox(vbOK, TexteNumero(121));
    MnuResPerProg_Click(menu());
    // The clipboard still holds the table from the last run of the loop.
    EXPECT_EQ(Clipboard::text(), "Jour\tRabais\tCA\r01.01.2026\t10.00\t100.00\r06.01.2026\t0.00\t1284.50\r");

    // Cancel on the step ends the road: nothing is summed.
    Clipboard::setText(QString());
    dlg().expectInput("01.01.2026");
    dlg().expectInput("10.01.2026");
    dlg().expectInput("");
    MnuResPerProg_Click(menu());
    EXPECT_EQ(Clipboard::text(), "");
}

TEST_F(ProgressionTest, TurnoverByDepartmentOneColumnPerPeriod)
{
    // With step 5, Skis sums 100 + 10 in 01.01–05.01 and 1 in 06.01–10.01. The department name
    // holding a quote is written as typed, and rows come in name order.
    journal(QDate(2026, 1, 1), "1", "Cash", "Skis", 1, 1, 100);
    journal(QDate(2026, 1, 5), "1", "Cash", "Skis", 1, 1, 10);
    journal(QDate(2026, 1, 6), "1", "Cash", "Skis", 1, 1, 1);
    journal(QDate(2026, 1, 7), "1", "Cash", "L'atelier \"pro\"", 2, 1, -30);
    journal(QDate(2026, 1, 2), "1", "Cash", QString(), 2, 1, 7);  // no department

    dlg().expectInput("01.01.2026");
    dlg().expectInput("10.01.2026");
    dlg().expectInput("5");
    dlg().expectMsgBox(vbNo, "par rayons");
    dlg().expectMsgBox(vbOK);
    MnuResPerProg_Click(menu());
    EXPECT_EQ(Clipboard::text(), "\t01.01.2026\t06.01.2026\r"
                                 "0\t0.00\t0.00\r"
                                 "L'atelier \"pro\"\t0.00\t-30.00\r"
                                 "Skis\t110.00\t1.00\r");

    // No row in the period: the heading line alone.
    dlg().expectInput("01.02.2026");
    // No sale falls in 01.02–03.02, so a single period column is headed by the start and no row
    // follows.
    dlg().expectInput("03.02.2026");
    dlg().expectInput("5");
    dlg().expectMsgBox(vbNo);
    dlg().expectMsgBox(vbOK);
    MnuResPerProg_Click(menu());
    EXPECT_EQ(Clipboard::text(), "\t01.02.2026\r");
}

TEST_F(ProgressionTest, DaysEqualToTheCentimeKeepTheFirstWhateverTheirRows)
{
    // 0.1 + 0.2 is a hair above 0.3 in binary: the later day is no better for it.
    journal(QDate(2026, 1, 1), "1", "Cash", "Skis", 1, 1, 0.3);
    // Day 02.01 sums 0.1 + 0.2 over two tills and departments; compared at the centime it equals
    // 0.30 and does not displace 01.01.
    journal(QDate(2026, 1, 2), "1", "Cash", "Skis", 1, 1, 0.1);
    journal(QDate(2026, 1, 2), "2", "Cash", "Luges", 1, 1, 0.2);
    dlg().expectInput("01.01.2026");
    dlg().expectInput("02.01.2026");
    dlg().expectMsgBox(vbOK);
    dlg().expectMsgBox(vbOK);
    MnuRecord_Click(menu());
    EXPECT_EQ(dlg().msgBoxTexts().at(0), "Le record est : \rDate\tMontant\tRabais\r01.01.2026\t0.30\t0.00");
}

TEST_F(ProgressionTest, LongPeriodSumsEveryPeriodAndDepartmentAsAShortOne)
{
    // Over a month, the journal is read in department order rather than by day.
    journal(QDate(2025, 12, 31), "1", "Cash", "Skis", 1, 1, 1000);  // before the start
    // Step 30 from 01.01, typed after the end 15.03, gives 01.01–30.01, 31.01–01.03 and
    // 02.03–31.03. The sale of 31.12 lies before the start.
    journal(QDate(2026, 1, 1), "1", "Cash", "Skis", 1, 1, 100, 2.5);
    // SKIS and Skis fall in one row: 100 + 10.25 = 110.25 in the first period.
    journal(QDate(2026, 1, 20), "2", "Carte", "SKIS", 1, 1, 10.25);  // the same department
    journal(QDate(2026, 2, 5), "1", "Cash", "Skis", 1, 1, 1);
    journal(QDate(2026, 1, 10), "1", "Cash", QString(), 1, 1, 7);   // no department
    journal(QDate(2026, 2, 12), "1", "Cash", "0", 1, 1, 3);
    journal(QDate(2026, 3, 14), "1", "Cash", "Luges", 2, 1, -5);
    journal(QDate(2026, 3, 16), "1", "Cash", "Bâtons", 2, 1, 50);  // after the end, in the last period

    const auto progression = [&](int reponse) {
        dlg().expectInput("15.03.2026");
        dlg().expectInput("01.01.2026");
        dlg().expectInput("30");
        dlg().expectMsgBox(reponse);
        dlg().expectMsgBox(vbOK);
        MnuResPerProg_Click(menu());
        return Clipboard::text();
    };
    EXPECT_EQ(progression(vbNo), QString::fromUtf8("\t01.01.2026\t31.01.2026\t02.03.2026\r"
                                                   "0\t0.00\t3.00\t0.00\r"
                                                   "0\t0.00\t3.00\t0.00\r"
                                                   "Luges\t0.00\t0.00\t-5.00\r"
                                                   "Skis\t110.25\t1.00\t0.00\r"));
    EXPECT_EQ(menu().Panel3D2->text(), "Progression : du 02.03.2026 au 31.03.2026 - Skis");
    // Daily layout: 100 + 10.25 + 7 = 117.25 with discount 2.50, then 1 + 3 = 4, then −5 + 50 =
    // 45, since the sale of 16.03 falls in the last period.
    EXPECT_EQ(progression(vbYes), "Jour\tRabais\tCA\r01.01.2026\t2.50\t117.25\r31.01.2026\t0.00\t4.00\r"
                                  "02.03.2026\t0.00\t45.00\r");

    // The record over 01.01–15.03 is 01.01 with 100; the days 31.12 and 16.03 stay out of the
    // list.
    dlg().expectInput("01.01.2026");
    dlg().expectInput("15.03.2026");
    dlg().expectMsgBox(vbOK, "01.01.2026\t100.00\t2.50");
    dlg().expectMsgBox(vbOK, "01.01.2026\t100.00\t2.50\r10.01.2026\t7.00\t0.00\r20.01.2026\t10.25\t0.00\r"
                             "05.02.2026\t1.00\t0.00\r12.02.2026\t3.00\t0.00\r14.03.2026\t-5.00\t0.00\r");
    MnuRecord_Click(menu());
}

TEST_F(ProgressionTest, DayTotalCountsEveryTillAndPayment)
{
    // Tills 1 and 3 and a voucher payment written in lowercase all count: 1500 + 20 = 1520, shown
    // with a thousands separator, with discount 12.50. The sale of 11.12 stays out.
    journal(QDate(2026, 12, 12), "1", "Cash", "Skis", 1, 1, 1500, 12.5);
    journal(QDate(2026, 12, 12), "3", "bon cadeau", "Skis", 1, 1, 20);
    journal(QDate(2026, 12, 11), "1", "Cash", "Skis", 1, 1, 99);

    dlg().expectInput("12.12.2026", "Pour quelle date");
    dlg().expectMsgBox(vbOK);
    MnuTotalCaisse_Click(menu());
    EXPECT_EQ(dlg().msgBoxTexts().last(), TexteNumero(124) + "\t1,520.00\r\rTotal rabais\t12.50");
    EXPECT_EQ(dlg().prompts().first().title, "Total");

    dlg().expectInput("13.12.2026");
    // A day with no sale still shows the totals, at zero.
    dlg().expectMsgBox(vbOK, "\t0.00\r\rTotal rabais\t0.00");
    MnuTotalCaisse_Click(menu());

    dlg().expectInput("");  // cancelled: nothing
    MnuTotalCaisse_Click(menu());
}

}  // namespace
