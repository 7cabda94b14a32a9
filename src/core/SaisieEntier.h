#pragma once
// The whole number a typed text begins with, where the text is more than a number: the
// postcode of an address typed as "1950 Sion". Numbers typed into a box or asked in an
// input box are read by SaisieNombre, bounds and all.
#include <QString>

// The postcode a typed address text begins with ("1950 Sion" gives 1950); 0 when it begins
// with no digit. A postcode is looked up, never stored as a number.
double NumeroPostal(const QString& Texte);
