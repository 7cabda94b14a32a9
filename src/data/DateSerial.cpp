/*
 * Converts between dates, date-times, typed day texts and day serials counted from a fixed epoch,
 * rounding each direction to the whole second. toDateTime does the range check and rounding that
 * toDate and toText reuse. recognise parses typed text and hands two-digit years to fullYear;
 * fromText chains recognise with toSerial.
 */
#include "data/DateSerial.h"

#include <cmath>

#include <QRegularExpression>

#include "platform/Clock.h"

namespace {
constexpr qint64 kSecondsPerDay = 86400;
}

QDate DateSerial::epoch() { return QDate(1899, 12, 30); }

int DateSerial::dayNumber(const QDate& d)
{
    // An invalid date yields 0, which is also the epoch's own number.
    return d.isValid() ? int(epoch().daysTo(d)) : 0;
}

double DateSerial::toSerial(const QDate& d) { return dayNumber(d); }

double DateSerial::toSerial(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0.0;
    QDate day = dt.date();
    // Adding 500 ms rounds to the nearest second; 23:59:59.600 gives 86400 and carries to the next
    // day at 00:00.
    qint64 secs = (qint64(dt.time().msecsSinceStartOfDay()) + 500) / 1000;
    if (secs >= kSecondsPerDay) {
        secs -= kSecondsPerDay;
        day = day.addDays(1);
    }
    const qint64 days = epoch().daysTo(day);
    const double fraction = double(secs) / double(kSecondsPerDay);
    // Before the epoch the whole part is the (negative) day and the time is added as a
    // positive fraction, so the serial itself moves away from zero.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime DateSerial::toDateTime(double serial)
{
    // Years 100 to 9999, the range the original engine accepted.
    if (!std::isfinite(serial) || serial < -657435.0 || serial >= 2958466.0)
        return {};
    const double whole = std::trunc(serial);
    // The fraction is taken by magnitude: -1.25 has whole -1 and 0.25 of a day, 21600 seconds, so
    // 29.12.1899 06:00.
    qint64 secs = std::llround(std::fabs(serial - whole) * double(kSecondsPerDay));
    QDate day = epoch().addDays(qint64(whole));
    // A fraction like .999999 rounds to 86400 seconds, a full day, and moves to the next day.
    if (secs >= kSecondsPerDay) {
        secs -= kSecondsPerDay;
        day = day.addDays(1);
    }
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(secs * 1000)));
}

QDate DateSerial::toDate(double serial)
{
    return toDateTime(serial).date();
}

QString DateSerial::toText(double serial)
{
    const QDate d = toDate(serial);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

int DateSerial::fullYear(int twoDigits)
{
    const int cetteAnnee = Date().year();
    int annee = cetteAnnee - cetteAnnee % 100 + twoDigits;
    // In 2026, "46" gives 2046, which is kept; in 2090, "10" gives 2010, which lies 80 years back
    // and becomes 2110.
    if (annee > cetteAnnee + 20)
        annee -= 100;
    else if (annee <= cetteAnnee - 80)
        annee += 100;
    return annee;
}

QDate DateSerial::recognise(const QString& text)
{
    // The backreference makes the second separator repeat the first, so "1.2-2000" fails.
    static const QRegularExpression forme(QStringLiteral(R"(^([0-9]{1,2})([./-])([0-9]{1,2})\2([0-9]{2}|[0-9]{4})$)"));
    const QRegularExpressionMatch m = forme.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const int jour = m.captured(1).toInt();
    const int mois = m.captured(3).toInt();
    int annee = m.captured(4).toInt();
    if (m.capturedLength(4) == 2)
        annee = fullYear(annee);
    else if (annee < 100)
        return {};  // no serial before the year 100
    const QDate d(annee, mois, jour);
    return d.isValid() ? d : QDate();
}

double DateSerial::fromText(const QString& text, bool* ok)
{
    const QDate d = recognise(text);
    if (ok)
        *ok = d.isValid();
    // Failure also returns 0.0, the epoch's serial, so only *ok tells them apart.
    return d.isValid() ? toSerial(d) : 0.0;
}
