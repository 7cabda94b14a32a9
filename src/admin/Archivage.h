#pragma once
// The season archiving: finished, fully paid rentals leave the live database for the
// archive database of their season (first day from 1 June of Y to 31 May of Y + 1), after
// their lines have been added to the rental counters of their articles. The run goes
// from the season of the oldest live contract up to today's season.
//
// A season moves in one commit across the live database and the season file (the season
// file attached to the live database's connection, rollback journals tied by the engine's
// multi-file commit): the copies, the article counters and the deletions reach both
// files together or not at all, so no reader ever finds a contract in both files and a
// run stopped anywhere leaves the season as it was. Both files stay locked for writing
// from the choice of the contracts to the commit, so what is deleted is what was copied.
// A run that finds a contract already in the archive with the same key and lines (left
// by an interrupted run of an earlier version) completes its move without copying or
// counting it twice.
//
// On the shop's database server the season is a schema of the shop's database: the move,
// and the making of a new season's schema, are one transaction of the server, so the same
// holds there.
#include <functional>

#include <QString>
#include <QStringList>

class Database;
class FenetrePrincipale;

namespace Archivage {

constexpr int kDecalageCle = 30000;  // archived contract key = live key + 30000

// The archive folder of an archive path (the folder of that file, with its backslash).
QString prefixeArchive(const QString& baseArchive);
// The file of season Y: prefix, Y in four digits, ".mdb".
QString fichierSaison(const QString& prefixe, int annee);

struct ResultatSaison {
    QString erreur;              // why the season failed: nothing of it moved
    bool autrePoste = false;     // another workstation archives this season now (erreur says who)
    bool annule = false;         // stopped by the user: nothing of it moved
    qint64 lignesComptees = 0;   // lines added to the article counters
    qint64 contrats = 0;         // contracts moved
    qint64 lignes = 0;           // lines moved
    qint64 dejaCopies = 0;       // contracts an interrupted run had already copied
    QStringList liste;           // "Nom, Prenom du dd.mm.yyyy au dd.mm.yyyy", when asked
};

// How far a season's move is: the contracts moved of those that leave, and whether the
// moving is done (the archive's indexes, the counters and the sums follow).
struct Avancement {
    qint64 deplaces = 0;
    qint64 total = 0;
    bool finition = false;
    // Told from inside a statement of the live connection: the window may repaint itself
    // but must run nothing else (no other window's reading) until the statement ends.
    bool pendantRequete = false;
};

// Moves season `annee` of the live database into `fichierArchive` (Windows path), which
// is created with the archive layout when it is missing and the season has contracts to
// move. demandeListe is asked, with the number of counted lines, before anything
// changes; true fills the result's list. `avance` is told how far the move is at least
// every half second while the season moves; false from it stops the move, which then
// leaves both files as they were (annule).
ResultatSaison archiveSaison(Database& live, const QString& fichierArchive, int annee, bool avecRezudaz,
                             const std::function<bool(qint64 lignesComptees)>& demandeListe = {},
                             const std::function<bool(const Avancement&)>& avance = {});

// The run of the main window (both start paths end here).
void ArchivageZaririons(FenetrePrincipale& menu);
// The button: asks first, then prints on the normal printer.
void Command3D10_Click(FenetrePrincipale& menu);
// The menu item: no question, the current printer.
void MNUARCHIVAGE_Click(FenetrePrincipale& menu);

}  // namespace Archivage
