#pragma once
// Maintenance of the shop's database files from the main window: backup program, compaction
// of the main database, copies of whole databases (live set into the test set, main database
// into the client search database) and the printed structure of the main database.
//
// A database file is never renamed over nor removed: other workstations may have it open.
// Compaction is the engine's VACUUM on the open file, a copy is the engine's backup into
// the target's own connection; both are one transaction, so a failure or a kill leaves
// the file as it was.
#include <QString>

class FenetrePrincipale;

namespace Maintenance {

// Starts the backup program of the settings and returns at once.
void FunctionSauvegardeBase1();
void Command3d4_Click(FenetrePrincipale& menu);
void Sauvemnu_Click(FenetrePrincipale& menu);
void MnuOptimise_Click(FenetrePrincipale& menu);
void Command1_Click(FenetrePrincipale& menu);
void UpClientRech_Click(FenetrePrincipale& menu);
void basemnu_Click(FenetrePrincipale& menu);

// Compacts the database file (Windows path) in place; false with the reason.
bool compacteBase(const QString& winPath, QString* erreur);
// Replaces `cible` by a consistent copy of `source` (Windows paths); false with the reason,
// the target then untouched.
bool copieBase(const QString& source, const QString& cible, QString* erreur);

}  // namespace Maintenance
