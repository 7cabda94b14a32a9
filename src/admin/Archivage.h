#pragma once
// The season archiving: finished, fully paid rentals leave the live database for the
// archive database of their season (first day from 1 June of Y to 30 May of Y + 1), after
// their lines have been added to the rental counters of their articles.
//
// Each season moves in one transaction on the live database with the season file attached:
// counters, archived rows and deletions land together or not at all, and the rows are
// copied in bulk, so a season of half a million lines takes seconds, not minutes.
#include <functional>

#include <QString>
#include <QStringList>

class Database;
class MENU1;

namespace Archivage {

constexpr int kPremiereSaison = 1997;
constexpr int kDerniereSaison = 2020;
constexpr int kDecalageCle = 30000;  // archived contract key = live key + 30000

// The archive prefix of an archive path: up to and including the character after the first
// "chive" (exact case); empty when the path holds no "chive" or nothing follows it.
QString prefixeArchive(const QString& baseArchive);
// The file of season Y: prefix, Y in four digits, ".mdb".
QString fichierSaison(const QString& prefixe, int annee);

struct ResultatSaison {
    bool fichierManquant = false;  // no usable archive database: the season stays live
    QString erreur;                // a database error: the season was rolled back whole
    int lignesComptees = 0;        // lines added to the article counters
    int contrats = 0;              // contracts moved
    int lignes = 0;                // lines moved
    QStringList liste;             // "Nom, Prenom du dd.mm.yyyy au dd.mm.yyyy", when asked
};

// Moves season `annee` of the live database into `fichierArchive` (Windows path).
// demandeListe is asked, with the number of counted lines, before anything changes; true
// fills the result's list. A missing or unusable archive file changes nothing.
ResultatSaison archiveSaison(Database& live, const QString& fichierArchive, int annee, bool avecRezudaz,
                             const std::function<bool(int lignesComptees)>& demandeListe = {});

// The run of the main window (both start paths end here).
void ArchivageZaririons(MENU1& menu);
// The button: asks first, then prints on the normal printer.
void Command3D10_Click(MENU1& menu);
// The menu item: no question, the current printer.
void MNUARCHIVAGE_Click(MENU1& menu);

}  // namespace Archivage
