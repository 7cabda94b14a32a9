#pragma once
// The SQLite engine's own handles behind a Database. Only the data layer's classes that
// speak to the engine use them, and the tests and benchmarks of the engine's own internals
// (query plans, the crash-at-every-write layer, a second connection standing for another
// workstation). Windows, reports, archiving and maintenance go through Database, Recordset
// and Lecteur, which keep to what every engine of the shop offers.
#include "data/DataError.h"

#include <QString>
#include <QVariant>

class Database;
class Query;
struct sqlite3;
struct sqlite3_stmt;

class SqliteAccess {
public:
    // The connection statements run on: the file's own, or the host's while joined.
    static sqlite3* handle(const Database& db);
    // prepare() gives a statement the caller finalizes, or nullptr with the reason in
    // db.reason(). acquire() gives a statement kept from an earlier use of the same text
    // (prepared when there is none), which the caller hands back with release(): recordsets
    // run the same few texts again and again.
    static sqlite3_stmt* prepare(const Database& db, const QString& sql);
    static sqlite3_stmt* acquire(const Database& db, const QString& sql);
    static void release(const Database& db, sqlite3_stmt* stmt);
    // Binds the values of a query (positional in order, named by name), converted by
    // Query::storageValue; false with the reason in db.reason().
    static bool bind(const Database& db, sqlite3_stmt* stmt, const Query& query);
    static void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
    // A column of the current row: null, int (qlonglong beyond 32 bits), double, QString
    // or QByteArray.
    static QVariant columnValue(sqlite3_stmt* stmt, int column);
    // The engine's last failure on a connection, by its result code.
    static DataError error(sqlite3* handle, const QString& filePath);
};

namespace JetSql {
// Registers the shop's text rules (the collation and the Like function, JetSql.h) on a
// connection.
bool install(sqlite3* handle, QString* error = nullptr);
}  // namespace JetSql
