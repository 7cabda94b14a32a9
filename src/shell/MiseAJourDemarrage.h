#pragma once
// The program's start brings the shop's files of an earlier layout up to this one before
// its first window, in a window that says which file, which step and how far; a season
// archive of an earlier layout opened later is brought up the same way at its opening.
#include <QList>
#include <QStringList>

#include "core/DataRoot.h"

namespace MiseAJourDemarrage {

// From now on a file of an earlier layout is brought up with the progress window.
void installeFenetre();
// Installs the window and brings up every file the settings name; a file that cannot be
// brought up is said in a message (it opens as it is, its reports without the newer indexes).
QList<DataRoot::MiseAJour> avantLesFenetres();
// How many times the progress window was repainted with news since the program started,
// and the texts it showed as each step started.
int signes();
QStringList textes();

}  // namespace MiseAJourDemarrage
