#pragma once
// Maintenance of the shop's database files from the main window: backup program, compaction
// of the main database, copies of whole databases (live set into the test set, main database
// into the client search database) and the printed structure of the main database.
//
// A database file is never renamed over nor removed: other workstations may have it open.
// Compaction is the engine's VACUUM on the open file, a copy is the engine's backup into
// the target's own connection; both are one transaction, so a failure or a kill leaves
// the file as it was. With the shop's databases on a server, each is a schema there: the
// compaction is the server's VACUUM, a copy lays out the target schema again in one
// transaction, and the backup program gets a SQL file of each database to copy.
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
// the target then untouched. On the server both are schemas of the shop's database.
bool copieBase(const QString& source, const QString& cible, QString* erreur);

// On the server, the file the backup writes each database of the settings into before the
// backup program starts: the setting's path with the extension ".sql" (Zaririon.mdb gives
// Zaririon.sql in the same folder), a plain SQL file psql restores.
QString fichierSauvegarde(const QString& winPath);
// Writes those files (on the files' road nothing is to be done); false with the reason,
// naming the database and the file or the server, at the first that cannot be written.
bool copiesPourSauvegarde(QString* erreur);

}  // namespace Maintenance
