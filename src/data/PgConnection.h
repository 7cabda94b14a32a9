#pragma once
// A connection to the shop's database server (PostgreSQL, reached through libpq): the road
// a shop takes when its counters stand on several machines, whose SQLite files could not be
// shared safely over a network share.
//
// - Connected by a libpq connection string or URI ("host=... port=... dbname=... user=...",
//   "postgresql:///shop?host=/run/postgresql"). A password never stands in it: one is read
//   from a file of the data root that its owner alone may read, and a connection string
//   that carries one is refused. A server that is not on this machine is reached through
//   TLS (sslmode require or stricter; require when the string names none).
// - Statements are written as for the files: positional "?" and named ":name" parameters
//   (Query), each value bound, never written into the text; a value is converted as
//   Query::storageValue converts it (Yes/No -1/0, dates as date serials).
// - Transactions nest as the files' do: the outer one BEGIN ... COMMIT, each inner one a
//   savepoint. On the server a failed statement spoils the whole transaction; a statement
//   that may fail without spoiling the save runs through tryExec(), in a savepoint of its own.
// - A lost connection is reported as DataCode::ConnectionLost naming the server; the save in
//   hand is then gone (the server rolled it back) and is never reported stored. Once the
//   caller has ended its transactions, the next statement connects again.
#include "data/DataError.h"
#include "data/Query.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

struct pg_conn;

// The rows a statement gave: its columns' names and each row's values (null, int or
// qlonglong, double, QString, QByteArray), and how many rows it wrote.
struct PgRows {
    QStringList columns;
    // Where each column comes from: its table (the catalogue's oid, 0 for an expression)
    // and its number in that table.
    QList<quint32> columnTables;
    QList<int> columnNumbers;
    QList<QVariantList> rows;
    qint64 written = 0;
};

class PgConnection {
public:
    // Connects by `connection`; the password, when there is one, from `passwordFile` (the
    // data root's serverPasswordFile() when empty). Null with the reason in *error.
    static std::unique_ptr<PgConnection> connect(const QString& connection, DataError* error,
                                                 const QString& passwordFile = {});
    // The data root's file that holds the server's password.
    static QString serverPasswordFile();

    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // How the server is named to the clerk: "host:port/database" (a socket folder as host).
    QString server() const { return m_server; }
    bool isConnected() const;

    // Runs one statement; its rows in *rows when given. False with the reason in reason().
    bool exec(const Query& query, PgRows* rows = nullptr);
    bool exec(const QString& sql, const QVariantList& params = {}, PgRows* rows = nullptr);
    // As exec(), inside a savepoint of its own while a transaction is open: its failure
    // leaves the transaction as it was before it.
    bool tryExec(const Query& query, PgRows* rows = nullptr);
    // Runs a script of several statements of the program's own fixed text (a layout), with
    // no values.
    bool execScript(const QString& sql);

    bool transaction();
    bool commit();
    bool rollback();
    bool inTransaction() const { return m_depth > 0; }
    int depth() const { return m_depth; }

    DataError reason() const { return m_error; }

    // Asks the server to stop the statement in hand; from any thread, also while another
    // runs a statement on this connection. Nothing happens when none runs.
    void cancel();

    // The statement text the server receives: every "?" and ":name" outside texts, quoted
    // names and comments becomes $n, and *values the values in that order (a name used twice
    // is one value). False with the reason in *error when the values do not match the text.
    static bool serverText(const Query& query, QString* text, QVariantList* values, DataError* error);

private:
    PgConnection() = default;
    bool run(const QString& sql, const QVariantList& values, PgRows* rows, bool several = false);
    bool plain(const QString& sql);
    bool ensureConnected();
    DataError lost(const QString& engineText);

    pg_conn* m_conn = nullptr;
    struct pg_cancel* m_cancel = nullptr;  // made at connection, for cancel()
    QString m_server;
    int m_depth = 0;
    QByteArray m_status;  // the server's name of the last command run ("COMMIT", "ROLLBACK")
    bool m_lost = false;  // the connection went away: the transactions in hand are gone
    DataError m_error;
};
