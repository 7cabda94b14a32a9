#pragma once
// A query read forward one row at a time: a report over every article or line holds the
// row in hand, not the whole result (a Recordset reads every row into memory first).
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include "data/DataError.h"
#include "data/Query.h"

class Database;

struct Lecteur {
    sqlite3_stmt* st = nullptr;
    bool ligne = false;  // a row is in hand
    bool ok = true;      // no step failed
    int code = SQLITE_OK;
    QString message;
    Lecteur() = default;
    Lecteur(const Lecteur&) = delete;
    Lecteur& operator=(const Lecteur&) = delete;
    ~Lecteur() { sqlite3_finalize(st); }
    // Prepares `q` on `db` and reads its first row; false when that fails.
    bool ouvre(Database& db, const Query& q);
    // The next row; false when the engine fails.
    bool avance();
    // A text field; a null one as "".
    QString texte(int col) const;
    double nombre(int col) const { return sqlite3_column_double(st, col); }
    bool nul(int col) const { return sqlite3_column_type(st, col) == SQLITE_NULL; }
    // Why the last step or the opening failed.
    DataError raison(const Database& db) const;
};
