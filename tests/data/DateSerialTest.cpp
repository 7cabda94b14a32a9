#include "data/DateSerial.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

struct SerialCase {
    QDateTime dt;
    double serial;
};

TEST(DateSerial, KnownSerials)
{
    const SerialCase cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2024, 1, 15), QTime(12, 0)), 45306.5},
        {QDateTime(QDate(2024, 1, 15), QTime(18, 0)), 45306.75},
        // Before the epoch the day stays the whole part and the time is added away from 0.
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 28), QTime(18, 0)), -2.75},
        {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(DateSerial::toSerial(c.dt), c.serial) << c.dt.toString().toStdString();
        EXPECT_EQ(DateSerial::toDateTime(c.serial), c.dt) << c.serial;
    }
    EXPECT_EQ(DateSerial::toDateTime(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
    EXPECT_EQ(DateSerial::dayNumber(QDate(2024, 1, 15)), 45306);
    EXPECT_EQ(DateSerial::toDate(45306.99), QDate(2024, 1, 15));
}

TEST(DateSerial, RoundTripIsExactToTheSecond)
{
    // Every second of a day, and a few days far apart, come back unchanged.
    const QDate days[] = {QDate(2024, 2, 29), QDate(1899, 12, 29), QDate(1850, 6, 1), QDate(9999, 12, 31)};
    for (const QDate& d : days) {
        for (int s = 0; s < 86400; s += 7) {
            const QDateTime dt(d, QTime(0, 0).addSecs(s));
            ASSERT_EQ(DateSerial::toDateTime(DateSerial::toSerial(dt)), dt) << dt.toString().toStdString();
        }
        const QDateTime last(d, QTime(23, 59, 59));
        ASSERT_EQ(DateSerial::toDateTime(DateSerial::toSerial(last)), last);
    }
    // A serial read back and written again is the same number (keys compare equal).
    const double key = DateSerial::toSerial(QDateTime(QDate(2024, 3, 1), QTime(9, 41, 7)));
    EXPECT_EQ(DateSerial::toSerial(DateSerial::toDateTime(key)), key);
}

TEST(DateSerial, RoundsToTheNearestSecond)
{
    const QDateTime almostMidnight(QDate(2024, 1, 15), QTime(23, 59, 59, 600));
    EXPECT_EQ(DateSerial::toDateTime(DateSerial::toSerial(almostMidnight)),
              QDateTime(QDate(2024, 1, 16), QTime(0, 0)));
    const QDateTime early(QDate(2024, 1, 15), QTime(10, 0, 0, 400));
    EXPECT_EQ(DateSerial::toDateTime(DateSerial::toSerial(early)), QDateTime(QDate(2024, 1, 15), QTime(10, 0)));
    // A serial a hair short of a whole second (as sums of fractions give) reads as it.
    EXPECT_EQ(DateSerial::toDateTime(45306.5 - 1e-9), QDateTime(QDate(2024, 1, 15), QTime(12, 0)));
}

TEST(DateSerial, InvalidValues)
{
    EXPECT_FALSE(DateSerial::toDateTime(std::nan("")).isValid());
    EXPECT_FALSE(DateSerial::toDateTime(1e12).isValid());
    EXPECT_EQ(DateSerial::toSerial(QDateTime()), 0.0);
    EXPECT_EQ(DateSerial::toText(45306.75), "15.01.2024");
    bool ok = true;
    DateSerial::fromText("31.02.2024", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(DateSerial::fromText("5.1.2024", &ok), 45296.0);
    EXPECT_TRUE(ok);
}

// A two-digit year reads from 79 years back to 20 years ahead of the counter's year, in
// every year to come, not in a window fixed to the last century.
TEST(DateSerial, TwoDigitYearsFollowTheCountersYear)
{
    struct Cas {
        int annee;
        int tape;
        int attendu;
    };
    const Cas cas[] = {{2026, 26, 2026}, {2026, 30, 2030}, {2026, 46, 2046}, {2026, 47, 1947}, {2026, 99, 1999},
                       {2026, 0, 2000},  {2031, 31, 2031}, {2031, 30, 2030}, {2031, 51, 2051}, {2031, 52, 1952},
                       {2090, 5, 2105},  {2090, 10, 2110}, {2090, 11, 2011}, {2090, 90, 2090}};
    for (const Cas& c : cas) {
        Clock::setFixed(QDateTime(QDate(c.annee, 6, 1), QTime(12, 0)));
        EXPECT_EQ(DateSerial::fullYear(c.tape), c.attendu) << c.annee << " " << c.tape;
    }
    Clock::setFixed(QDateTime(QDate(2030, 12, 13), QTime(9, 0)));
    EXPECT_EQ(DateSerial::recognise("14.12.30"), QDate(2030, 12, 14));
    Clock::useSystem();
}

// Every free-text date box of the program reads through this one recognition.
TEST(DateSerial, TypedDates)
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    struct Cas {
        const char* texte;
        QDate attendu;  // invalid: refused
    };
    const Cas cas[] = {
        {"03.05.80", QDate(1980, 5, 3)},    {"3.5.1980", QDate(1980, 5, 3)},   {"03/05/1980", QDate(1980, 5, 3)},
        {"03-05-1980", QDate(1980, 5, 3)},  {" 03.05.1980 ", QDate(1980, 5, 3)}, {"1.1.05", QDate(2005, 1, 1)},
        {"31.12.29", QDate(2029, 12, 31)},  {"1.1.30", QDate(2030, 1, 1)},     {"1.1.00", QDate(2000, 1, 1)},
        {"29.02.2024", QDate(2024, 2, 29)}, {"15.01.2024", QDate(2024, 1, 15)}, {"1.1.99", QDate(1999, 1, 1)},
        {"31.02.2000", {}}, {"00.00.0000", {}}, {"00.01.2000", {}}, {"1.13.2000", {}}, {"29.02.2023", {}},
        {"1.1.1", {}},      {"1.1.123", {}},    {"1.1.0050", {}},   {"3.5/1980", {}},   {"3.5", {}},
        {"", {}},           {"__.__.____", {}}, {"03.05.80__", {}}, {"123.1.2000", {}}, {"a.b.cccc", {}},
        {"3 .5.1980", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(DateSerial::recognise(QString::fromUtf8(c.texte)), c.attendu);
        bool ok = !c.attendu.isValid();
        const double serie = DateSerial::fromText(QString::fromUtf8(c.texte), &ok);
        EXPECT_EQ(ok, c.attendu.isValid());
        EXPECT_EQ(serie, c.attendu.isValid() ? DateSerial::toSerial(c.attendu) : 0.0);
    }
    Clock::useSystem();
}

}  // namespace
