#pragma once
// The per-article sums of a season archive's lines (table DetaiLocSommes, AdminTables.h).
// The size reports read every line of the archive otherwise; a shop ten times larger waits
// seconds for that. The sums stay exact without anyone having to remember them: the
// archiving run, the one writer of a season file's lines, fills them again in the same
// commit, and triggers of the file (on the server, of the season's schema) move an article's
// sums at any other change of DetaiLoc's article, days or amount. Empty sums are never read:
// the reports then sum the lines themselves.
#include "data/Query.h"

#include <optional>
#include <vector>

class Database;
struct Lecteur;

namespace ArchiveSommes {

// Adds the triggers that keep the sums to a file holding DetaiLoc and DetaiLocSommes (in
// place of an earlier layout's).
bool installe(Database& db, QString* error = nullptr);

// Empties the sums before many lines are written: the triggers then leave them alone, and
// complete() fills them once after.
bool vide(Database& db, QString* error = nullptr);

// Fills the sums from the lines when they are empty (after the lines changed); leaves them
// as they are otherwise, and a file without them (not yet brought up) as it is. Works on the
// file's own connection or joined to another's save.
bool complete(Database& db, QString* error = nullptr);

// True for a season archive file: contracts and lines and nothing of the live database.
bool estArchive(Database& db);

// The days and amounts of each article over all the file's lines: (Article, NbreJours,
// Montant), one row per article as the engine compares their numbers (without regard to
// case), in the order of the numbers. Read from the sums when they hold the file's lines,
// else summed from the lines.
Query parArticle(Database& db);

struct Sommes {
    double jours = 0;
    double montant = 0;
};

// True when the file's sums hold its lines (a file of no line has none either).
bool tenues(Database& db);

// The amount of each of `numeros` (article numbers; "" also takes the lines without
// article) over the lines from day `debut` to day `fin`, both in (a line without day is
// outside): the file's sums less the lines outside the period, which are read through the
// lines' day index. A number matches without regard to case. Nothing when the sums do not
// hold the lines, when more than `limite` lines lie outside the period (the lines of the
// period then cost less to sum) or when the engine fails: the caller then sums the lines.
std::optional<std::vector<double>> montantsDePeriode(Database& db, const QStringList& numeros, double debut,
                                                    double fin, qsizetype limite);

// The sums of each of `numeros` (article numbers in the engine's order, as an index on them
// gives them; a null number first, as "") from `lignes`, a reading of parArticle() at its
// first row: both are walked once, side by side, and a number matches the article of the
// lines without regard to case (a null article as ""). An unknown number sums to 0. The
// sums are whole only while `lignes.ok` holds after the walk.
std::vector<Sommes> aligne(Lecteur& lignes, const QStringList& numeros);

// The sums of articles known by their record key: `articles` gives (number, key) in the
// order of the numbers, `lignes` is a reading of parArticle() at its first row; each is
// read a row at a time, and the sums are whole only while both readings are ok after.
// `autre`, when not empty, is one more number whose sums are wanted (autre()).
class SommesParCle {
public:
    SommesParCle(Lecteur& articles, Lecteur& lignes, const QString& autre = {});
    // The sums of the article of key `cle`, 0 for an article not read.
    Sommes de(qint64 cle) const;
    Sommes autre() const { return m_autre; }

private:
    std::vector<std::pair<qint64, Sommes>> m_parCle;  // in the order of the keys
    Sommes m_autre;
};

}  // namespace ArchiveSommes
