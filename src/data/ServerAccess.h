#pragma once
// The server's road behind a Database, for the data layer's classes that read and write
// records (Recordset, Lecteur, StoredState, Schema): statements run on the database's
// schema through the shop's one server connection, their rows read whole (PgRows).
#include "data/DataError.h"
#include "data/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Database;
class Query;
struct PgRows;

class ServerAccess {
public:
    // Runs a statement written for the files (translated for the server first); false with
    // the reason in db.reason().
    static bool run(const Database& db, const Query& query, PgRows* rows = nullptr);
    // Runs a statement written in the server's own dialect (the catalogue, the layout).
    static bool runNative(const Database& db, const Query& query, PgRows* rows = nullptr);
    // Runs several statements of the server's own dialect with no values (a table's layout).
    static bool runScript(const Database& db, const QString& sql);
    // As run(), in a savepoint of its own while a save is open: its failure leaves the save
    // as it was.
    static bool tryRun(const Database& db, const Query& query, PgRows* rows = nullptr);

    // The table a result column comes from (by the catalogue's numbers PgRows gives) and
    // the column's name there, both as the table's layout spells them; false for an
    // expression.
    static bool origin(const Database& db, quint32 table, int column, QString* tableName, QString* columnName);

    // A name as the statement's text spells it (the server gives result columns in lower
    // case): the first word of `sql` equal to it without regard to case, else `name`.
    static QString spelling(const QString& sql, const QString& name);

    // Whether the shop's text rule (the collation `jet`) stands in the server's database.
    static bool hasJetCollation(const Database& db);

    // Statements of the server's own dialect on the shop's database as a whole, outside any
    // file's schema (its schemas, a mark of its own), on the one connection every database
    // shares; false with the reason in *error.
    static bool runShop(const Query& query, PgRows* rows, DataError* error);
    // A transaction of the one connection around work on several databases that are opened
    // and made inside it (the copy of a shop's files to the server): what they write, their
    // schemas included, is stored all together at commitShop() or not at all. A killed
    // program's transaction is rolled back by the server.
    static bool beginShop(DataError* error);
    static bool commitShop(DataError* error);
    static void rollbackShop();
    // The names of the schemas of the shop's database that may stand for files (all but the
    // server's own and `public`); false with the reason in *error.
    static bool schemas(QStringList* names, DataError* error);
    // Makes the database of `localPath` and lays it out with `layout` as one transaction (a
    // step of the save in hand, when one is open): the schema stays only when `layout` and the
    // commit go through, so a kill leaves it whole or not at all. A schema there already is
    // refused (DataCode::Duplicate), so is the files' road (Misuse).
    static std::shared_ptr<Database> createWhole(const QString& localPath, const QString& displayPath,
                                                 const std::function<bool(Database&, DataError*)>& layout,
                                                 DataError* error);
};
