/*
 * Builds and runs a throwaway PostgreSQL cluster. It picks the newest installed server programs,
 * and as root it hands the cluster's folders to nobody and runs every server program through
 * setpriv. The constructor runs initdb, rewrites pg_hba.conf and calls start(), which launches
 * postgres listening only on a socket in the folder and polls pg_isready. stop() and start() can
 * cycle the server on the same data folder. psql() and createDatabase() connect as the
 * password-free superuser through that socket. m_reason keeps the latest failure.
 */
#include "PrivatePostgres.h"

#include <QCollator>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// 20 seconds for the server and psql; runAsServerUser allows three times as long, 60 seconds, for
// initdb.
constexpr int kDelaiMs = 20000;

// The server's programs run in the C locale: their messages and the cluster's layout are
// the same on every machine.
QProcessEnvironment environnement()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    // The libpq variables are dropped, so the user's settings cannot redirect psql, pg_isready or
    // the server.
    for (const char* v : {"PGHOST", "PGPORT", "PGUSER", "PGDATABASE", "PGOPTIONS", "PGSERVICE", "PGPASSFILE", "PGDATA"})
        env.remove(QString::fromLatin1(v));
    return env;
}

// A value of a connection string, quoted as libpq reads it.
QString valeurConnexion(const QString& v)
{
    // Backslashes are escaped before quotes, so the backslash added before a quote is not doubled.
    // Example: O'Brien becomes 'O\'Brien'.
    QString q = v;
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    q.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

}  // namespace

QString PrivatePostgres::programFolder()
{
    QDir racine(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator ordre;
    ordre.setNumericMode(true);
    // A numeric collation in descending order puts "16" before "9", where a plain string order
    // would put "9" first, so the newest version is tried first.
    std::sort(versions.begin(), versions.end(), [&](const QString& a, const QString& b) { return ordre.compare(a, b) > 0; });
    for (const QString& v : versions) {
        const QString bin = racine.absoluteFilePath(v + QStringLiteral("/bin"));
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable() && QFileInfo(bin + QStringLiteral("/postgres")).isExecutable())
            return bin;
    }
    return {};
}

PrivatePostgres::PrivatePostgres()
{
    m_bin = programFolder();
    if (m_bin.isEmpty()) {
        m_reason = QStringLiteral("the PostgreSQL server programs are not installed (/usr/lib/postgresql/*/bin/initdb and "
                                  "postgres; scripts/setup.sh installs postgresql)");
        return;
    }
    if (geteuid() == 0) {
        const passwd* pw = getpwnam("nobody");
        if (!pw) {
            m_reason = QStringLiteral("the server refuses to run as root, and there is no user nobody to run it as");
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
            m_reason = QStringLiteral("the server refuses to run as root, and setpriv (util-linux) is missing to run it "
                                      "as nobody");
            return;
        }
        // From here m_uid >= 0, which makes serverCommand wrap every server program in setpriv.
        m_uid = int(pw->pw_uid);
        m_gid = int(pw->pw_gid);
    }
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_reason = QStringLiteral("no temporary folder: ") + m_dir->errorString();
        return;
    }
    const QString d = m_dir->path();
    m_data = d + QStringLiteral("/data");
    m_socket = d + QStringLiteral("/socket");
    m_log = d + QStringLiteral("/server.log");
    if (!QDir(d).mkpath(QStringLiteral("data")) || !QDir(d).mkpath(QStringLiteral("socket"))) {
        m_reason = QStringLiteral("cannot make the cluster's folders in ") + d;
        return;
    }
    if (m_uid >= 0) {
        // The temporary folder lets the server's user through; the cluster's own folders are
        // that user's, the data folder closed to anyone else as the server demands.
        bool ok = ::chmod(QFile::encodeName(d).constData(), 0711) == 0;
        for (const QString& f : {m_data, m_socket})
            ok = ok && ::chown(QFile::encodeName(f).constData(), uid_t(m_uid), gid_t(m_gid)) == 0;
        // The data folder is closed to others only after it belongs to the server's user.
        ok = ok && ::chmod(QFile::encodeName(m_data).constData(), 0700) == 0;
        if (!ok) {
            m_reason = QStringLiteral("cannot give the cluster's folders to the user nobody");
            return;
        }
    }
    QString sortie;
    // -U makes user() the superuser. Trust authentication, UTF8, the C locale and --no-sync keep
    // initdb fast and its result the same everywhere.
    if (!runAsServerUser(QStringLiteral("initdb"),
                         {QStringLiteral("-D"), m_data, QStringLiteral("-U"), user(), QStringLiteral("--auth=trust"),
                          QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
                          QStringLiteral("--no-sync")},
                         &sortie)) {
        m_reason = QStringLiteral("initdb failed: ") + sortie.trimmed();
        return;
    }
    // The superuser comes in through the socket without a password; every other role
    // gives its own, as on a shop's server.
    QFile hba(m_data + QStringLiteral("/pg_hba.conf"));
    // pg_hba.conf is read top down and the first matching line wins, so the superuser line must
    // come before the catch-all scram line.
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        hba.write("local all " + user().toUtf8() + " trust\nlocal all all scram-sha-256\n") < 0) {
        m_reason = QStringLiteral("cannot write the cluster's pg_hba.conf");
        return;
    }
    hba.close();
    // The constructor does not check start()'s result; running() and reason() report it.
    start();
}

PrivatePostgres::~PrivatePostgres() { stop(); }

QStringList PrivatePostgres::serverCommand(const QString& program, const QStringList& args) const
{
    const QString exe = m_bin + QLatin1Char('/') + program;
    // Without a server user, the command is the program's path followed by its arguments.
    if (m_uid < 0)
        return QStringList{exe} + args;
    // --clear-groups drops root's supplementary groups, so the server holds only nobody's ids.
    return QStringList{QStandardPaths::findExecutable(QStringLiteral("setpriv")), QStringLiteral("--reuid=%1").arg(m_uid),
                       QStringLiteral("--regid=%1").arg(m_gid), QStringLiteral("--clear-groups"),
                       // A test killed midway takes its server with it.
                       QStringLiteral("--pdeathsig"), QStringLiteral("INT"), QStringLiteral("--"), exe} +
           args;
}

bool PrivatePostgres::runAsServerUser(const QString& program, const QStringList& args, QString* out)
{
    // out is written on every path, so callers must pass a non-null pointer.
    const QStringList commande = serverCommand(program, args);
    QProcess p;
    p.setProcessEnvironment(environnement());
    p.setWorkingDirectory(m_dir->path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(commande.first(), commande.mid(1));
    if (!p.waitForFinished(kDelaiMs * 3)) {
        p.kill();
        p.waitForFinished(2000);
        *out = program + QStringLiteral(" did not end");
        return false;
    }
    *out = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PrivatePostgres::start()
{
    // Already running counts as success; without a folder, the constructor stopped early and there
    // is nothing to start.
    if (m_running)
        return true;
    if (!m_dir)
        return false;
    // Only the socket in the test's folder; the test's data need not survive a power cut.
    const QStringList commande = serverCommand(
        QStringLiteral("postgres"),
        {QStringLiteral("-D"), m_data, QStringLiteral("-k"), m_socket, QStringLiteral("-p"), QString::number(kPort),
         QStringLiteral("-c"), QStringLiteral("listen_addresses="), QStringLiteral("-c"), QStringLiteral("fsync=off"),
         QStringLiteral("-c"), QStringLiteral("full_page_writes=off"), QStringLiteral("-c"),
         QStringLiteral("shared_buffers=16MB")});
    // -k puts the socket in the test's folder, and an empty listen_addresses opens no TCP port, so
    // kPort only names the socket file.
    m_postgres.setProcessEnvironment(environnement());
    m_postgres.setWorkingDirectory(m_dir->path());
    m_postgres.setProcessChannelMode(QProcess::MergedChannels);
    // The server's log goes to a file: a pipe nobody reads would stop it once full.
    m_postgres.setStandardOutputFile(m_log, QIODevice::Append);
    m_postgres.start(commande.first(), commande.mid(1));
    if (!m_postgres.waitForStarted(5000)) {
        m_reason = QStringLiteral("postgres does not start: ") + m_postgres.errorString();
        return false;
    }
    QDeadlineTimer fin(kDelaiMs);
    // Polls pg_isready every 50 ms and gives up at once if postgres exits.
    while (!fin.hasExpired() && m_postgres.state() == QProcess::Running) {
        QProcess pret;
        pret.setProcessEnvironment(environnement());
        pret.start(m_bin + QStringLiteral("/pg_isready"),
                   {QStringLiteral("-q"), QStringLiteral("-h"), m_socket, QStringLiteral("-p"), QString::number(kPort),
                    QStringLiteral("-U"), user(), QStringLiteral("-d"), QStringLiteral("postgres")});
        if (pret.waitForFinished(5000) && pret.exitStatus() == QProcess::NormalExit && pret.exitCode() == 0) {
            m_running = true;
            m_reason.clear();
            return true;
        }
        QThread::msleep(50);
    }
    QFile log(m_log);
    log.open(QIODevice::ReadOnly);
    m_reason = QStringLiteral("postgres did not come up: ") + QString::fromLocal8Bit(log.readAll()).trimmed();
    // A server that started but never answered is shut down before returning.
    stop();
    return false;
}

bool PrivatePostgres::stop()
{
    // Cleared first, so running() is false even when the shutdown fails.
    m_running = false;
    if (m_postgres.state() == QProcess::NotRunning)
        return true;
    // A fast shutdown: the sessions are ended and the server stops at once. setpriv has
    // become the server itself, so the signal reaches it.
    ::kill(pid_t(m_postgres.processId()), SIGINT);
    if (m_postgres.waitForFinished(kDelaiMs))
        return true;
    m_postgres.kill();
    m_postgres.waitForFinished(5000);
    return false;
}

QString PrivatePostgres::connection(const QString& database) const
{
    // Example: connection("shop") gives host='<folder>/socket' port=5432 user='velmora'
    // dbname='shop'.
    return QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
        .arg(valeurConnexion(m_socket))
        .arg(kPort)
        .arg(valeurConnexion(user()), valeurConnexion(database));
}

bool PrivatePostgres::psql(const QString& database, const QString& sql, QString* out)
{
    QProcess p;
    p.setProcessEnvironment(environnement());
    // -X skips any psqlrc, -A and -t print bare unaligned rows, and ON_ERROR_STOP=1 turns a failed
    // statement into a nonzero exit.
    p.start(m_bin + QStringLiteral("/psql"),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), m_socket, QStringLiteral("-p"), QString::number(kPort),
             QStringLiteral("-U"), user(), QStringLiteral("-d"), database, QStringLiteral("-c"), sql});
    if (!p.waitForFinished(kDelaiMs)) {
        p.kill();
        p.waitForFinished(2000);
        m_reason = QStringLiteral("psql did not end");
        return false;
    }
    // The output is handed back even when psql fails; the error goes to m_reason.
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (out)
        *out = sortie;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_reason = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

bool PrivatePostgres::createDatabase(const QString& name)
{
    QString nom = name;
    // Doubling double quotes keeps the name a single quoted identifier: a"b becomes "a""b".
    nom.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE \"%1\"").arg(nom));
}
