#pragma once
// Dates as the shop's databases store them: a date serial, the number of days since
// 30.12.1899 with the time of day as the fraction (45306.5 is 15.01.2024 at noon).
// Before 30.12.1899 the serial is negative; its whole part is still the day and the
// fraction still the time after midnight of that day (-1.25 is 29.12.1899 06:00).
// Serials are exact to the second: a sheet keyed by its creation date-time finds its
// key again, so both directions round to the nearest second.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <utility>

namespace DateSerial {

// 30.12.1899, day 0.
QDate epoch();

// Serial of a date and time, rounded to the nearest second; 0 for an invalid value
// (the empty date of the original runtime).
double toSerial(const QDateTime& dt);
// Serial of a date at midnight: its day number.
double toSerial(const QDate& d);
// Day number of a date (days since 30.12.1899); 0 for an invalid date.
int dayNumber(const QDate& d);

// Date and time of a serial (local time), rounded to the nearest second; invalid for a
// serial that is not a finite number or lies outside the years 100 to 9999.
QDateTime toDateTime(double serial);
// The day of a serial, its time dropped.
QDate toDate(double serial);

// "dd.MM.yyyy" of a serial's day; empty when the serial is no date.
QString toText(double serial);
// A date as the clerk types it, read as the shop's Swiss and German date settings read
// it: day, month and year separated by ".", "/" or "-" (the same one twice), one or two
// digits of day and month, two or four digits of year (two read by fullYear()). Blanks around the text are ignored. Invalid for any
// other text and for a day that does not exist (31.02.2000, 00.01.2000).
QDate recognise(const QString& text);
// The full year of a year typed with two digits: the one from 79 years before this year to
// 20 years after it, so that this and the next seasons and the customers' birth years read
// right in every year to come (in 2026: "30" is 2030, "47" 1947).
int fullYear(int twoDigits);
// Serial of a typed date as recognise() reads it; false in *ok when it is no date.
double fromText(const QString& text, bool* ok = nullptr);

// A period the clerk typed, either end first: the earlier day becomes the first, so both
// orders give the same rows (days, serials or dates alike).
template <class T>
void orderPeriod(T& first, T& last)
{
    if (last < first)
        std::swap(first, last);
}

}  // namespace DateSerial
