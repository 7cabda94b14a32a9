/*
 * Wraps SQLite's default VFS so a test can cut a save short as a crash would, or make the disk
 * look full. install registers a copy of the default VFS as the new default; its xOpen opens the
 * real file in memory placed right after the wrapper and routes each file call through it, and
 * writes and syncs advance a shared counter. arm(n) ends the process at the nth counted call,
 * failFrom(n) makes writes from the nth on return SQLITE_FULL; runKilledAt runs a save in a forked
 * child so only that child dies, and keep and restore copy the database files aside and back
 * between attempts.
 */
#include "CrashVfs.h"

#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/Database.h"

namespace CrashVfs {

namespace {

// The exit status the parent reads as a planned kill, apart from the 0 and 1 of a save that ran to
// its end.
constexpr int kKilledStatus = 77;

sqlite3_vfs g_vfs;
sqlite3_vfs* g_real = nullptr;
int g_count = 0;
int g_armedAt = 0;
int g_fullFrom = 0;

struct File {
    sqlite3_file base;
    // The real file's storage lies directly after the wrapper; install sizes szOsFile for both.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* wrap(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

void tick()
{
    ++g_count;
    // _exit runs no destructors or exit handlers, so SQLite gets no chance to finish or roll back
    // in this process.
    if (g_armedAt > 0 && g_count >= g_armedAt)
        _exit(kKilledStatus);
}

int xClose(sqlite3_file* f)
{
    sqlite3_file* r = wrap(f)->real();
    // A real file without methods was never opened, so there is nothing to close.
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { auto* r = wrap(f)->real(); return r->pMethods->xRead(r, p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o)
{
    tick();
    // From the nth counted write on, the write is not passed on and SQLITE_FULL is returned
    // instead.
    if (g_fullFrom > 0 && g_count >= g_fullFrom)
        return SQLITE_FULL;
    auto* r = wrap(f)->real();
    return r->pMethods->xWrite(r, p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { auto* r = wrap(f)->real(); return r->pMethods->xTruncate(r, s); }
int xSync(sqlite3_file* f, int flags)
{
    tick();
    auto* r = wrap(f)->real();
    return r->pMethods->xSync(r, flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { auto* r = wrap(f)->real(); return r->pMethods->xFileSize(r, s); }
int xLock(sqlite3_file* f, int l) { auto* r = wrap(f)->real(); return r->pMethods->xLock(r, l); }
int xUnlock(sqlite3_file* f, int l) { auto* r = wrap(f)->real(); return r->pMethods->xUnlock(r, l); }
int xCheckReservedLock(sqlite3_file* f, int* o) { auto* r = wrap(f)->real(); return r->pMethods->xCheckReservedLock(r, o); }
int xFileControl(sqlite3_file* f, int op, void* a) { auto* r = wrap(f)->real(); return r->pMethods->xFileControl(r, op, a); }
int xSectorSize(sqlite3_file* f) { auto* r = wrap(f)->real(); return r->pMethods->xSectorSize(r); }
int xDeviceCharacteristics(sqlite3_file* f) { auto* r = wrap(f)->real(); return r->pMethods->xDeviceCharacteristics(r); }
int xShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { auto* r = wrap(f)->real(); return r->pMethods->xShmMap(r, i, s, e, p); }
int xShmLock(sqlite3_file* f, int o, int n, int fl) { auto* r = wrap(f)->real(); return r->pMethods->xShmLock(r, o, n, fl); }
void xShmBarrier(sqlite3_file* f) { auto* r = wrap(f)->real(); r->pMethods->xShmBarrier(r); }
int xShmUnmap(sqlite3_file* f, int d) { auto* r = wrap(f)->real(); return r->pMethods->xShmUnmap(r, d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { auto* r = wrap(f)->real(); return r->pMethods->xFetch(r, o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { auto* r = wrap(f)->real(); return r->pMethods->xUnfetch(r, o, p); }

// Version 3 is given because the table fills the shared-memory and fetch members too.
const sqlite3_io_methods kMethods = {3,         xClose,     xRead,      xWrite,           xTruncate,
                                     xSync,     xFileSize,  xLock,      xUnlock,          xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier, xShmUnmap, xFetch,    xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    File* w = wrap(f);
    // The real area is zeroed so its pMethods stays null when the real open fails, which the next
    // line tests.
    std::memset(w->real(), 0, size_t(g_real->szOsFile));
    const int rc = g_real->xOpen(g_real, name, w->real(), flags, outFlags);
    // A file the real layer did not open has no methods: SQLite then calls no close.
    w->base.pMethods = w->real()->pMethods ? &kMethods : nullptr;
    return rc;
}

}  // namespace

void install()
{
    // A second call would copy the wrapper over the saved default and lose the real layer.
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "velmora-crash";
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.pAppData = nullptr;
    g_vfs.xOpen = xOpen;
    // The second argument 1 makes the wrapper the default VFS, so every later open goes through
    // it.
    sqlite3_vfs_register(&g_vfs, 1);
}

int count() { return g_count; }
void reset() { g_count = 0; }
void arm(int n)
{
    // The count restarts at arming, so n counts calls from this point.
    g_count = 0;
    g_armedAt = n;
}

void failFrom(int n)
{
    g_count = 0;
    g_fullFrom = n;
}

Outcome runKilledAt(int n, const std::function<bool()>& save)
{
    // The child inherits the counter and arms it alone; the parent's counter and files are left as
    // they were.
    const pid_t pid = fork();
    if (pid == 0) {
        arm(n);
        const bool ok = save();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // A failed fork, a failed wait or a death by signal counts as Failed, not as a planned kill.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return Outcome::Failed;
    if (WEXITSTATUS(status) == kKilledStatus)
        return Outcome::Killed;
    return WEXITSTATUS(status) == 0 ? Outcome::Finished : Outcome::Failed;
}

bool keep(const QStringList& files)
{
    // Connections are closed first so the files are copied whole and no handle stays open on them.
    Database::closeAll();
    bool ok = true;
    for (const QString& f : files) {
        // QFile::copy does not overwrite, so an older copy is removed first.
        QFile::remove(f + ".avant");
        ok = QFile::copy(f, f + ".avant") && ok;
    }
    return ok;
}

void restore(const QStringList& files)
{
    Database::closeAll();
    for (const QString& f : files) {
        QFile::remove(f);
        QFile::copy(f + ".avant", f);
        // A leftover journal or super-journal beside the restored copy could be rolled back into
        // it at the next open, so all of them are removed.
        QFile::remove(f + "-journal");
        const QFileInfo fi(f);
        for (const QString& mj : QDir(fi.absolutePath()).entryList({fi.fileName() + "-mj*"}, QDir::Files))
            QFile::remove(fi.absolutePath() + "/" + mj);
    }
}

}  // namespace CrashVfs
