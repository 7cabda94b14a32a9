#pragma once
// What a shop database knows of itself, read for the program's windows and tasks without
// naming the engine's own bookkeeping: its tables in the order they were made, a table's
// counter, the indexes a large move builds anew, and the compaction of a file joined to a
// save. Each function is written once per engine here; callers never name the engine's
// catalogue.
#include <QList>
#include <QString>
#include <QStringList>

class Database;

namespace Catalogue {

// A table of the database, in the order the database made its tables. `duMoteur`: the
// engine's own bookkeeping (its counters, its statistics), not a table of the shop.
struct Table {
    QString nom;
    bool duMoteur = false;
};
// The tables of `db`; false with the reason in db.reason() when they cannot be read.
bool tables(Database& db, QList<Table>* out);

// The highest number `table`'s counter has given (0 before the first): the next row it
// numbers gets one more, also when the row that had it was deleted since. -1 with the
// reason in db.reason() when it cannot be read.
qint64 dernierCompteur(Database& db, const QString& table);
// Sets what `table`'s counter last gave, as a repair or a copy of the rows leaves it.
bool fixeCompteur(Database& db, const QString& table, qint64 dernier);

// An index of one of the tables, with the statements that remove it and make it again as
// it was, for a move of a season's size that builds an index once in one sort instead of
// changing it for every row.
struct Index {
    QString nom;
    QString table;
    QString premierChamp;  // the field the index is ordered by first
    QString supprime;      // the statement that removes it
    QString refait;        // the statement that makes it again
};
// The indexes of `tables` (names in any case) in the file `schema` of `connexion`'s
// connection (Database::schema()); false with the reason in connexion.reason().
bool indexes(Database& connexion, const QString& schema, const QStringList& tables, QList<Index>* out);

// The statement that compacts the file `schema` joined to a connection, so that each table
// and index lies in one piece.
QString compaction(const QString& schema);

// Closes and removes the database file `localPath` with the files the engine keeps beside it
// (its journal), so that no half of a removed file is taken for a later one's.
void effaceFichier(const QString& localPath);

}  // namespace Catalogue
