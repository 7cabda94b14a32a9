/*
 * Each function hands its call on to the Database member or static of the same name, so the
 * engine-level classes reach the handles through one place. Only error() does work of its own: it
 * turns a connection's last failure into a DataError.
 */
#include "data/SqliteAccess.h"

#include "data/Database.h"

#include <sqlite3.h>

sqlite3* SqliteAccess::handle(const Database& db) { return db.handle(); }

sqlite3_stmt* SqliteAccess::prepare(const Database& db, const QString& sql) { return db.prepare(sql); }

sqlite3_stmt* SqliteAccess::acquire(const Database& db, const QString& sql) { return db.acquire(sql); }

void SqliteAccess::release(const Database& db, sqlite3_stmt* stmt) { db.release(stmt); }

bool SqliteAccess::bind(const Database& db, sqlite3_stmt* stmt, const Query& query) { return db.bind(stmt, query); }

void SqliteAccess::bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    Database::bindValue(stmt, index, value);
}

QVariant SqliteAccess::columnValue(sqlite3_stmt* stmt, int column) { return Database::columnValue(stmt, column); }

DataError SqliteAccess::error(sqlite3* handle, const QString& filePath)
{
    // A null handle has no engine error to read, so the failure is reported as DataCode::Closed
    // with the file's path.
    if (!handle)
        return DataError(DataCode::Closed, QStringLiteral("The database is closed"), filePath);
    return DataError::engine(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)), filePath);
}
