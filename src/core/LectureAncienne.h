#pragma once
// Texts the old program stored where a number was meant, read as that program read them.
// Only for what it wrote into files and databases; what a person types is read strictly
// (SaisieNombre.h).
#include <QString>

// The number a stored text begins with, as the old program took it: a sole length kept as
// "265.5 mm" is 265.5; 0 when the text begins with no number.
double NombreEnTeteAncien(const QString& Texte);
