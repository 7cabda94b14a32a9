#pragma once
// One SQLite file per database path of the settings. The same file is always the same
// connection: open() hands out the cached one until close() releases it. Each connection
// has the shop engine's text rules registered (the JET collation and the JETLIKE
// function, see JetSql.h), runs with a rollback journal (so that a save across several
// files commits them all or none, see JointSave) and synchronous=FULL (a sale the clerk
// was told about survives a power cut), foreign keys on, and carries the layout version
// in PRAGMA user_version: a file stamped by a later version, an empty file and a file
// that is not one of the shop's databases are refused, never changed behind the user's back;
// a file of an earlier version gets the indexes added since (Schema::upgrade) at its first opening.
#include "data/DataError.h"
#include "data/Schema.h"

#include <functional>
#include <memory>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class PgConnection;
class Query;
class ServerAccess;
class SqliteAccess;
struct PgRows;
struct sqlite3;
struct sqlite3_stmt;

class Database : public std::enable_shared_from_this<Database> {
    struct Private {};

public:
    // Opens an existing database by its Windows path ("c:\userdat\magasin.mdb"), mapped
    // under the data root. Fails when the file is missing, leaves the root, cannot be
    // opened or was made by another version of the program.
    // The reason goes to *error as a code the core words; the QString forms give the
    // developer's description only (tools and tests).
    // The engine every database of the shop opens on: its files under the data root (the
    // default, an empty connection), or the shop's database on the server a libpq
    // connection string names (PgConnection.h). There each file is a schema of that
    // database, named from the file's path under the data root, and every database shares
    // one connection, so that a save across several kinds is one transaction. A change
    // closes every database open.
    static void setServer(const QString& connection);
    static QString server();
    // The server as the clerk is told of it ("host:port/database"), once connected; else
    // the connection string.
    static QString serverShown();
    // Whether the server answers (a connection made); the reason when it does not, naming it.
    static DataError reachServer();
    // True when the database of `localPath` is there: the file, or on the server its schema.
    static bool stored(const QString& localPath);
    // The name of the server's schema that stands for a file (its path under the data root).
    static QString serverSchema(const QString& localPath);

    static std::shared_ptr<Database> open(const QString& winPath, DataError* error);
    static std::shared_ptr<Database> openLocal(const QString& localPath, DataError* error);
    static std::shared_ptr<Database> open(const QString& winPath, QString* error = nullptr);
    static std::shared_ptr<Database> openLocal(const QString& localPath, QString* error = nullptr);
    // Who is told how far the bringing up of a file of an earlier layout is, at its opening:
    // the file as shown, then each step as Schema::upgrade tells it, and in between, about
    // four times a second, the step in hand again with `pendantRequete` (the work is then
    // running on a thread of its own: the window may repaint but nothing may read the file).
    // Always told on the thread that opens the file. The program's start shows it in a
    // window; without one the file is brought up without a word (tools and tests).
    using AvanceMiseAJour = std::function<void(const QString& fichier, const QString& etape, int fait, int total,
                                               bool pendantRequete)>;
    static void setAvanceMiseAJour(AvanceMiseAJour avance);
    // As open(), but makes an empty database (and its folder) when the file is missing;
    // for setting up a fresh data root and for writing a new season archive.
    static std::shared_ptr<Database> create(const QString& winPath, DataError* error);
    static std::shared_ptr<Database> createLocal(const QString& localPath, DataError* error);
    static std::shared_ptr<Database> create(const QString& winPath, QString* error = nullptr);
    static std::shared_ptr<Database> createLocal(const QString& localPath, QString* error = nullptr);
    // Opens a database file of the data root on the files' engine whatever engine the shop's
    // databases are on, for reading only and outside the shared connections (close() and
    // setServer() leave it alone; it closes when the last holder lets it go): the copy of a
    // shop's files to its server reads them with it. The file must be of this layout; one
    // with an unfinished save of a power cut is refused (an ordinary opening recovers it).
    static std::shared_ptr<Database> openFileForReading(const QString& localPath, DataError* error);

    // Releases the connection of one file, or of all (before a file is compacted, copied
    // or deleted). Databases still held elsewhere report themselves closed afterwards.
    static void close(const QString& winPath);
    static void closeLocal(const QString& localPath);
    static void closeAll();

    Database(Private, const QString& localPath, const QString& displayPath);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return m_path; }   // local file
    QString displayPath() const { return m_displayPath; }
    bool isOpen() const { return m_handle != nullptr || m_onServer; }
    // True when the database is a schema of the shop's server rather than a file.
    bool onServer() const { return m_onServer; }
    // The Qt connection of the file itself (also while joined to another's save).
    QSqlDatabase sql() const;

    // Transactions; nested ones are savepoints inside the outer one. Prefer Transaction.
    bool transaction();
    bool commit();
    bool rollback();
    bool inTransaction() const;
    // True while the file takes part in a JointSave of another database's connection.
    bool isJoined() const { return m_host != nullptr; }
    // The name its tables go by on the connection statements run on: "main", or the name
    // it is attached under while joined (for statements that name tables of both files);
    // on the server, its schema.
    QString schema() const { return m_onServer ? m_schema : m_host ? m_schema : QStringLiteral("main"); }

    bool exists(const QString& table) const;
    QStringList tableNames() const;
    // The fields of a table as its file declares them (types of Schema::columnSql),
    // in their stored order; empty for an unknown table.
    QList<FieldDef> fields(const QString& table) const;

    int version() const;
    bool setVersion(int version);

    // Runs one statement of code text with bound values (schema work, maintenance).
    bool exec(const QString& sql, const QVariantList& params = {});
    // Writes a compacted copy of the database to `localPath`: on the files a database file
    // (which must not exist yet), on the server the schema as a plain SQL file that psql
    // restores into the shop's database (the schema, its layout version, tables, rows and
    // counters, as of one moment), which replaces a file there whole or not at all.
    bool compactInto(const QString& localPath);
    // Compacts the file in place with the engine's VACUUM: a transaction like any other,
    // so another workstation with the file open keeps working on the compacted file.
    bool compact();
    // Replaces the whole content of this database by that of `source`, as one transaction:
    // on the files page by page through the engine's backup; on the server its schema laid
    // out again as the source's tables are, with their rows, counters (never giving a number
    // already used) and layout version, while no save writes into the source.
    bool copyFrom(Database& source);
    // Where the database lies as the clerk is told: the file, or the server and its schema.
    QString where() const;
    // PRAGMA integrity_check: "ok", or what it found (on the server: whether its catalogue
    // answers for the schema).
    QString integrity() const;
    // Asks the engine to stop the statement in hand: from another thread while this one
    // runs a long statement (TravailEnFond.h).
    void interrupt() const;

    // The last failure: its developer's description, and the reason as a code.
    QString lastError() const { return m_error.text; }
    DataError reason() const { return m_error; }
    void setLastError(const DataError& error) const { m_error = error; }

    // The layout version a database file carries, read without changing it or bringing it
    // up (-1 when the engine cannot read it). With `writable`, the engine's first reading
    // rolls back what a save cut short by a power cut left in the file, as every opening does.
    static int fileVersion(const QString& localPath, bool writable = false);

private:
    friend class JointSave;
    friend class SqliteAccess;  // the engine's own handles, for the data layer (SqliteAccess.h)
    friend class ServerAccess;  // the server's road, for the data layer (ServerAccess.h)
    sqlite3* handle() const;
    sqlite3_stmt* prepare(const QString& sql) const;
    sqlite3_stmt* acquire(const QString& sql) const;
    void release(sqlite3_stmt* stmt) const;
    bool bind(sqlite3_stmt* stmt, const Query& query) const;
    static void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);
    static QVariant columnValue(sqlite3_stmt* stmt, int column);
    static std::shared_ptr<Database> openImpl(const QString& localPath, const QString& displayPath,
                                              bool create, DataError* error);
    bool connect(bool made, DataError* error);
    // Why a database of layout `version` is not opened: one of a later program, or one that
    // holds tables but no layout (a fresh one just `made` has none yet); null when it opens.
    DataError layoutRefusal(int version, bool made) const;
    static AvanceMiseAJour& avanceMiseAJour();
    void bringUp();
    void disconnect();
    bool execPlain(const QString& sql);
    // A statement of this file's code text as the host connection must read it: its
    // tables named in the attached schema.
    QString joinedSql(const QString& sql) const;
    // "PRAGMA name" for this file's schema on the connection statements run on.
    QString pragma(const QString& name) const;
    // The first value a statement gives, as text ("" when none).
    QString pragmaText(const QString& sql) const;
    void dropStatements(const QString& containing);

    // The server's road.
    bool connectServer(bool create, DataError* error);
    // Runs a statement of the program's text (translated for the server) or of the server's
    // own text (the catalogue), on this database's schema; its rows in *rows when given.
    bool serverRun(const Query& query, PgRows* rows, bool native = false) const;
    PgConnection* serverConnection() const;
    bool serverTransaction();
    bool serverCommit();
    bool serverRollback();
    QList<FieldDef> serverFields(const QString& table) const;
    QStringList serverTableNames() const;
    int serverVersion() const;
    bool serverCopyFrom(Database& source);
    bool serverDump(const QString& localPath);
    static void serverCancel();
    static bool serverInTransaction();
    static void serverDrop();  // the connection goes (closeAll); the next statement connects again

    QString m_path;
    QString m_displayPath;
    QString m_connection;
    sqlite3* m_handle = nullptr;
    int m_depth = 0;
    mutable DataError m_error;
    mutable QHash<QString, QList<FieldDef>> m_fieldCache;
    mutable QHash<QString, sqlite3_stmt*> m_statements;
    Database* m_host = nullptr;  // while joined to the save of another connection
    QString m_schema;            // the name this file is attached under there; on the server, its schema
    bool m_onServer = false;
    bool m_readOnly = false;  // opened by openFileForReading()
};

// One save that writes several database files, committed all or none. The other files
// are attached to the host's connection for the save: their Database objects (and every
// Recordset on them) then run on that connection, their transactions become savepoints
// of the host's, and the host's COMMIT writes all files through SQLite's multi-file
// commit (rollback journals tied by a super-journal): a kill at any write leaves every
// file before or after the save, never one without the other. Make it before the
// save's Transaction objects, so that it ends after them.
class JointSave {
public:
    JointSave(Database& host, const QList<Database*>& others);
    ~JointSave();
    JointSave(const JointSave&) = delete;
    JointSave& operator=(const JointSave&) = delete;

    bool isActive() const { return m_active; }
    QString lastError() const { return m_error.text; }
    DataError reason() const { return m_error; }

private:
    void end();

    Database& m_host;
    QList<std::shared_ptr<Database>> m_joined;  // kept alive until detached
    bool m_active = false;
    DataError m_error;
};

// Guard of a save that writes several records: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    bool rollback();

private:
    Database& m_db;
    bool m_active = false;
};
