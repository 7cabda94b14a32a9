#pragma once
// Maintenance of the shop's database files from the main window: backup program, compaction
// of the main database, copies of whole databases (live set into the test set, main database
// into the client search database) and the printed structure of the main database.
//
// A database file is never replaced in place: a complete, consistent copy is written beside
// it first (the engine's own snapshot, which also takes in what its write-ahead log holds)
// and renamed over it only when whole, so a failure leaves the old file as it was.
#include <QString>

class MENU1;

namespace Maintenance {

// Starts the backup program of the settings and returns at once.
void FunctionSauvegardeBase1();
void Command3d4_Click(MENU1& menu);
void Sauvemnu_Click(MENU1& menu);
void MnuOptimise_Click(MENU1& menu);
void Command1_Click(MENU1& menu);
void UpClientRech_Click(MENU1& menu);
void basemnu_Click(MENU1& menu);

// Compacts the database file (Windows path) through a copy beside it; false with the reason.
bool compacteBase(const QString& winPath, QString* erreur);
// Replaces `cible` by a consistent copy of `source` (Windows paths); false with the reason,
// the target then untouched.
bool copieBase(const QString& source, const QString& cible, QString* erreur);

}  // namespace Maintenance
