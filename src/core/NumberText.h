#pragma once
// Numbers typed into texts and settings are read by their leading number, "." as the
// decimal point whatever the locale, 0 when the text holds none.
#include <cstdint>

#include <QString>
#include <QVariant>

// The leading number of a text: blanks and tabs anywhere are skipped, "&H" reads
// hexadecimal and "&O" octal, reading stops at the first character that cannot continue it.
double Val(const QString& text);
// Rounds to the nearest 16-bit integer, halves to the even neighbour (1.5 -> 2, 2.5 -> 2).
// A number beyond the 16-bit range is held at the nearest bound.
int16_t CInt16(double value);
// Same rounding into 32 bits.
int32_t CLng32(double value);
// The decimal text of a number: 15 significant digits, "." as the point, never an exponent.
QString TexteNombre(double value);
// The same with its sign place, as the lists and exports write numbers: " 1234", " .5", "-3".
QString TexteNombreSigne(double value);
// A field's number, 0 for a null field.
double NombreOuZero(const QVariant& value);
// A whole number as the prints show a weight, a height or an age ("#0"): halves go up
// (72.5 -> "73", 72.4 -> "72"), the same on the contract, the binding card and the sheet.
QString EntierArrondi(double value);
