// A season's archiving on a large shop: 100,000 finished contracts with 500,000 lines and
// 50,000 articles move into their season archive, counters included; the season file does
// not exist before and is made by the run. Budget: under 10 s.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "admin/Archivage.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "platform/WinPath.h"

namespace {

constexpr int kArticles = 50000;
constexpr int kContrats = 100000;
constexpr int kLignesParContrat = 5;
constexpr int kSaison = 2018;

void execute(Database& db, const QString& sql)
{
    if (!db.exec(sql))
        qFatal("archiving shop: %s: %s", qPrintable(sql), qPrintable(db.lastError()));
}

// The live database, built once and copied for each run, since a run empties it.
struct Modele {
    QTemporaryDir dir;
    QString live;
    Modele()
    {
        live = dir.filePath(QStringLiteral("modele-live.mdb"));
        QString err;
        auto l = Database::createLocal(live, &err);
        if (!l || !Schema::create(*l, DbKind::Main, &err))
            qFatal("archiving shop: %s", qPrintable(err));
        Transaction t(*l);
        const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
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

void BM_ArchivageSaison(benchmark::State& state)
{
    static Modele modele;
    const QString racineAvant = WinPath::root();
    QTemporaryDir racine;
    WinPath::setRoot(racine.path());
    QDir().mkpath(racine.filePath(QStringLiteral("c/archive")));
    const QString live = racine.filePath(QStringLiteral("c/live.mdb"));
    const QString fichierArchive = QStringLiteral("c:\\archive\\2018.mdb");
    const QString archive = WinPath::toLocal(fichierArchive);

    for (auto _ : state) {
        state.PauseTiming();
        Database::closeLocal(live);
        Database::closeLocal(archive);
        for (const QString& f : {live, archive})
            for (const QString& s : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(f + s);
        QFile::copy(modele.live, live);
        auto db = Database::openLocal(live);
        state.ResumeTiming();

        const Archivage::ResultatSaison r = Archivage::archiveSaison(*db, fichierArchive, kSaison, true);

        state.PauseTiming();
        if (!r.erreur.isEmpty() || r.lignes != kContrats * kLignesParContrat)
            state.SkipWithError(qPrintable(QStringLiteral("archived %1 lines: %2").arg(r.lignes).arg(r.erreur)));
        state.counters["lignes"] = r.lignes;
        state.ResumeTiming();
    }
    Database::closeLocal(live);
    Database::closeLocal(archive);
    WinPath::setRoot(racineAvant);
}
BENCHMARK(BM_ArchivageSaison)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
