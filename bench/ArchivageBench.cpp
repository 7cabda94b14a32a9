// A season's archiving on a large shop: 100,000 finished contracts with 500,000 lines and
// 50,000 articles move into their season archive, counters included; the season file does
// not exist before and is made by the run. Budget: under 10 s. The same at ten times the
// shop (VELMORA_ARCHIVAGE_10=1, minutes to make): within 13 times the time of the first
// (ratio_1x), peak memory under 1 GB (peak_rss_mb), a sign to the window at least every
// 2 s (max_silence_ms).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "MagasinSql.h"
#include "PointeMemoire.h"
#include "admin/Archivage.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "platform/WinPath.h"

namespace archivage {

constexpr int kArticles = 50000;
constexpr int kContrats = 100000;
constexpr int kLignesParContrat = 5;

constexpr int kSaison = 2018;

void execute(Database& db, const QString& sql) { executeOuArrete(db, sql, "archiving shop"); }

// The live database, built once and copied for each run, since a run empties it.
struct Modele {
    QTemporaryDir dir;
    QString live;
    explicit Modele(int echelle)
    {
        const int kArticles = archivage::kArticles * echelle;
        const int kContrats = archivage::kContrats * echelle;
        live = dir.filePath(QStringLiteral("modele-live.mdb"));
        QString err;
        auto l = Database::createLocal(live, &err);
        if (!l || !Schema::create(*l, DbKind::Main, &err))
            qFatal("archiving shop: %s", qPrintable(err));
        Transaction t(*l);
        const QString& n = kSuite;
        execute(*l, n.arg(kArticles) +
                        QStringLiteral("INSERT INTO Article (NumArticle, Type, MontantTest, Montantrap, JoursLoc) "
                                       "SELECT 'A' || i, 'ski', 0, 0, 0 FROM n"));
        // First days spread over the season (1 June 2018 is day 43252).
        execute(*l, n.arg(kContrats) +
                        QStringLiteral("INSERT INTO Zaririon (Cle, Nom, Prenom, Telephon, Commentaire, DateD, DateF, "
                                       "NbreArtL, NbreArtR, AEncaisse, PasArchiver, RezudazFlag, Etatloc, Encaissement) "
                                       "SELECT i, 'Nom' || i, 'Prenom', '027 123 45 67', 'Remarque', 43252 + i % 363, "
                                       "43259 + i % 363, 5, 5, 0, 0, 0, 0, 150 FROM n"));
        execute(*l, n.arg(kContrats * kLignesParContrat) +
                        QStringLiteral("INSERT INTO DetaiLoc (CleDetailLoc, CleLoc, Article, Montant, NbreJours, Test, "
                                       "Rendu, Loc, Du, Au, Cat) SELECT i, (i - 1) / %1 + 1, 'A' || (1 + i % %2), 30, 6, "
                                       "i % 10 = 0, -1, -1, 43252, 43258, 'A' FROM n")
                            .arg(kLignesParContrat)
                            .arg(kArticles));
        t.commit();
        Database::closeLocal(live);
    }
};

}  // namespace archivage

namespace {

using namespace archivage;

double g_temps1x = 0;  // ms of the first scale's run

void BM_ArchivageSaison(benchmark::State& state)
{
    const int echelle = int(state.range(0));
    if (echelle > 1 && !qEnvironmentVariableIsSet("VELMORA_ARCHIVAGE_10")) {
        state.SkipWithError("ten times the shop: set VELMORA_ARCHIVAGE_10=1");
        for (auto _ : state) {
        }
        return;
    }
    static std::map<int, std::unique_ptr<Modele>> modeles;
    auto& m = modeles[echelle];
    if (!m)
        m = std::make_unique<Modele>(echelle);
    Modele& modele = *m;
    const QString racineAvant = WinPath::root();
    QTemporaryDir racine;
    WinPath::setRoot(racine.path());
    QDir().mkpath(racine.filePath(QStringLiteral("c/archive")));
    const QString live = racine.filePath(QStringLiteral("c/live.mdb"));
    const QString fichierArchive = QStringLiteral("c:\\archive\\2018.mdb");
    const QString archive = WinPath::toLocal(fichierArchive);

    double total = 0, silenceMax = 0, pointe = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Database::closeLocal(live);
        Database::closeLocal(archive);
        for (const QString& f : {live, archive})
            for (const QString& s : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(f + s);
        QFile::copy(modele.live, live);
        auto db = Database::openLocal(live);
        remetPointe();
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        qint64 dernier = 0, silence = 0;
        // Where the longest stretch without a sign lay: after which sign (contracts moved,
        // finishing), up to which.
        QString avant = QStringLiteral("start"), ou;
        const auto decrit = [](const Archivage::Avancement& a) {
            return QStringLiteral("%1%2%3").arg(a.deplaces).arg(a.finition ? "+finishing" : "").arg(a.pendantRequete ? "*" : "");
        };
        const Archivage::ResultatSaison r =
            Archivage::archiveSaison(*db, fichierArchive, kSaison, true, {}, [&](const Archivage::Avancement& a) {
                if (t.elapsed() - dernier > silence) {
                    silence = t.elapsed() - dernier;
                    ou = avant + QStringLiteral(" to ") + decrit(a);
                }
                avant = decrit(a);
                dernier = t.elapsed();
                return true;
            });
        if (t.elapsed() - dernier > silence) {
            silence = t.elapsed() - dernier;
            ou = avant + QStringLiteral(" to the end");
        }
        if (double(silence) >= silenceMax)
            state.SetLabel(("longest silence: " + ou).toStdString());

        state.PauseTiming();
        total += double(t.elapsed());
        ++runs;
        silenceMax = std::max(silenceMax, double(silence));
        pointe = std::max(pointe, pointeMo());
        if (!r.erreur.isEmpty() || r.lignes != qint64(kContrats) * echelle * kLignesParContrat)
            state.SkipWithError(qPrintable(QStringLiteral("archived %1 lines: %2").arg(r.lignes).arg(r.erreur)));
        state.counters["lignes"] = r.lignes;
        state.ResumeTiming();
    }
    Database::closeLocal(live);
    Database::closeLocal(archive);
    WinPath::setRoot(racineAvant);
    const double moyenne = runs ? total / runs : 0;
    if (echelle == 1)
        g_temps1x = moyenne;
    else if (g_temps1x > 0)
        state.counters["ratio_1x"] = moyenne / g_temps1x;
    state.counters["max_silence_ms"] = silenceMax;
    state.counters["peak_rss_mb"] = pointe;
}
BENCHMARK(BM_ArchivageSaison)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
