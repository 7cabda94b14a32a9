#include "data/DamagedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

#include "data/Database.h"
#include "data/SqliteAccess.h"

namespace DamagedFiles {

namespace {

QMutex guard;
QSet<QString>& files()
{
    static QSet<QString> f;
    return f;
}

// One name for one file however it was reached.
QString key(const QString& filePath)
{
    const QFileInfo fi(filePath);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

}  // namespace

void note(const QString& filePath)
{
    if (filePath.isEmpty())
        return;
    const QMutexLocker lock(&guard);
    files().insert(key(filePath));
}

bool contains(const QString& filePath)
{
    if (filePath.isEmpty())
        return false;
    const QMutexLocker lock(&guard);
    return !files().isEmpty() && files().contains(key(filePath));
}

void forget(const QString& filePath)
{
    const QMutexLocker lock(&guard);
    files().remove(key(filePath));
}

DataError refusal(const QString& filePath)
{
    return DataError(DataCode::Damaged, QStringLiteral("%1 is damaged: nothing is saved into it").arg(filePath),
                     filePath);
}

DataError check(Database& db)
{
    if (db.isJoined()) {
        const DataError e(DataCode::InASave, QStringLiteral("The database takes part in another save"), db.path());
        db.setLastError(e);
        return e;
    }
    if (db.onServer()) {
        // The server keeps its own pages whole; what can be asked of it is whether it answers
        // for the database and reads each table to its end. A server that does not answer
        // says so (naming the server), and says nothing of the schema's state.
        db.setLastError({});
        const QString found = db.integrity();
        if (found == QLatin1String("ok")) {
            forget(db.path());
            return {};
        }
        DataError e = db.reason();
        if (e.isNull()) {
            e = DataError(DataCode::NotFound, found, db.path());
            db.setLastError(e);
        }
        if (e.code == DataCode::Damaged)
            note(db.path());
        return e;
    }
    sqlite3_stmt* st = SqliteAccess::prepare(db, QStringLiteral("PRAGMA quick_check"));
    if (!st)
        return db.reason();
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        found << SqliteAccess::columnValue(st, 0).toString();
    DataError e;
    if (rc != SQLITE_DONE) {
        // The check itself stopped on a page it could not read.
        e = SqliteAccess::error(SqliteAccess::handle(db), db.path());
        sqlite3_finalize(st);
        if (e.code != DataCode::Damaged) {
            db.setLastError(e);
            return e;
        }
    } else {
        sqlite3_finalize(st);
        if (found == QStringList{QStringLiteral("ok")}) {
            forget(db.path());
            return {};
        }
        e = DataError(DataCode::Damaged, QStringLiteral("%1 is damaged: %2").arg(db.path(), found.join(u'\n')),
                      db.path(), found.value(0));
    }
    note(db.path());
    e.path = db.path();
    db.setLastError(e);
    return e;
}

}  // namespace DamagedFiles
