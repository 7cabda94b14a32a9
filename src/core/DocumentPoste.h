#pragma once
// What this running program hands from one window to the next as a value, never through a
// file that every workstation of the shop writes in the same place.
#include <QStringList>

// The invoice or statement prepared last for the invoice print: the two lines of the
// invoice data file (names, values); empty when none has been prepared since the start.
// Each test starts without one (resetGlobals).
QStringList& FactureAImprimer();
