#include "data/Database.h"
#include "data/SqliteAccess.h"

#include "data/DamagedFiles.h"
#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/PgConnection.h"
#include "data/Query.h"
#include "data/TravailEnFond.h"
#include "platform/RegularFile.h"
#include "platform/WinPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <mutex>

namespace {
// A connection's page cache (in KiB) and memory map, chosen on a shop ten times a large one
// by what a program just started meets: a list's first screen or a report reads thousands
// of pages once. Each page read through a memory map costs a page fault on its first touch,
// and each page a large cache keeps costs memory the process has never touched before; a
// cache of the engine's usual size reuses its pages and reads the others from the system's
// file cache. Measured in fresh processes against a 64 MB cache with a map, the day list's
// first screen took 62 ms instead of 109 ms and the season's cash result 507 ms instead of
// 690 ms, with no list or report slower. A program open all day gains nothing from a larger
// cache, a map or sorts kept in memory either: between two runs of a report the others read
// far more than any cache holds, so each report reads its pages again from the system's file
// cache. Measured both ways (each report fresh, and again after every other report in the
// same process), every report stayed under 1 s with these settings, the ski sizes over a
// season slowest (868 ms fresh, 646 ms all day), where a 64 MB cache took 1,234 and 602 ms
// and a map 1,353 and 825 ms.
constexpr int kCachePageKb = 2000;
constexpr qint64 kMemoryMapBytes = 0;
}  // namespace

namespace {

using Cache = QHash<QString, std::shared_ptr<Database>>;

// Never destroyed: the connections are closed by the post routine below while Qt's SQL
// layer is still alive.
Cache& cache()
{
    static Cache* c = new Cache;
    return *c;
}

// The database the cache holds open under `key`, or null: one closed since goes.
std::shared_ptr<Database> ouverteEnCache(const QString& key)
{
    Cache& c = cache();
    const auto it = c.find(key);
    if (it == c.end())
        return nullptr;
    if ((*it)->isOpen())
        return *it;
    c.erase(it);
    return nullptr;
}

void closeAllAtExit() { Database::closeAll(); }

QString cacheKey(const QString& localPath)
{
    const QFileInfo fi(localPath);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

struct Stmt {
    sqlite3_stmt* p = nullptr;
    ~Stmt() { sqlite3_finalize(p); }
};

FieldType typeFromDecl(const QString& declared, bool primaryKey, int* size)
{
    const QString d = declared.trimmed().toUpper();
    *size = 0;
    static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    if (d.startsWith(QLatin1String("TEXT"))) {
        const auto m = width.match(d);
        *size = m.hasMatch() ? m.captured(1).toInt() : 255;
        return FieldType::Text;
    }
    if (d.startsWith(QLatin1String("MEMO")))
        return FieldType::Memo;
    if (d.startsWith(QLatin1String("BYTE")))
        return FieldType::Byte;
    if (d.startsWith(QLatin1String("SMALLINT")))
        return FieldType::Integer;
    if (d.startsWith(QLatin1String("LONG")))
        return FieldType::Long;
    if (d.startsWith(QLatin1String("SINGLE")))
        return FieldType::Single;
    if (d.startsWith(QLatin1String("CURRENCY")))
        return FieldType::Currency;
    if (d.startsWith(QLatin1String("YESNO")))
        return FieldType::YesNo;
    if (d.startsWith(QLatin1String("DATETIME")))
        return FieldType::DateTime;
    if (d == QLatin1String("INTEGER"))
        return primaryKey ? FieldType::Counter : FieldType::Long;
    // Files not written by Schema: by SQLite's own affinity rules.
    if (d.contains(QLatin1String("INT")))
        return FieldType::Long;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")))
        return FieldType::Double;
    return FieldType::Memo;
}

QVariant defaultFromSql(const QString& text)
{
    if (text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {};
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        return text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (ok)
        return n;
    const double d = text.toDouble(&ok);
    if (ok)
        return d;
    return text;
}

}  // namespace

Database::Database(Private, const QString& localPath, const QString& displayPath)
    : m_path(localPath), m_displayPath(displayPath)
{
}

Database::~Database() { disconnect(); }

namespace {
// The developer's description for a caller that asks for text only.
std::shared_ptr<Database> described(std::shared_ptr<Database> db, const DataError& why, QString* error)
{
    if (error)
        *error = why.text;
    return db;
}
}  // namespace

std::shared_ptr<Database> Database::open(const QString& winPath, DataError* error)
{
    return openImpl(WinPath::toLocal(winPath), winPath, false, error);
}

std::shared_ptr<Database> Database::openLocal(const QString& localPath, DataError* error)
{
    return openImpl(localPath, localPath, false, error);
}

std::shared_ptr<Database> Database::create(const QString& winPath, DataError* error)
{
    return openImpl(WinPath::toLocal(winPath), winPath, true, error);
}

std::shared_ptr<Database> Database::createLocal(const QString& localPath, DataError* error)
{
    return openImpl(localPath, localPath, true, error);
}

std::shared_ptr<Database> Database::open(const QString& winPath, QString* error)
{
    DataError why;
    auto db = open(winPath, &why);
    return described(db, why, error);
}

std::shared_ptr<Database> Database::openLocal(const QString& localPath, QString* error)
{
    DataError why;
    auto db = openLocal(localPath, &why);
    return described(db, why, error);
}

std::shared_ptr<Database> Database::create(const QString& winPath, QString* error)
{
    DataError why;
    auto db = create(winPath, &why);
    return described(db, why, error);
}

std::shared_ptr<Database> Database::createLocal(const QString& localPath, QString* error)
{
    DataError why;
    auto db = createLocal(localPath, &why);
    return described(db, why, error);
}

DataError Database::layoutRefusal(int version, bool made) const
{
    if (version > Schema::kVersion)
        return DataError(DataCode::OtherVersion,
                         QStringLiteral("%1 was made by another version of the program (version %2); expected %3")
                             .arg(m_displayPath)
                             .arg(version)
                             .arg(Schema::kVersion),
                         m_path, QStringLiteral("%1;%2").arg(version).arg(Schema::kVersion));
    if (version == 0 && !made && !tableNames().isEmpty())
        return DataError(DataCode::NotADatabase, QStringLiteral("%1 holds tables but no layout version").arg(m_displayPath),
                         m_path);
    return {};
}

std::shared_ptr<Database> Database::openImpl(const QString& localPath, const QString& displayPath,
                                             bool create, DataError* error)
{
    auto fail = [&](const DataError& why) -> std::shared_ptr<Database> {
        if (error)
            *error = why;
        return nullptr;
    };
    auto opened = [&](std::shared_ptr<Database> db) {
        if (error)
            *error = {};
        return db;
    };
    if (localPath.isEmpty())
        return fail(DataError(DataCode::OutsideRoot,
                              QStringLiteral("The database path \"%1\" lies outside the data folder").arg(displayPath),
                              displayPath));
    if (!server().isEmpty()) {
        // One schema per file, whatever the case its path is written in.
        const QString key = serverSchema(localPath);
        if (auto open = ouverteEnCache(key))
            return opened(open);
        auto db = std::make_shared<Database>(Private{}, QDir::cleanPath(QFileInfo(localPath).absoluteFilePath()), displayPath);
        DataError why;
        if (!db->connectServer(create, &why))
            return fail(why);
        cache().insert(key, db);
        return opened(db);
    }
    const QFileInfo given(localPath);
    bool made = false;
    if (!given.exists()) {
        if (!create)
            return fail(DataError(DataCode::NotFound, QStringLiteral("Database file \"%1\" not found").arg(displayPath),
                                  localPath));
        // An empty file is an empty database to SQLite; making it first gives the file
        // its final name for the cache below.
        QFile file(localPath);
        if (!QDir().mkpath(given.absolutePath()) || !file.open(QIODevice::WriteOnly))
            return fail(DataError(DataCode::CannotCreate, QStringLiteral("Cannot make \"%1\"").arg(displayPath),
                                  localPath));
        made = true;
    } else if (!given.isFile() && !given.isDir()) {
        return fail(DataError(DataCode::NotRegularFile, QStringLiteral("\"%1\" is no regular file").arg(displayPath),
                              localPath));
    } else if (!given.isFile()) {
        return fail(DataError(DataCode::NotADatabase, QStringLiteral("\"%1\" is not a database file").arg(displayPath),
                              localPath));
    }
    // The engine reads a journal it finds before anything else: a FIFO or a device in its
    // place would hold the opening for ever.
    if (const QString journal = RegularFile::oddOfDatabase(localPath); !journal.isEmpty())
        return fail(DataError(DataCode::NotRegularFile, QStringLiteral("\"%1\" is no regular file").arg(journal), journal));
    const QString key = cacheKey(localPath);
    if (auto open = ouverteEnCache(key))
        return opened(open);
    if (!made) {
        // Looked at before the engine touches it: an empty file would be taken for an
        // empty database and given a header, another program's file would be damaged.
        QFile file(localPath);
        if (given.size() == 0)
            return fail(DataError(DataCode::EmptyFile, QStringLiteral("\"%1\" is an empty file").arg(displayPath),
                                  localPath));
        if (file.open(QIODevice::ReadOnly) && file.read(16) != QByteArray("SQLite format 3", 16))
            return fail(DataError(DataCode::NotADatabase,
                                  QStringLiteral("\"%1\" is not an SQLite file").arg(displayPath), localPath));
    }
    auto db = std::make_shared<Database>(Private{}, key, displayPath);
    DataError why;
    if (!db->connect(made, &why))
        return fail(why);
    static bool postRoutine = false;
    if (!postRoutine && QCoreApplication::instance()) {
        qAddPostRoutine(closeAllAtExit);
        postRoutine = true;
    }
    cache().insert(key, db);
    return opened(db);
}

std::shared_ptr<Database> Database::openFileForReading(const QString& localPath, DataError* error)
{
    auto fail = [&](const DataError& why) -> std::shared_ptr<Database> {
        *error = why;
        return nullptr;
    };
    const QFileInfo given(localPath);
    if (localPath.isEmpty() || !given.exists())
        return fail(DataError(DataCode::NotFound, QStringLiteral("Database file \"%1\" not found").arg(localPath), localPath));
    if (!given.isFile())
        return fail(DataError(DataCode::NotRegularFile, QStringLiteral("\"%1\" is no regular file").arg(localPath), localPath));
    if (const QString journal = RegularFile::oddOfDatabase(localPath); !journal.isEmpty())
        return fail(DataError(DataCode::NotRegularFile, QStringLiteral("\"%1\" is no regular file").arg(journal), journal));
    {
        QFile file(localPath);
        if (given.size() == 0)
            return fail(DataError(DataCode::EmptyFile, QStringLiteral("\"%1\" is an empty file").arg(localPath), localPath));
        if (file.open(QIODevice::ReadOnly) && file.read(16) != QByteArray("SQLite format 3", 16))
            return fail(DataError(DataCode::NotADatabase, QStringLiteral("\"%1\" is not an SQLite file").arg(localPath),
                                  localPath));
    }
    auto db = std::make_shared<Database>(Private{}, cacheKey(localPath), localPath);
    db->m_readOnly = true;
    DataError why;
    if (!db->connect(false, &why))
        return fail(why);
    if (db->version() != Schema::kVersion)
        return fail(DataError(DataCode::OtherVersion,
                              QStringLiteral("%1 is of layout %2, not %3").arg(localPath).arg(db->version()).arg(Schema::kVersion),
                              localPath, QStringLiteral("%1;%2").arg(db->version()).arg(Schema::kVersion)));
    *error = {};
    return db;
}

bool Database::connect(bool made, DataError* error)
{
    static int counter = 0;
    m_connection = QStringLiteral("velmora-db-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_path);
        if (m_readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *error = DataError(DataCode::CannotOpen,
                               QStringLiteral("Cannot open \"%1\": %2").arg(m_displayPath, db.lastError().text()), m_path,
                               db.lastError().text());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connection);
            return false;
        }
        const QVariant h = db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3* const*>(h.constData());
    }
    auto fail = [&](const DataError& why) {
        *error = why;
        disconnect();
        return false;
    };
    // The engine's reason, as it gave it, under the open's own description.
    auto engineFail = [&](const QString& why) {
        DataError e = m_error.isNull() ? DataError(DataCode::CannotOpen, why, m_path, why) : m_error;
        e.text = QStringLiteral("Cannot open \"%1\": %2").arg(m_displayPath, why);
        e.path = m_path;
        return fail(e);
    };
    if (!m_handle)
        return engineFail(QStringLiteral("no SQLite connection"));
    sqlite3_busy_timeout(m_handle, 5000);
    QString why;
    if (!JetSql::install(m_handle, &why))
        return engineFail(why);
    // The layout first, by reading only: a file that is not ours is left as it is.
    const int v = version();
    if (v < 0)
        return engineFail(m_error.text);
    if (const DataError refus = layoutRefusal(v, made); !refus.isNull())
        return fail(refus);
    // A rollback journal, so that SQLite commits a save across several files as one (a
    // write-ahead log commits each file on its own); a file still in WAL mode is turned
    // back once no other workstation has it open.
    if (pragmaText(QStringLiteral("PRAGMA journal_mode=DELETE")).compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return fail(DataError(DataCode::OldWorkstation,
                              QStringLiteral("%1 stays in WAL mode (open elsewhere)").arg(m_displayPath), m_path));
    // Each page read is also checked for cells that run past it, so damage is found at the
    // first statement that reads it rather than written over.
    if (!execPlain(QStringLiteral("PRAGMA foreign_keys=ON")) || !execPlain(QStringLiteral("PRAGMA synchronous=FULL"))
        || !execPlain(QStringLiteral("PRAGMA cell_size_check=ON")))
        return engineFail(m_error.text);
    // The cache and the map as measured (see kCachePageKb), whatever the engine's build
    // would choose.
    if (!execPlain(QStringLiteral("PRAGMA cache_size=-%1").arg(kCachePageKb))
        || !execPlain(QStringLiteral("PRAGMA mmap_size=%1").arg(kMemoryMapBytes)))
        return engineFail(m_error.text);
    // A file of an earlier layout gets the indexes added since, once; while another
    // workstation holds it busy it is opened as it is and brought up at a later opening.
    if (v > 0 && v < Schema::kVersion && !m_readOnly)
        bringUp();
    return true;
}

// Brings a database of an earlier layout up, telling its steps to whoever shows them.
void Database::bringUp()
{
    QString why;
    const AvanceMiseAJour& avance = avanceMiseAJour();
    if (!avance) {
        Schema::upgrade(*this, &why);
    } else {
        // The work runs on a thread of its own, so that the window is told that it goes
        // on at least four times a second, also inside a sort's last merge or the
        // commit's syncs, where the engine tells nothing. Each step is shown as it
        // starts, the work waiting meanwhile (the connection is then free).
        struct {
            std::mutex m;
            QString etape;
            int fait = 0;
            int total = 1;
        } enCours;
        TravailEnFond::execute(
            *this,
            [&](TravailEnFond& fond) {
                Schema::upgrade(*this, &why, [&](const QString& etape, int fait, int total) {
                    {
                        std::lock_guard<std::mutex> l(enCours.m);
                        enCours.etape = etape;
                        enCours.fait = fait;
                        enCours.total = total;
                    }
                    fond.surAppelant([&] { avance(m_displayPath, etape, fait, total, false); });
                });
            },
            [&] {
                std::unique_lock<std::mutex> l(enCours.m);
                const QString etape = enCours.etape;
                const int fait = enCours.fait, total = enCours.total;
                l.unlock();
                if (fait < total)
                    avance(m_displayPath, etape, fait, total, true);
                return true;
            });
        // The end, done or not: whoever shows the steps closes them.
        avance(m_displayPath, QString(), 0, 0, false);
    }
}

Database::AvanceMiseAJour& Database::avanceMiseAJour()
{
    static AvanceMiseAJour avance;
    return avance;
}

void Database::setAvanceMiseAJour(AvanceMiseAJour avance) { avanceMiseAJour() = std::move(avance); }

void Database::disconnect()
{
    if (m_onServer) {
        // A save of this database left open would hold the shared connection's transaction,
        // and every later save would nest in it: it did not commit, so it goes.
        for (int n = m_depth; n > 0; --n)
            serverRollback();
        m_onServer = false;
        m_depth = 0;
        m_fieldCache.clear();
        return;
    }
    if (m_connection.isEmpty())
        return;
    for (sqlite3_stmt* st : std::as_const(m_statements))
        sqlite3_finalize(st);
    m_statements.clear();
    m_handle = nullptr;
    m_depth = 0;
    m_fieldCache.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

void Database::close(const QString& winPath) { closeLocal(WinPath::toLocal(winPath)); }

void Database::closeLocal(const QString& localPath)
{
    if (localPath.isEmpty())
        return;
    const auto it = cache().find(server().isEmpty() ? cacheKey(localPath) : serverSchema(localPath));
    if (it == cache().end())
        return;
    const std::shared_ptr<Database> db = *it;
    cache().erase(it);
    db->disconnect();
}

void Database::closeAll()
{
    const Cache all = cache();
    cache().clear();
    for (const auto& db : all)
        db->disconnect();
    serverDrop();
}

QSqlDatabase Database::sql() const { return QSqlDatabase::database(m_connection, false); }

sqlite3* Database::handle() const { return m_host ? m_host->m_handle : m_handle; }

bool Database::inTransaction() const
{
    // On the server every database shares the one connection, and so its save.
    if (m_onServer)
        return m_depth > 0 || serverInTransaction();
    return m_host ? m_host->m_depth > 0 : m_depth > 0;
}

void Database::interrupt() const
{
    if (m_onServer)
        serverCancel();
    else if (sqlite3* h = handle())
        sqlite3_interrupt(h);
}

QString Database::joinedSql(const QString& sql) const
{
    // Statements come from code: a table follows FROM, JOIN, INTO or UPDATE.
    static const QRegularExpression table(
        QStringLiteral("\\b(FROM|JOIN|INTO|UPDATE)(\\s+)(\"(?:[^\"]|\"\")+\"|\\[[^\\]]+\\]|`[^`]+`|"
                       "(?!SET\\b)[A-Za-z_][A-Za-z0-9_]*\\b)(?!\\s*\\.)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    out.replace(table, QStringLiteral("\\1\\2") + m_schema + QStringLiteral(".\\3"));
    return out;
}

QString Database::pragma(const QString& name) const
{
    return m_host ? QStringLiteral("PRAGMA ") + m_schema + u'.' + name : QStringLiteral("PRAGMA ") + name;
}

QString Database::pragmaText(const QString& sql) const
{
    Stmt st;
    st.p = m_host ? m_host->prepare(sql) : prepare(sql);
    if (!st.p)
        return {};
    if (sqlite3_step(st.p) != SQLITE_ROW)
        return {};
    return columnValue(st.p, 0).toString();
}

void Database::dropStatements(const QString& containing)
{
    for (auto it = m_statements.begin(); it != m_statements.end();) {
        if (it.key().contains(containing)) {
            sqlite3_finalize(it.value());
            it = m_statements.erase(it);
        } else {
            ++it;
        }
    }
}

bool Database::execPlain(const QString& sql)
{
    if (m_onServer)
        return serverRun(Query(sql), nullptr);
    if (m_host) {
        const bool ok = m_host->execPlain(sql);
        if (!ok)
            m_error = m_host->m_error;
        return ok;
    }
    if (!m_handle) {
        m_error = DataError(DataCode::Closed, QStringLiteral("The database is closed"), m_path);
        return false;
    }
    char* msg = nullptr;
    if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        m_error = DataError::engine(sqlite3_extended_errcode(m_handle), QString::fromUtf8(msg ? msg : sqlite3_errmsg(m_handle)),
                                    m_path);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool Database::transaction()
{
    if (m_onServer)
        return serverTransaction();
    // Joined to another file's save: a savepoint of that save.
    if (m_host) {
        const bool ok = m_host->transaction();
        if (!ok)
            m_error = m_host->m_error;
        return ok;
    }
    // A file found damaged takes no save: what it would be told done may be lost. (A file
    // joined to this save was looked at when it joined.)
    if (m_depth == 0 && DamagedFiles::contains(m_path)) {
        m_error = DamagedFiles::refusal(m_path);
        return false;
    }
    const bool ok = m_depth == 0 ? execPlain(QStringLiteral("BEGIN IMMEDIATE"))
                                 : execPlain(QStringLiteral("SAVEPOINT velmora_%1").arg(m_depth));
    if (ok)
        ++m_depth;
    return ok;
}

bool Database::commit()
{
    if (m_onServer)
        return serverCommit();
    if (m_host) {
        const bool ok = m_host->commit();
        if (!ok)
            m_error = m_host->m_error;
        return ok;
    }
    if (m_depth == 0) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("Commit without a transaction"), m_path);
        return false;
    }
    const bool ok = m_depth == 1 ? execPlain(QStringLiteral("COMMIT"))
                                 : execPlain(QStringLiteral("RELEASE velmora_%1").arg(m_depth - 1));
    if (ok)
        --m_depth;
    return ok;
}

bool Database::rollback()
{
    if (m_onServer)
        return serverRollback();
    if (m_host) {
        const bool ok = m_host->rollback();
        if (!ok)
            m_error = m_host->m_error;
        return ok;
    }
    if (m_depth == 0) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("Rollback without a transaction"), m_path);
        return false;
    }
    --m_depth;
    if (m_depth == 0)
        return execPlain(QStringLiteral("ROLLBACK"));
    return execPlain(QStringLiteral("ROLLBACK TO velmora_%1; RELEASE velmora_%1").arg(m_depth));
}

sqlite3_stmt* Database::prepare(const QString& sql) const
{
    if (m_onServer) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("A statement of the files' engine on the server"), m_path);
        return nullptr;
    }
    if (m_host) {
        sqlite3_stmt* st = m_host->prepare(joinedSql(sql));
        if (!st)
            m_error = m_host->m_error;
        return st;
    }
    if (!m_handle) {
        m_error = DataError(DataCode::Closed, QStringLiteral("The database is closed"), m_path);
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare16_v2(m_handle, sql.utf16(), int(sql.size() * sizeof(char16_t)),
                                        &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        m_error = rc != SQLITE_OK ? SqliteAccess::error(m_handle, m_path)
                                  : DataError(DataCode::Misuse, QStringLiteral("Empty statement"), m_path);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

sqlite3_stmt* Database::acquire(const QString& sql) const
{
    if (m_host) {
        sqlite3_stmt* st = m_host->acquire(joinedSql(sql));
        if (!st)
            m_error = m_host->m_error;
        return st;
    }
    // Taken out while in use, so a text run again inside its own use gets a second one.
    if (sqlite3_stmt* st = m_statements.take(sql))
        return st;
    return prepare(sql);
}

void Database::release(sqlite3_stmt* stmt) const
{
    if (!stmt)
        return;
    if (m_host && sqlite3_db_handle(stmt) == m_host->m_handle) {
        m_host->release(stmt);
        return;
    }
    if (!m_handle || sqlite3_db_handle(stmt) != m_handle) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const QString key = QString::fromUtf8(sqlite3_sql(stmt));
    if (m_statements.contains(key) || m_statements.size() >= 200) {
        sqlite3_finalize(stmt);
        return;
    }
    m_statements.insert(key, stmt);
}

void Database::bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    const QVariant v = Query::storageValue(value);
    switch (Query::storageKind(v)) {
    case Query::StorageKind::Null:
        sqlite3_bind_null(stmt, index);
        break;
    case Query::StorageKind::Integer:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case Query::StorageKind::Real:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    case Query::StorageKind::Bytes: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case Query::StorageKind::Text: {
        const QString s = v.toString();
        sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        break;
    }
    }
}

bool Database::bind(sqlite3_stmt* stmt, const Query& query) const
{
    const int count = sqlite3_bind_parameter_count(stmt);
    qsizetype next = 0;
    const QVariantList& positional = query.params();
    const auto& named = query.namedParams();
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        if (name && name[0] != '?') {
            const QString key = QString::fromUtf8(name + 1);
            const auto it = named.constFind(key);
            if (it == named.constEnd()) {
                m_error = DataError(DataCode::Misuse,
                                    QStringLiteral("No value for parameter %1").arg(QString::fromUtf8(name)), m_path);
                return false;
            }
            bindValue(stmt, i, *it);
        } else {
            if (next >= positional.size()) {
                m_error = DataError(DataCode::Misuse, QStringLiteral("The query has more parameters than values"), m_path);
                return false;
            }
            bindValue(stmt, i, positional.at(next++));
        }
    }
    if (next != positional.size()) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("The query has fewer parameters than values"), m_path);
        return false;
    }
    return true;
}

QVariant Database::columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
        const qlonglong n = sqlite3_column_int64(stmt, column);
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return int(n);
        return n;
    }
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(p, sqlite3_column_bytes(stmt, column));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QByteArray(p, sqlite3_column_bytes(stmt, column));
    }
    default:
        return {};
    }
}

bool Database::exec(const QString& sql, const QVariantList& params)
{
    m_fieldCache.clear();  // the statement may change a table's layout
    if (m_onServer)
        return serverRun(Query(sql, params), nullptr);
    if (m_host) {
        const bool ok = m_host->exec(joinedSql(sql), params);
        if (!ok)
            m_error = m_host->m_error;
        return ok;
    }
    Stmt st;
    st.p = prepare(sql);
    if (!st.p)
        return false;
    if (!bind(st.p, Query(sql, params)))
        return false;
    int rc;
    while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        m_error = SqliteAccess::error(m_handle, m_path);
        return false;
    }
    return true;
}

bool Database::exists(const QString& table) const
{
    if (m_onServer) {
        PgRows r;
        return serverRun(Query(QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                              "WHERE n.nspname = ? AND c.relname = ? AND c.relkind IN ('r', 'p')"),
                               {m_schema, table.toLower()}),
                         &r, true)
               && !r.rows.isEmpty();
    }
    Stmt st;
    st.p = prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    if (!st.p)
        return false;
    bindValue(st.p, 1, table);
    return sqlite3_step(st.p) == SQLITE_ROW;
}

QStringList Database::tableNames() const
{
    if (m_onServer)
        return serverTableNames();
    QStringList names;
    Stmt st;
    st.p = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    if (!st.p)
        return names;
    while (sqlite3_step(st.p) == SQLITE_ROW)
        names << columnValue(st.p, 0).toString();
    return names;
}

QList<FieldDef> Database::fields(const QString& table) const
{
    const QString key = table.toLower();
    const auto cached = m_fieldCache.constFind(key);
    if (cached != m_fieldCache.constEnd())
        return *cached;
    if (m_onServer) {
        const QList<FieldDef> found = serverFields(table);
        if (!found.isEmpty())
            m_fieldCache.insert(key, found);
        return found;
    }
    QList<FieldDef> result;
    Stmt st;
    st.p = m_host ? m_host->prepare(pragma(QStringLiteral("table_info(%1)").arg(JetSql::quoteName(table))))
                  : prepare(pragma(QStringLiteral("table_info(%1)").arg(JetSql::quoteName(table))));
    if (!st.p)
        return result;
    // Columns: cid, name, type, notnull, dflt_value, pk.
    QList<int> pkColumns;
    while (sqlite3_step(st.p) == SQLITE_ROW) {
        FieldDef f;
        f.name = columnValue(st.p, 1).toString();
        const int pk = sqlite3_column_int(st.p, 5);
        int size = 0;
        f.type = typeFromDecl(columnValue(st.p, 2).toString(), pk > 0, &size);
        f.size = size;
        f.required = sqlite3_column_int(st.p, 3) != 0;
        f.defaultValue = defaultFromSql(columnValue(st.p, 4).toString());
        if (pk > 0)
            pkColumns << int(result.size());
        result << f;
    }
    // INTEGER is a counter only as the table's single key.
    if (pkColumns.size() > 1)
        for (int i : pkColumns)
            if (result[i].type == FieldType::Counter)
                result[i].type = FieldType::Long;
    if (!result.isEmpty())
        m_fieldCache.insert(key, result);
    return result;
}

int Database::version() const
{
    if (m_onServer)
        return serverVersion();
    Stmt st;
    st.p = m_host ? m_host->prepare(pragma(QStringLiteral("user_version")))
                  : prepare(pragma(QStringLiteral("user_version")));
    if (!st.p)
        return -1;
    if (sqlite3_step(st.p) != SQLITE_ROW) {
        m_error = SqliteAccess::error(handle(), m_path);
        return -1;
    }
    return sqlite3_column_int(st.p, 0);
}

bool Database::setVersion(int version)
{
    if (m_onServer)
        return serverRun(Query(QStringLiteral("COMMENT ON SCHEMA %1 IS '%2'").arg(JetSql::quoteName(m_schema)).arg(version)),
                         nullptr, true);
    return execPlain(pragma(QStringLiteral("user_version = %1").arg(version)));
}

bool Database::compactInto(const QString& localPath)
{
    if (!m_onServer && QFileInfo::exists(localPath)) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("\"%1\" already exists").arg(localPath), localPath);
        return false;
    }
    if (m_host) {
        m_error = DataError(DataCode::InASave, QStringLiteral("The database takes part in another save"), m_path);
        return false;
    }
    if (m_onServer)
        return serverDump(localPath);
    return exec(QStringLiteral("VACUUM INTO ?"), {localPath});
}

bool Database::compact()
{
    if (m_host || m_depth > 0) {
        m_error = DataError(DataCode::InASave, QStringLiteral("The database is in the middle of a save"), m_path);
        return false;
    }
    if (m_onServer) {
        // The server's VACUUM of the schema's tables, outside any save.
        if (inTransaction()) {
            m_error = DataError(DataCode::InASave, QStringLiteral("The database is in the middle of a save"), m_path);
            return false;
        }
        QStringList tables;
        for (const QString& t : serverTableNames())
            tables << JetSql::quoteName(m_schema) + u'.' + JetSql::quoteName(t.toLower());
        return tables.isEmpty()
               || serverRun(Query(QStringLiteral("VACUUM (ANALYZE) ") + tables.join(QStringLiteral(", "))), nullptr, true);
    }
    // Statements kept for reuse would hold the file's old pages.
    for (sqlite3_stmt* st : std::as_const(m_statements))
        sqlite3_finalize(st);
    m_statements.clear();
    return execPlain(QStringLiteral("VACUUM"));
}

bool Database::copyFrom(Database& source)
{
    if (m_onServer && source.m_onServer)
        return serverCopyFrom(source);
    if (m_onServer || source.m_onServer) {
        m_error = DataError(DataCode::Misuse, QStringLiteral("A copy between a file and the server"), m_path);
        return false;
    }
    if (m_host || m_depth > 0 || source.m_host || !m_handle || !source.m_handle) {
        m_error = DataError(DataCode::InASave, QStringLiteral("The database is in the middle of a save"), m_path);
        return false;
    }
    for (sqlite3_stmt* st : std::as_const(m_statements))
        sqlite3_finalize(st);
    m_statements.clear();
    m_fieldCache.clear();
    sqlite3_backup* b = sqlite3_backup_init(m_handle, "main", source.m_handle, "main");
    if (!b) {
        m_error = SqliteAccess::error(m_handle, m_path);
        return false;
    }
    // Another workstation busy with either file: waited for as long as a write would wait.
    int rc;
    for (int essai = 0; ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) && essai < 100; ++essai)
        sqlite3_sleep(50);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        m_error = DataError::engine(rc, QString::fromUtf8(sqlite3_errstr(rc)), m_path);
        return false;
    }
    return true;
}

QString Database::integrity() const
{
    if (m_onServer) {
        // The server keeps its pages whole itself; what is asked of it is that the schema is
        // there and each of its tables reads to its end.
        PgRows r;
        if (!serverRun(Query(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {m_schema}), &r, true))
            return m_error.text;
        if (r.rows.isEmpty())
            return QStringLiteral("the schema %1 is gone").arg(m_schema);
        for (const QString& t : serverTableNames())
            if (!serverRun(Query(QStringLiteral("SELECT count(*) FROM %1.%2").arg(JetSql::quoteName(m_schema), JetSql::quoteName(t.toLower()))),
                           nullptr, true))
                return m_error.text;
        return QStringLiteral("ok");
    }
    Stmt st;
    st.p = prepare(QStringLiteral("PRAGMA integrity_check"));
    if (!st.p)
        return m_error.text;
    QStringList found;
    while (sqlite3_step(st.p) == SQLITE_ROW)
        found << columnValue(st.p, 0).toString();
    return found.join(u'\n');
}

JointSave::JointSave(Database& host, const QList<Database*>& others) : m_host(host)
{
    static int counter = 0;
    // On the server every database runs on the one connection: the save is one already.
    if (host.m_onServer) {
        m_active = true;
        return;
    }
    if (!host.m_handle || host.m_host || host.m_depth > 0) {
        m_error = DataError(DataCode::InASave, QStringLiteral("%1 is already in the middle of a save").arg(host.m_displayPath),
                            host.m_path);
        return;
    }
    for (Database* o : others) {
        if (!o || o == &host
            || std::any_of(m_joined.cbegin(), m_joined.cend(), [o](const auto& j) { return j.get() == o; }))
            continue;  // the same file as the host's is written by the host itself
        if (DamagedFiles::contains(o->m_path)) {
            m_error = DamagedFiles::refusal(o->m_path);
            end();
            return;
        }
        if (!o->m_handle || o->m_host || o->m_depth > 0) {
            m_error = DataError(DataCode::InASave,
                                QStringLiteral("%1 is already in the middle of a save").arg(o->m_displayPath), o->m_path);
            end();
            return;
        }
        const QString alias = QStringLiteral("velmora_join%1").arg(++counter);
        if (!host.exec(QStringLiteral("ATTACH DATABASE ? AS ") + alias, {o->m_path})) {
            m_error = host.reason();
            end();
            return;
        }
        o->m_host = &host;
        o->m_schema = alias;
        m_joined << o->shared_from_this();
        // Each file keeps its rollback journal and full syncs within the joint commit.
        const QString mode = host.pragmaText(QStringLiteral("PRAGMA %1.journal_mode").arg(alias));
        if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0
            || !host.execPlain(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(alias))) {
            m_error = DataError(DataCode::OldWorkstation,
                                QStringLiteral("%1 stays in WAL mode (open elsewhere)").arg(o->m_displayPath), o->m_path);
            end();
            return;
        }
    }
    m_active = true;
}

JointSave::~JointSave() { end(); }

void JointSave::end()
{
    m_active = false;
    if (m_host.m_onServer)
        return;
    // A save left open would keep the files locked: it did not commit, so it goes.
    while (m_host.m_depth > 0)
        m_host.rollback();
    for (auto it = m_joined.crbegin(); it != m_joined.crend(); ++it) {
        Database* o = it->get();
        m_host.dropStatements(o->m_schema);
        m_host.execPlain(QStringLiteral("DETACH DATABASE ") + o->m_schema);
        o->m_host = nullptr;
        o->m_schema.clear();
    }
    m_joined.clear();
}

Transaction::Transaction(Database& db) : m_db(db), m_active(db.transaction()) {}

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    // A commit that fails leaves the transaction open for the rollback of the destructor.
    if (!m_db.commit())
        return false;
    m_active = false;
    return true;
}

bool Transaction::rollback()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_db.rollback();
}

int Database::fileVersion(const QString& localPath, bool writable)
{
    if (!server().isEmpty()) {
        // The schema's version, read without opening it as a database of the program.
        auto db = std::make_shared<Database>(Private{}, localPath, localPath);
        db->m_onServer = true;
        db->m_schema = serverSchema(localPath);
        PgRows r;
        if (!db->serverRun(Query(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = ?"), {db->m_schema}), &r, true)
            || r.rows.isEmpty())
            return -1;
        return db->serverVersion();
    }
    sqlite3* h = nullptr;
    int v = -1;
    if (sqlite3_open_v2(localPath.toUtf8().constData(), &h, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return v;
}
