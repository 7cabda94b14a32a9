// The season archiving killed at every write: a child process runs it over SQLite's file
// layer wrapped so that it dies just before its N-th write, truncation, sync or file
// deletion, for every N until a run completes. After each kill both files pass their
// integrity check and each season is either as before the run or wholly moved (every
// contract in exactly one file, the counters raised by the moved seasons only); a
// following run completes the move, and then every contract is in exactly one file and
// every counter was raised exactly once. Run
// with the databases in WAL mode (season files made by the run) and in rollback-journal
// mode (season files already there).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Fixture.h"
#include "MoteurEssai.h"
#include "admin/Archivage.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/SeasonArchives.h"
#include "platform/WinPath.h"
#include "core/Globals.h"

namespace {

constexpr int kTue = 77;

// ---------------------------------------------------------------- the failing file layer

sqlite3_vfs* g_reel = nullptr;
sqlite3_vfs g_panne;
long g_ecritures = 0;
long g_limite = 0;

struct Fichier {
    sqlite3_file base;
    sqlite3_file* reel;
};

sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<Fichier*>(f)->reel; }
void ecriture()
{
    if (++g_ecritures >= g_limite)
        _exit(kTue);
}

int fClose(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
int fRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
int fWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    ecriture();
    return R(f)->pMethods->xWrite(R(f), b, n, o);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 s)
{
    ecriture();
    return R(f)->pMethods->xTruncate(R(f), s);
}
// A kill, unlike a power cut, keeps what reached the system: the disk need not be waited for.
int fSync(sqlite3_file*, int)
{
    ecriture();
    return SQLITE_OK;
}
int fFileSize(sqlite3_file* f, sqlite3_int64* s) { return R(f)->pMethods->xFileSize(R(f), s); }
int fLock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
int fUnlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
int fCheck(sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); }
int fControl(sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); }
int fSector(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int fDevice(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int fShmMap(sqlite3_file* f, int p, int s, int e, void volatile** pp) { return R(f)->pMethods->xShmMap(R(f), p, s, e, pp); }
int fShmLock(sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); }
void fShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int fShmUnmap(sqlite3_file* f, int d) { return R(f)->pMethods->xShmUnmap(R(f), d); }
int fFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** pp) { return R(f)->pMethods->xFetch(R(f), o, n, pp); }
int fUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); }

const sqlite3_io_methods g_methodes = {3,       fClose,  fRead,      fWrite,       fTruncate, fSync,   fFileSize,
                                       fLock,   fUnlock, fCheck,     fControl,     fSector,   fDevice, fShmMap,
                                       fShmLock, fShmBarrier, fShmUnmap, fFetch, fUnfetch};

int vOpen(sqlite3_vfs*, sqlite3_filename nom, sqlite3_file* f, int flags, int* sortie)
{
    auto* s = reinterpret_cast<Fichier*>(f);
    s->reel = reinterpret_cast<sqlite3_file*>(s + 1);
    const int rc = g_reel->xOpen(g_reel, nom, s->reel, flags, sortie);
    s->base.pMethods = s->reel->pMethods ? &g_methodes : nullptr;
    return rc;
}
int vDelete(sqlite3_vfs*, const char* nom, int sync)
{
    ecriture();  // deleting a rollback journal is the commit
    return g_reel->xDelete(g_reel, nom, sync);
}

// Every database opened from here on goes through the failing layer; it fails only once
// g_limite is set, in the child.
void installePanne()
{
    g_limite = std::numeric_limits<long>::max();
    g_reel = sqlite3_vfs_find(nullptr);
    g_panne = *g_reel;
    g_panne.zName = "velmora-panne";
    g_panne.szOsFile = int(sizeof(Fichier)) + g_reel->szOsFile;
    g_panne.xOpen = vOpen;
    g_panne.xDelete = vDelete;
    g_panne.pNext = nullptr;
    sqlite3_vfs_register(&g_panne, 1);
}

// ---------------------------------------------------------------- the shop

double jour(int y, int m, int d) { return DateSerial::dayNumber(QDate(y, m, d)); }

class ArchivageCrashTest : public ShopFixture {
protected:
    void SetUp() override
    {
        // Hundreds of runs: in memory when the machine offers a memory file system.
        const QByteArray tmp = qgetenv("TMPDIR");
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            qputenv("TMPDIR", "/dev/shm");
        ShopFixture::SetUp();
        modele = std::make_unique<QTemporaryDir>();
        if (tmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmp);
        SKIP_UNLESS_FILES("the files' write layer; the server's side is ArchivageTueServeur");
        Database::closeAll();
        installePanne();
        glb().GlbBaseArchive = QStringLiteral("c:\\Velmora\\Zaririon\\Archive\\2026.mdb");
        dossier = SeasonArchives::dossier(glb().GlbBaseArchive);
        QDir().mkpath(local(dossier));
        auto live = db();
        auto exec = [&](const QString& sql, const QVariantList& p) {
            ASSERT_TRUE(live->exec(sql, p)) << live->lastError().toStdString();
        };
        const QString contrat = "INSERT INTO Zaririon (Cle, Nom, DateD, NbreArtL, NbreArtR, AEncaisse, PasArchiver, "
                                "RezudazFlag, Etatloc) VALUES (?, 'Client', ?, 2, ?, 0, 0, 0, 0)";
        exec(contrat, {1, jour(2021, 7, 1), 2});
        exec(contrat, {2, jour(2021, 12, 24), 2});
        exec(contrat, {3, jour(2025, 5, 31), 2});  // season 2024
        exec(contrat, {4, jour(2024, 12, 1), 1});  // an article still out: stays
        const QString ligne = "INSERT INTO DetaiLoc (CleDetailLoc, Cle, CleLoc, Article, Montant, NbreJours, Test) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)";
        exec(ligne, {1, 11, 1, "A", 10.0, 2.0, 0});
        exec(ligne, {2, 12, 1, "B", 20.0, 3.0, -1});
        exec(ligne, {3, 13, 2, "A", 5.0, 1.0, 0});
        exec(ligne, {4, 14, 3, "B", 7.0, 4.0, 0});
        exec(ligne, {5, 15, 3, "A", 8.0, 2.0, 0});
        exec(ligne, {6, 16, 4, "A", 100.0, 9.0, 0});
        exec("INSERT INTO Article (NumArticle, MontantTest, Montantrap, JoursLoc) VALUES ('A', 1, NULL, 5)", {});
        exec("INSERT INTO Article (NumArticle, MontantTest, Montantrap, JoursLoc) VALUES ('B', 0, 0, 0)", {});
        livePath = live->path();
        Database::closeAll();
        QDir().mkpath(modele->path());
        ASSERT_TRUE(QFile::copy(livePath, modele->filePath("live.mdb")));
    }

    void TearDown() override
    {
        Database::closeAll();
        sqlite3_vfs_unregister(&g_panne);
        ShopFixture::TearDown();
    }

    QString saison(int annee) const { return SeasonArchives::fichier(dossier, annee); }

    // The shop as it was before any run: live database, and the season files when the
    // run in rollback-journal mode finds them there.
    void remetEnPlace(bool saisonsPresentes)
    {
        Database::closeAll();
        QDir archives(local(dossier));
        for (const QString& f : archives.entryList(QDir::Files))
            QFile::remove(archives.filePath(f));
        for (const char* s : {"", "-wal", "-shm", "-journal"})
            QFile::remove(livePath + QLatin1String(s));
        ASSERT_TRUE(QFile::copy(modele->filePath("live.mdb"), livePath));
        if (saisonsPresentes) {
            SeasonArchives::Creation echec;
            for (int annee : {2021, 2024})
                ASSERT_TRUE(SeasonArchives::cree(saison(annee), &echec)) << echec.detail.toStdString();
            Database::closeAll();
        }
    }

    // The child: the two seasons in order, the process killed at write `limite`.
    [[noreturn]] void enfant(long limite, bool journal)
    {
        auto live = Database::open(glb().GlbBase);
        if (!live)
            _exit(2);
        if (journal) {
            for (auto* d : {live.get(), Database::open(saison(2021)).get(), Database::open(saison(2024)).get()})
                if (!d || !d->exec("PRAGMA journal_mode=DELETE") || !d->exec("PRAGMA synchronous=FULL"))
                    _exit(3);
        }
        g_ecritures = 0;
        g_limite = limite;
        for (int annee : {2021, 2024})
            if (!Archivage::archiveSaison(*live, saison(annee), annee, false).erreur.isEmpty())
                _exit(1);
        _exit(0);
    }

    QStringList fichiers() const
    {
        QStringList f{livePath};
        for (int annee : {2021, 2024})
            if (QFile::exists(local(saison(annee))))
                f << local(saison(annee));
        return f;
    }

    // Where each contract is: the number of files that hold it.
    QMap<int, int> presence()
    {
        QMap<int, int> n;
        for (const QString& f : fichiers()) {
            auto d = Database::openLocal(f);
            Recordset rs(*d, Query("SELECT Cle FROM Zaririon"));
            for (; !rs.eof(); rs.moveNext())
                ++n[int(rs.field(0).toLongLong() % Archivage::kDecalageCle)];
        }
        return n;
    }

    void verifieIntegrite(long n)
    {
        for (const QString& f : fichiers()) {
            QString err;
            auto d = Database::openLocal(f, &err);
            ASSERT_TRUE(d) << "kill " << n << ": " << err.toStdString();
            Recordset rs(*d, Query("PRAGMA integrity_check"));
            EXPECT_EQ(rs.field(0).toString(), "ok") << "kill " << n << " " << f.toStdString();
        }
    }

    void verifieFin(long n)
    {
        const QMap<int, int> p = presence();
        for (int cle : {1, 2, 3, 4})
            EXPECT_EQ(p.value(cle), 1) << "kill " << n << ", contract " << cle;
        auto a21 = Database::open(saison(2021));
        auto a24 = Database::open(saison(2024));
        ASSERT_TRUE(a21 && a24) << "kill " << n;
        EXPECT_EQ(Recordset(*a21, Query("SELECT COUNT(*) FROM DetaiLoc")).field(0).toInt(), 3) << "kill " << n;
        EXPECT_EQ(Recordset(*a24, Query("SELECT COUNT(*) FROM Zaririon WHERE Cle = 30003")).field(0).toInt(), 1);
        EXPECT_EQ(Recordset(*a24, Query("SELECT COUNT(*) FROM DetaiLoc")).field(0).toInt(), 2) << "kill " << n;
        auto live = Database::openLocal(livePath);
        EXPECT_EQ(Recordset(*live, Query("SELECT COUNT(*) FROM DetaiLoc")).field(0).toInt(), 1) << "kill " << n;
        struct { const char* num; double test, rap; qint64 jours; } attendus[] = {{"A", 1, 23, 10}, {"B", 20, 7, 7}};
        for (const auto& e : attendus) {
            Recordset rs(*live, Query("SELECT MontantTest, Montantrap, JoursLoc FROM Article WHERE NumArticle = ?", {e.num}));
            EXPECT_DOUBLE_EQ(rs.fieldDouble("MontantTest"), e.test) << "kill " << n << " " << e.num;
            EXPECT_DOUBLE_EQ(rs.fieldDouble("Montantrap"), e.rap) << "kill " << n << " " << e.num;
            EXPECT_EQ(rs.field(2).toLongLong(), e.jours) << "kill " << n << " " << e.num;
        }
        EXPECT_TRUE(QDir(local(dossier)).entryList({"*.creation*"}, QDir::Files).isEmpty()) << "kill " << n;
    }

    // After a kill each season is as before the run or wholly moved: every contract in
    // exactly one file, its lines with it, and the article counters raised by the lines of
    // the seasons that moved, and only by them.
    void verifieSaisonsEntieres(long n)
    {
        const QMap<int, int> p = presence();
        for (int cle : {1, 2, 3, 4})
            EXPECT_EQ(p.value(cle), 1) << "kill " << n << ", contract " << cle;
        auto live = Database::openLocal(livePath);
        auto reste = [&](int cle) {
            return Recordset(*live, Query("SELECT COUNT(*) FROM Zaririon WHERE Cle = ?", {cle})).field(0).toInt() == 1;
        };
        EXPECT_EQ(reste(1), reste(2)) << "kill " << n;
        const bool s21 = !reste(1);
        const bool s24 = !reste(3);
        EXPECT_TRUE(reste(4));
        const int lignes = 6 - (s21 ? 3 : 0) - (s24 ? 2 : 0);
        EXPECT_EQ(Recordset(*live, Query("SELECT COUNT(*) FROM DetaiLoc")).field(0).toInt(), lignes) << "kill " << n;
        // Article A: 1 test, no other amount, 5 days; B: nothing. Season 2021 adds A 15 and
        // 3 days, B 20 test and 3 days; season 2024 adds A 8 and 2 days, B 7 and 4 days.
        const double aRap = (s21 ? 15 : 0) + (s24 ? 8 : 0);
        const qint64 aJours = 5 + (s21 ? 3 : 0) + (s24 ? 2 : 0);
        const double bTest = s21 ? 20 : 0;
        const double bRap = s24 ? 7 : 0;
        const qint64 bJours = (s21 ? 3 : 0) + (s24 ? 4 : 0);
        struct { const char* num; double test, rap; qint64 jours; } attendus[] = {{"A", 1, aRap, aJours},
                                                                                 {"B", bTest, bRap, bJours}};
        for (const auto& e : attendus) {
            Recordset rs(*live, Query("SELECT MontantTest, Montantrap, JoursLoc FROM Article WHERE NumArticle = ?", {e.num}));
            EXPECT_DOUBLE_EQ(rs.fieldDouble("MontantTest"), e.test) << "kill " << n << " " << e.num;
            EXPECT_DOUBLE_EQ(rs.fieldDouble("Montantrap"), e.rap) << "kill " << n << " " << e.num;
            EXPECT_EQ(rs.field(2).toLongLong(), e.jours) << "kill " << n << " " << e.num;
        }
    }

    // Kills the run at every write in turn; returns the number of writes of a whole run.
    long tueAChaqueEcriture(bool journal)
    {
        for (long n = 1; n < 100000; ++n) {
            remetEnPlace(journal);
            if (HasFatalFailure())
                return 0;
            const pid_t pid = fork();
            if (pid == 0)
                enfant(n, journal);
            int statut = 0;
            waitpid(pid, &statut, 0);
            const int code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
            if (code != kTue && code != 0) {
                ADD_FAILURE() << "kill " << n << ": the run failed with " << code;
                return 0;
            }
            verifieIntegrite(n);
            verifieSaisonsEntieres(n);
            // The next run completes the move.
            if (code == kTue) {
                auto live = Database::openLocal(livePath);
                for (int annee : {2021, 2024}) {
                    const auto r = Archivage::archiveSaison(*live, saison(annee), annee, false);
                    EXPECT_TRUE(r.erreur.isEmpty()) << "kill " << n << ": " << r.erreur.toStdString();
                }
            }
            verifieFin(n);
            if (code == 0)
                return n - 1;
            if (HasFailure())
                return 0;
        }
        return 0;
    }

    QString dossier;
    QString livePath;
    std::unique_ptr<QTemporaryDir> modele;
};

TEST_F(ArchivageCrashTest, KilledAtEveryWriteInWalMode)
{
    const long ecritures = tueAChaqueEcriture(false);
    EXPECT_GT(ecritures, 10);
    RecordProperty("writes", int(ecritures));
}

TEST_F(ArchivageCrashTest, KilledAtEveryWriteWithRollbackJournals)
{
    const long ecritures = tueAChaqueEcriture(true);
    EXPECT_GT(ecritures, 10);
    RecordProperty("writes", int(ecritures));
}

}  // namespace
