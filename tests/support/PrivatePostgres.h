#pragma once
// A database server of the test's own: a PostgreSQL cluster made by initdb in a temporary
// folder and run by the server's own program, reached only through a socket in that
// folder (no network port). The machine's own clusters are never touched, and the server
// goes with the object. The server refuses to run as root, and CI runs as root: there the
// cluster belongs to an unprivileged user (nobody), its programs started as that user.
// Where the server's programs are not installed or cannot start, reason() says why and
// the test skips.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class PrivatePostgres {
public:
    PrivatePostgres();
    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    bool running() const { return m_running; }
    QString reason() const { return m_reason; }
    QString socketFolder() const { return m_socket; }
    int port() const { return kPort; }
    // The cluster's superuser, whom the socket lets in without a password; every other role
    // gives its password.
    static QString user() { return QStringLiteral("velmora"); }

    // A connection string to one of the cluster's databases ("postgres" is always there).
    QString connection(const QString& database = QStringLiteral("postgres")) const;
    // Makes an empty database; false with the reason in reason().
    bool createDatabase(const QString& name);
    // Runs SQL through psql on a database, its output (unaligned, tuples only) in *out;
    // false with psql's words in reason().
    bool psql(const QString& database, const QString& sql, QString* out = nullptr);

    // Stops the server (fast: its sessions end, as when a server goes away) and starts it
    // again on the same folder.
    bool stop();
    bool start();

    // The folder of the server's programs (/usr/lib/postgresql/<n>/bin), or empty.
    static QString programFolder();

private:
    static constexpr int kPort = 5432;  // the socket's name only: nothing listens on the network
    bool runAsServerUser(const QString& program, const QStringList& args, QString* out);
    QStringList serverCommand(const QString& program, const QStringList& args) const;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
    QString m_data;
    QString m_socket;
    QString m_log;
    QProcess m_postgres;
    bool m_running = false;
    QString m_reason;
    // The unprivileged user the server runs as when the test runs as root (-1: the test's own).
    int m_uid = -1;
    int m_gid = -1;
};
