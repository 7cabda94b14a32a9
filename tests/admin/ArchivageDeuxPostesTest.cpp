// The same season's archiving started on two workstations at the same moment: one holds the
// season and archives it, the other is told who does and touches neither database; never
// both, never neither, and every contract ends in exactly one database. On the server too,
// where each season is a schema and its lock one of the server's.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <unistd.h>
#include <QThread>

#include "AutrePoste.h"
#include "Fixture.h"
#include "MoteurEssai.h"
#include "admin/Archivage.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "platform/WinPath.h"
#include "core/Globals.h"

namespace {

constexpr int kContrats = 40;

class ArchivageDeuxPostes : public ShopFixture {
protected:
    static QString saison() { return QStringLiteral("c:\\Velmora\\Zaririon\\Archive\\2021.mdb"); }
    QString marque(const QString& nom) const { return root() + QStringLiteral("/archivage-") + nom; }

    // One workstation's run; while it holds the season (at the clerk's question whether to
    // print the list) it waits until the other has been answered, so both runs overlap.
    // Its outcome goes to a file for the parent: "N" contracts moved, or "!" and the message.
    Archivage::ResultatSaison course(const QString& moi, const QString& autre)
    {
        auto live = db();
        const auto demande = [&](qint64) {
            for (int i = 0; i < 500 && !QFile::exists(marque(autre)); ++i)
                QThread::msleep(10);
            return false;
        };
        const Archivage::ResultatSaison r = Archivage::archiveSaison(*live, saison(), 2021, false, demande);
        QFile f(marque(moi));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((r.erreur.isEmpty() ? QString::number(r.contrats) : (r.autrePoste ? "!" : "?") + r.erreur).toUtf8());
        return r;
    }
    int compte(Database& d, const QString& sql)
    {
        Recordset rs(d, Query(sql));
        return rs.eof() ? -1 : rs.field(0).toInt();
    }
};

TEST_F(ArchivageDeuxPostes, AutrePoste)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    AutrePoste::aCharge();
    course("b", "a");
}

TEST_F(ArchivageDeuxPostes, StartedAtOnceOneArchivesAndTheOtherIsToldWhoDoes)
{
    auto live = db();
    const double jour = DateSerial::dayNumber(QDate(2021, 7, 1));
    const QString archive = local(saison());
    int gagnesIci = 0;
    for (int tour = 1; tour <= 30; ++tour) {
        SCOPED_TRACE("round " + std::to_string(tour));
        Database::closeLocal(archive);
        if (live->onServer()) {
            ASSERT_TRUE(live->exec("DROP SCHEMA IF EXISTS " + Database::serverSchema(archive) + " CASCADE"));
        }
        for (const char* s : {"", "-journal"})
            QFile::remove(archive + QLatin1String(s));
        for (const char* m : {"a", "b"})
            QFile::remove(marque(QString::fromLatin1(m)));
        ASSERT_TRUE(live->exec("DELETE FROM DetaiLoc"));
        ASSERT_TRUE(live->exec("DELETE FROM Zaririon"));
        for (int k = 1; k <= kContrats; ++k) {
            ASSERT_TRUE(live->exec(QStringLiteral("INSERT INTO Zaririon (Cle, Nom, Prenom, DateD, DateF, NbreArtL, NbreArtR, "
                                                  "AEncaisse, PasArchiver, RezudazFlag, Etatloc) "
                                                  "VALUES (?,'Muller','Anna',?,?,1,1,0,0,0,0)"),
                                   {k, jour, jour + 6}));
            ASSERT_TRUE(live->exec(QStringLiteral("INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, Montant, NbreJours, "
                                                  "Test, Rendu, Loc, Cle) VALUES (?,?,'A',10,2,0,-1,-1,?)"),
                                   {k, k, k * 10}));
        }

        AutrePoste::Processus b("ArchivageDeuxPostes.AutrePoste", root(), "");
        ASSERT_TRUE(b.attendCharge()) << b.sortie().toStdString();
        b.laisse();
        // Every other round the other workstation gets a head start, so each side wins some.
        if (tour % 2 == 0)
            QThread::msleep(100);
        const Archivage::ResultatSaison ici = course("a", "b");
        ASSERT_TRUE(b.attendFin()) << b.sortie().toStdString();
        QFile f(marque("b"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString la = QString::fromUtf8(f.readAll());

        // Exactly one archived every contract; the other was told, by the workstation's name.
        const bool archiveIci = ici.erreur.isEmpty();
        const QString dit = archiveIci ? la : QStringLiteral("!") + ici.erreur;
        EXPECT_EQ(archiveIci ? ici.contrats : la.toLongLong(), kContrats) << ici.erreur.toStdString() << " / "
                                                                           << la.toStdString();
        EXPECT_TRUE(dit.startsWith(u'!')) << dit.toStdString();
        EXPECT_TRUE(dit.contains(QString::fromUtf8("un autre poste (%1) l'archive").arg(QSysInfo::machineHostName())))
            << dit.toStdString();
        gagnesIci += archiveIci;

        // Every contract in exactly one file.
        auto a = Database::open(saison());
        ASSERT_TRUE(a);
        EXPECT_EQ(compte(*live, "SELECT COUNT(*) FROM Zaririon"), 0);
        EXPECT_EQ(compte(*a, "SELECT COUNT(*) FROM Zaririon"), kContrats);
        EXPECT_EQ(compte(*a, "SELECT COUNT(DISTINCT Cle) FROM Zaririon"), kContrats);
        EXPECT_EQ(compte(*a, "SELECT COUNT(*) FROM DetaiLoc"), kContrats);
        EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".lock")));
    }
    std::printf("this workstation archived %d of 30 rounds, the other %d\n", gagnesIci, 30 - gagnesIci);
}

// A season lock left behind (empty, its writer killed before a word; its number since given to
// another running program; this very program's) never refuses the season's archiving.
TEST_F(ArchivageDeuxPostes, ASeasonLockLeftBehindIsTakenOverAtOnce)
{
    SKIP_UNLESS_FILES("a lock file beside the season file; the server's lock goes with its holder's connection "
                      "(ArchivageTueServeur)");
    auto live = db();
    const double jour = DateSerial::dayNumber(QDate(2021, 7, 1));
    const QString archive = local(saison());
    const QByteArray poste = QSysInfo::machineHostName().toUtf8();
    const QByteArray restes[] = {
        "",
        QByteArray::number(::getppid()) + "\nvelmora\n" + poste + "\n",
        QByteArray::number(::getpid()) + "\nvelmora\n" + poste + "\n",
    };
    int cle = 0;
    for (const QByteArray& reste : restes) {
        SCOPED_TRACE(reste.toStdString());
        ++cle;
        ASSERT_TRUE(live->exec(QStringLiteral("INSERT INTO Zaririon (Cle, Nom, Prenom, DateD, DateF, NbreArtL, NbreArtR, "
                                              "AEncaisse, PasArchiver, RezudazFlag, Etatloc) "
                                              "VALUES (?,'Muller','Anna',?,?,1,1,0,0,0,0)"),
                               {cle, jour, jour + 6}));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(archive).absolutePath()));
        QFile f(archive + QStringLiteral(".lock"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(reste);
        f.close();
        QElapsedTimer t;
        t.start();
        const Archivage::ResultatSaison r =
            Archivage::archiveSaison(*live, saison(), 2021, false, [](qint64) { return false; });
        EXPECT_TRUE(r.erreur.isEmpty()) << r.erreur.toStdString();
        EXPECT_FALSE(r.autrePoste);
        EXPECT_EQ(r.contrats, 1);
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".lock")));
    }
}

}  // namespace
