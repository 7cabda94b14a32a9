// `velmora --upgrade` on a main file it cannot read or bring up names the file and why and
// ends with a non-zero status; a file a power cut left with an unfinished save is recovered
// first, as every opening does, then brought up.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CrashVfs.h"
#include "Fixture.h"
#include "MoteurEssai.h"
#include "core/DataRoot.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "platform/WinPath.h"

namespace {

class MiseAJourLigneDeCommande : public ShopFixture {
protected:
    void TearDown() override
    {
        Database::setAvanceMiseAJour({});
        ShopFixture::TearDown();
    }
    int lance(QString* sortie, QString* erreurs)
    {
        Database::closeAll();
        const int statut = DataRoot::metAJourEnLigneDeCommande(root(), sortie, erreurs);
        Settings::readAll(false);
        return statut;
    }
};

TEST_F(MiseAJourLigneDeCommande, AMainFileThatCannotBeReadIsNamedWithWhyAndTheRunFails)
{
    SKIP_UNLESS_FILES("the bytes of a database file");
    const QString principale = glb().GlbBase;
    const QString chemin = local(principale);
    Database::closeAll();
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saine = f.readAll();
    f.close();
    ASSERT_GT(saine.size(), 8 * 4096);
    struct Cas {
        const char* nom;
        QByteArray octets;
        QString raison;
    };
    const QString montre = WinPath::shown(principale);
    const QList<Cas> cas = {
        {"empty", QByteArray(), QString::fromUtf8("est vide")},
        {"cut", saine.left(saine.size() / 2), QString::fromUtf8("endommagée")},
        {"unreadable", QByteArray(saine.size(), '\x5A'), QString::fromUtf8("n'est pas une base de données du programme")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Database::closeAll();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.octets);
        f.close();
        QString sortie, erreurs;
        EXPECT_EQ(lance(&sortie, &erreurs), 1);
        EXPECT_TRUE(erreurs.contains(montre + QString::fromUtf8(" : mise à jour impossible : ")))
            << erreurs.toStdString();
        EXPECT_TRUE(erreurs.contains(c.raison)) << erreurs.toStdString();
        EXPECT_EQ(QFile(chemin).size(), c.octets.size());  // left as it was
    }
    if (::geteuid() != 0) {
        // Without the right to read it.
        Database::closeAll();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(saine);
        f.close();
        ASSERT_TRUE(f.setPermissions({}));
        QString sortie, erreurs;
        EXPECT_EQ(lance(&sortie, &erreurs), 1);
        EXPECT_TRUE(erreurs.contains(montre)) << erreurs.toStdString();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(MiseAJourLigneDeCommande, AFileLeftWithAnUnfinishedSaveIsRecoveredThenBroughtUp)
{
    SKIP_UNLESS_FILES("a file's journal after a power cut");
    CrashVfs::install();
    const QString principale = glb().GlbBase;
    const QString chemin = local(principale);
    {
        auto d = db();
        ASSERT_TRUE(d->exec("CREATE TABLE IF NOT EXISTS Essai (n INTEGER, t TEXT)"));
        ASSERT_TRUE(d->exec("INSERT INTO Essai VALUES (1, 'avant')"));
        ASSERT_TRUE(d->setVersion(Schema::kVersion - 1));
    }
    Database::closeAll();
    ASSERT_TRUE(CrashVfs::keep({chemin}));
    // A save of many pages killed at each write until one leaves the file changed with its
    // journal beside it: the state a power cut leaves.
    const auto enregistre = [&] {
        auto d = Database::open(principale);
        return d && d->exec("UPDATE Essai SET t = 'après'") &&
               d->exec("INSERT INTO Essai SELECT n + 1, printf('%0500d', n) FROM Essai") &&
               d->exec("INSERT INTO Essai SELECT n + 1, printf('%0500d', n) FROM Essai");
    };
    bool journal = false;
    for (int n = 1; n <= 200 && !journal; ++n) {
        CrashVfs::restore({chemin});
        const CrashVfs::Outcome issue = CrashVfs::runKilledAt(n, enregistre);
        ASSERT_EQ(issue, CrashVfs::Outcome::Killed) << "write " << n;
        journal = QFile(chemin + "-journal").size() > 512;
        if (journal) {
            // The file itself was written: without the journal it would be read wrong.
            sqlite3* h = nullptr;
            ASSERT_EQ(sqlite3_open_v2(chemin.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
            sqlite3_stmt* st = nullptr;
            const int rc = sqlite3_prepare_v2(h, "PRAGMA user_version", -1, &st, nullptr);
            journal = rc != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW;
            sqlite3_finalize(st);
            sqlite3_close(h);
        }
    }
    ASSERT_TRUE(journal) << "no kill left a journal to recover";

    QString sortie, erreurs;
    EXPECT_EQ(lance(&sortie, &erreurs), 0) << erreurs.toStdString();
    EXPECT_EQ(erreurs, "");
    EXPECT_TRUE(sortie.contains(WinPath::shown(principale) + QString::fromUtf8(" : mis à jour."))) << sortie.toStdString();
    EXPECT_FALSE(QFile::exists(chemin + "-journal"));
    auto d = db();
    Recordset rs(*d, Query("SELECT COUNT(*), MAX(t) FROM Essai"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toInt(), 1);
    EXPECT_EQ(rs.field(1).toString(), "avant");
    EXPECT_EQ(d->version(), Schema::kVersion);
    EXPECT_EQ(d->integrity(), "ok");
}

// A FIFO, a device or a folder in place of a database, its journal or a settings file, and a
// settings file missing or unreadable: named at once, the run failed, never waited on. The
// start makes the same check of the settings files before its first window.
TEST_F(MiseAJourLigneDeCommande, OddOrMissingFilesAreNamedAtOnceAndTheRunFails)
{
    const QString base = local(glb().GlbBase);
    const QString reglages = local(glb().GlbCheminIni);
    const QString stock = local(QStringLiteral("Stock.ini"));
    const auto fifo = [](const QString& f) {
        QFile::remove(f);
        return ::mkfifo(QFile::encodeName(f).constData(), 0600) == 0;
    };
    const struct {
        const char* cas;
        QString fichier;  // the file named
        std::function<bool()> prepare;
        QString dit;
        bool auDemarrage;  // the start refuses it too
        bool fichiers = false;  // a database file's own (on the server the database is no file)
    } cas[] = {
        {"a FIFO as the main database", base, [&] { return fifo(base); }, QString::fromUtf8("n'est pas un fichier ordinaire"), false,
         true},
        {"a FIFO as its journal", base + "-journal", [&] { return fifo(base + "-journal"); },
         QString::fromUtf8("n'est pas un fichier ordinaire"), false, true},
        {"a FIFO as the settings", reglages, [&] { return fifo(reglages); }, QString::fromUtf8("n'est pas un fichier ordinaire"), true},
        {"a folder as the settings", reglages, [&] { return QFile::remove(reglages) && QDir().mkdir(reglages); },
         QString::fromUtf8("n'est pas un fichier ordinaire"), true},
        {"no settings", reglages, [&] { return QFile::remove(reglages); }, QString::fromUtf8("est introuvable"), false},
        {"no stock settings", stock, [&] { return QFile::remove(stock); }, QString::fromUtf8("est introuvable"), false},
        {"unreadable settings", reglages, [&] { return ::geteuid() != 0 && QFile(reglages).setPermissions({}); },
         QString::fromUtf8("ne peut pas être lu"), true},
    };
    for (const auto& c : cas) {
        if (c.fichiers && MoteurEssai::serveur())
            continue;
        SCOPED_TRACE(c.cas);
        Database::closeAll();
        const QString copie = c.fichier + ".bon";
        const bool existait = QFile::exists(c.fichier);
        if (existait) {
            ASSERT_TRUE(QFile::copy(c.fichier, copie));
        }
        if (!c.prepare()) {
            QFile::remove(copie);
            continue;  // a case this machine cannot make (root reads everything)
        }
        QElapsedTimer t;
        t.start();
        QString sortie, erreurs;
        EXPECT_EQ(lance(&sortie, &erreurs), 1);
        EXPECT_TRUE(erreurs.contains(QDir::toNativeSeparators(c.fichier))) << erreurs.toStdString();
        EXPECT_TRUE(erreurs.contains(c.dit)) << erreurs.toStdString();
        WinPath::setRoot(root());
        const QStringList auDemarrage = DataRoot::reglagesRefuses(false);
        EXPECT_EQ(!auDemarrage.isEmpty(), c.auDemarrage) << auDemarrage.join(u'\n').toStdString();
        EXPECT_LT(t.elapsed(), 1000);
        QFile(c.fichier).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QDir(c.fichier).removeRecursively();
        QFile::remove(c.fichier);
        if (existait) {
            ASSERT_TRUE(QFile::rename(copie, c.fichier));
        }
    }
    QString sortie, erreurs;
    EXPECT_EQ(lance(&sortie, &erreurs), 0) << erreurs.toStdString();
}

}  // namespace
