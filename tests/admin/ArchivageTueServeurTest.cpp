// The season archiving on the shop's database server, its workstation killed where it stands
// as a crash or a power cut would: another process archives two seasons and is killed at one
// of its signs after another (its season's transaction open before the first slice, between
// two slices, at the finishing, between the two seasons). After each kill each season is
// either wholly moved or as it was: every contract in exactly one database with its lines, a
// season's schema only for a season that moved, the article counters raised by the seasons
// that moved and only by them. A following run completes the move, and then every counter
// was raised exactly once.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "AutrePoste.h"
#include "Fixture.h"
#include "MoteurEssai.h"
#include "admin/Archivage.h"
#include "data/DateSerial.h"
#include "data/Recordset.h"
#include "data/SeasonArchives.h"
#include "core/Globals.h"

namespace {

// Season 2021 moves in several slices; season 2024 has one contract; one contract stays.
constexpr int kContrats = 2500;
constexpr int k2024 = kContrats + 1;
constexpr int kReste = kContrats + 2;

double jour(int y, int m, int d) { return DateSerial::dayNumber(QDate(y, m, d)); }

class ArchivageTueServeur : public ShopFixture {
protected:
    static QString saison(int annee) { return SeasonArchives::fichier(QStringLiteral("c:\\Velmora\\Zaririon\\Archive\\"), annee); }
    QString marque(const QString& nom) const { return root() + QStringLiteral("/tue-") + nom; }

    static qint64 nombre(Database& d, const QString& sql, const QVariantList& p = {})
    {
        Recordset rs(d, Query(sql, p));
        return rs.eof() ? -1 : rs.field(0).toLongLong();
    }
    static double montant(Database& d, const QString& sql, const QVariantList& p = {})
    {
        Recordset rs(d, Query(sql, p));
        return rs.eof() ? -1 : rs.field(0).toDouble();
    }

    // The shop before any run.
    void remetEnPlace(Database& live)
    {
        for (int annee : {2021, 2024}) {
            Database::close(saison(annee));
            ASSERT_TRUE(live.exec("DROP SCHEMA IF EXISTS " + Database::serverSchema(local(saison(annee))) + " CASCADE"));
        }
        for (const char* t : {"DetaiLoc", "Zaririon", "Article"})
            ASSERT_TRUE(live.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
        const QString contrats = QStringLiteral(
            "INSERT INTO Zaririon (Cle, Nom, DateD, NbreArtL, NbreArtR, AEncaisse, PasArchiver, RezudazFlag, Etatloc) ");
        ASSERT_TRUE(live.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                      .arg(kContrats) +
                                  contrats + QStringLiteral("SELECT i, 'N' || i, ?, 1, 1, 0, 0, 0, 0 FROM n"),
                              {jour(2021, 7, 1)}))
            << live.lastError().toStdString();
        ASSERT_TRUE(live.exec(contrats + QStringLiteral("VALUES (?, 'Mai', ?, 1, 1, 0, 0, 0, 0), (?, 'Dehors', ?, 1, 0, 0, 0, 0, 0)"),
                              {k2024, jour(2025, 5, 31), kReste, jour(2024, 12, 1)}));
        const QString lignes = QStringLiteral("INSERT INTO DetaiLoc (CleDetailLoc, Cle, CleLoc, Article, Montant, NbreJours, Test) ");
        ASSERT_TRUE(live.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                                      .arg(kContrats) +
                                  lignes + QStringLiteral("SELECT i, i * 10, i, 'A', 10, 2, 0 FROM n")));
        ASSERT_TRUE(live.exec(lignes + QStringLiteral("VALUES (?, ?, ?, 'B', 7, 4, 0), (?, ?, ?, 'A', 100, 9, 0)"),
                              {k2024, k2024 * 10, k2024, kReste, kReste * 10, kReste}));
        ASSERT_TRUE(live.exec("INSERT INTO Article (NumArticle, MontantTest, Montantrap, JoursLoc) VALUES "
                              "('A', 1, NULL, 5), ('B', 0, 0, 0)"));
    }

    // Each season wholly moved or as it was; true for each season that moved.
    void verifieEntier(Database& live, bool* s21, bool* s24)
    {
        const qint64 vivants21 = nombre(live, "SELECT COUNT(*) FROM Zaririon WHERE Cle <= ?", {kContrats});
        ASSERT_TRUE(vivants21 == 0 || vivants21 == kContrats) << vivants21;
        *s21 = vivants21 == 0;
        *s24 = nombre(live, "SELECT COUNT(*) FROM Zaririon WHERE Cle = ?", {k2024}) == 0;
        EXPECT_EQ(nombre(live, "SELECT COUNT(*) FROM Zaririon WHERE Cle = ?", {kReste}), 1);
        EXPECT_EQ(nombre(live, "SELECT COUNT(*) FROM DetaiLoc"), (*s21 ? 0 : kContrats) + (*s24 ? 0 : 1) + 1);
        // A season's schema stands only for a season that moved, holding it whole.
        const struct {
            int annee;
            bool deplacee;
            qint64 contrats;
        } saisons[] = {{2021, *s21, kContrats}, {2024, *s24, 1}};
        for (const auto& s : saisons) {
            EXPECT_EQ(Database::stored(local(saison(s.annee))), s.deplacee) << s.annee;
            if (!s.deplacee)
                continue;
            auto a = Database::open(saison(s.annee));
            ASSERT_TRUE(a) << s.annee;
            EXPECT_EQ(nombre(*a, "SELECT COUNT(*) FROM Zaririon"), s.contrats) << s.annee;
            EXPECT_EQ(nombre(*a, "SELECT COUNT(DISTINCT Cle) FROM Zaririon"), s.contrats) << s.annee;
            EXPECT_EQ(nombre(*a, "SELECT COUNT(*) FROM DetaiLoc"), s.contrats) << s.annee;
        }
        // A: 1 test, no other amount, 5 days; season 2021 adds 10 and 2 days a contract. B:
        // season 2024 adds 7 and 4 days.
        EXPECT_DOUBLE_EQ(montant(live, "SELECT COALESCE(Montantrap, 0) FROM Article WHERE NumArticle = 'A'"),
                         *s21 ? 10.0 * kContrats : 0.0);
        EXPECT_EQ(nombre(live, "SELECT JoursLoc FROM Article WHERE NumArticle = 'A'"), 5 + (*s21 ? 2 * kContrats : 0));
        EXPECT_DOUBLE_EQ(montant(live, "SELECT MontantTest FROM Article WHERE NumArticle = 'A'"), 1.0);
        EXPECT_DOUBLE_EQ(montant(live, "SELECT Montantrap FROM Article WHERE NumArticle = 'B'"), *s24 ? 7.0 : 0.0);
        EXPECT_EQ(nombre(live, "SELECT JoursLoc FROM Article WHERE NumArticle = 'B'"), *s24 ? 4 : 0);
        if (*s21) {
            auto a = Database::open(saison(2021));
            ASSERT_TRUE(a);
            EXPECT_DOUBLE_EQ(montant(*a, "SELECT Montant FROM DetaiLocSommes WHERE Article = 'A'"), 10.0 * kContrats);
        }
    }

    // The killed workstation's connection gone from the server, and its season's lock with it.
    void attendDepart(Database& live)
    {
        QElapsedTimer t;
        t.start();
        while (nombre(live, "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                            "AND backend_type = 'client backend' AND pid <> pg_backend_pid()") > 0 &&
               t.elapsed() < 10000)
            QThread::msleep(20);
    }
};

// The workstation that archives: killed by the parent at its sign number demande().
TEST_F(ArchivageTueServeur, AutrePoste)
{
    if (!AutrePoste::actif())
        GTEST_SKIP() << "the other workstation of the two-process tests";
    const int arret = AutrePoste::demande().toInt();
    AutrePoste::aCharge();
    auto live = db();
    ASSERT_TRUE(live);
    int signes = 0;
    const auto avance = [&](const Archivage::Avancement& a) {
        if (a.pendantRequete || ++signes < arret)
            return true;
        QFile f(marque("arret"));
        f.open(QIODevice::WriteOnly);
        f.close();
        for (;;)
            QThread::sleep(1);  // killed here
    };
    for (int annee : {2021, 2024}) {
        const auto r = Archivage::archiveSaison(*live, saison(annee), annee, false, {}, avance);
        ASSERT_TRUE(r.erreur.isEmpty()) << r.erreur.toStdString();
    }
    QFile f(marque("fini"));
    f.open(QIODevice::WriteOnly);
}

TEST_F(ArchivageTueServeur, KilledAtEachSignEverySeasonIsWholeOrAsItWas)
{
    SKIP_UNLESS_SERVER("a workstation killed during the server's transaction; the files' side is ArchivageCrashTest");
    auto live = db();
    int tues = 0;
    for (int arret = 1; arret < 40; ++arret) {
        SCOPED_TRACE("killed at sign " + std::to_string(arret));
        remetEnPlace(*live);
        if (HasFatalFailure())
            return;
        for (const char* m : {"arret", "fini"})
            QFile::remove(marque(QLatin1String(m)));
        AutrePoste::Processus b("ArchivageTueServeur.AutrePoste", root(), QString::number(arret));
        ASSERT_TRUE(b.attendCharge()) << b.sortie().toStdString();
        b.laisse();
        bool tue = false, fini = false;
        for (int i = 0; i < 6000 && !tue && !fini; ++i) {
            tue = QFile::exists(marque("arret"));
            fini = QFile::exists(marque("fini"));
            if (!tue && !fini)
                QThread::msleep(10);
        }
        if (fini) {
            ASSERT_TRUE(b.attendFin()) << b.sortie().toStdString();
        } else {
            ASSERT_TRUE(tue) << "the other workstation neither stopped at its sign nor ended";
            b.arrete();
            ++tues;
            attendDepart(*live);
            bool s21 = false, s24 = false;
            verifieEntier(*live, &s21, &s24);
            // The next run completes the move.
            for (int annee : {2021, 2024}) {
                const auto r = Archivage::archiveSaison(*live, saison(annee), annee, false);
                EXPECT_TRUE(r.erreur.isEmpty()) << r.erreur.toStdString();
            }
        }
        bool s21 = false, s24 = false;
        verifieEntier(*live, &s21, &s24);
        EXPECT_TRUE(s21 && s24);
        if (fini || HasFailure())
            break;
    }
    // Before the first season, inside each season's transaction, between the seasons.
    EXPECT_GE(tues, 6);
    RecordProperty("kills", tues);
}

}  // namespace
