#pragma once
// The title of a box that names none, when no window of the program is in front of it:
// what kind of box it is, in the clerk's language ("Frage", "Achtung", "Error" ...), never
// the program's bare name.
#include <QString>

QString TitreBoite(int flags, bool saisie);

// Makes TitreBoite the title source of every box (start-up and the tests' fixture).
void InstalleTitresBoites();
