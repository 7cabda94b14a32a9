#pragma once
// The season archives: one database per rental season, named by the year the season
// begins in four digits and ".mdb", all in the folder of the archive database in use
// (GlbBaseArchive). Season Y runs from 1 June of Y to 31 May of Y + 1, both included.
//
// Every tool that reads the archives takes the seasons that are present in that folder,
// whatever their years, and passes over a file that is not an archive of this program,
// naming it; the archiving writes new season files whole or not at all.
#include <memory>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace SeasonArchives {

// The season a day belongs to: its year from June on, the year before until 31 May.
int saisonDe(const QDate& jour);
// First day of season Y (1 June of Y) and first day of the next one, as day numbers.
int premierJour(int annee);
int premierJourSuivant(int annee);

// The archive folder (Windows path with its closing backslash) of an archive database
// path: everything up to and including its last backslash; empty when it has none.
QString dossier(const QString& baseArchive);
// The file of season Y in a folder: folder, Y in four digits, ".mdb".
QString fichier(const QString& dossier, int annee);

struct Fichier {
    int annee = 0;
    QString chemin;  // Windows path, the file name as the folder spells it
    QString local;   // the file on this machine
};
// The season files present in a folder (Windows path), by increasing year: four digits
// followed by ".mdb", without regard to case. A folder that cannot be read gives none.
QList<Fichier> presentes(const QString& dossier);

// Why a present file is no season archive of this program, as a code the core words:
// unreadable, not a database, made by another version (`detail` its version), refused by
// the engine (`detail` the engine's words), without the archive tables. A file that is
// not a database is only read, never opened as one, so it stays as it is.
enum class Defaut { Aucun, Illisible, PasUneBase, AutreVersion, Ouverture, PasUneArchive };
struct Raison {
    Defaut defaut = Defaut::Aucun;
    QString detail;
    bool estArchive() const { return defaut == Defaut::Aucun; }
};
Raison defaut(const QString& localPath);

// The readable season archives of a folder, opened, and the files passed over by name
// with the reason.
struct Ignoree {
    QString fichier;  // "2019.mdb"
    Raison raison;
};
struct Lecture {
    QList<std::pair<Fichier, std::shared_ptr<Database>>> bases;
    QList<Ignoree> ignorees;
};
Lecture ouvre(const QString& dossier);

// Makes the empty archive of a season at `winPath` with the archive layout and the
// layout version: built beside it under a working name, then given its name, so a kill
// leaves either no file or a whole one. False with the reason, as a code the core words:
// the path lies outside the data root, its folder (`detail`) cannot be made, the folder
// takes no writing or the layout fails (`detail` the engine's words), a file of that
// name exists, the working file cannot be renamed.
enum class Echec { Aucun, HorsRacine, Dossier, Ecriture, Structure, Existe, Renommage };
struct Creation {
    Echec echec = Echec::Aucun;
    QString detail;
};
bool cree(const QString& winPath, Creation* echec);

}  // namespace SeasonArchives
