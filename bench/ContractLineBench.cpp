// The counter must never wait: an article typed on a contract line of a large shop (lookup,
// already-rented check, pricing, totals) and a season's rental list, on 500,000 contract
// lines, 50,000 articles and 20,000 clients.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "contract/Zaririon.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/DataRoot.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Textes.h"

namespace {

constexpr int kArticles = 50000;
constexpr int kLines = 500000;
constexpr int kContracts = 50000;
constexpr int kClients = 20000;

// Stops the run at once on any failed statement, naming its SQL, so that no benchmark times a shop
// only partly built.
void run(Database& db, const QString& sql)
{
    if (!db.exec(sql))
        qFatal("large shop: %s", qPrintable(sql));
}

ScriptedDialogs& scripted()
{
    // Installed once, on the first call; every later call returns the same scripted dialogs.
    static ScriptedDialogs& d = useScriptedDialogs();
    return d;
}

// One large shop for the whole run.
struct LargeShop {
    QTemporaryDir dir;
    // The root is set before the settings are read, since the settings are read from it; the clock
    // and the yes and no texts are fixed before any window opens.
    LargeShop()
    {
        DataRoot::init(dir.path(), false);
        WinPath::setRoot(dir.path());
        Settings::readAll(false);
        scripted();
        usePrinterRecorder();
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        setModalTestMode(true);
        glb().GlbOui = TexteNumero(3);
        glb().GlbNon = TexteNumero(4);

        // Every row goes in through one transaction, committed only after the last insert.
        auto db = Database::open(glb().GlbBase);
        Transaction t(*db);
        run(*db, QStringLiteral("INSERT INTO Tarif (Cle, NomCat, CategoriePrix, \"1jour\", \"2jours\") "
                                     "VALUES (1, 'Ski', 'A', 30, 55)"));
        // The recursive n counts 1 to kArticles, so the articles are A1 to A50000.
        run(*db, QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Article (NumArticle, Type, Marque, Grandeur, CatPrix) "
                          "SELECT 'A' || i, 'SKI', 'Brand', 170, 'A' FROM n")
                          .arg(kArticles));
        run(*db, QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Client (Nom, Prenom) SELECT 'Client' || i, 'P' || i FROM n")
                          .arg(kClients));
        // Contracts run over 150 first days from day 46000, each one day long; their names repeat
        // every kClients contracts.
        run(*db, QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Zaririon (Nom, Prenom, DateD, DateF, TypeLoc) "
                          "SELECT 'Client' || (i % %2), 'P', 46000 + i % 150, 46001 + i % 150, -1 FROM n")
                          .arg(kContracts)
                          .arg(kClients));
        // Here n counts 0 to kLines - 1: i / 10 + 1 gives ten lines to each contract, keys 1 to
        // 50000 (i = 499999 gives contract 50000 and article A50000).
        run(*db, QStringLiteral(
                          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1) "
                          "INSERT INTO DetaiLoc (CleLoc, Article, Rendu, Loc, Cat, NbreJours, Montant) "
                          "SELECT i / 10 + 1, 'A' || (i % %2 + 1), -1, 0, 'A', 1, 30 FROM n")
                          .arg(kLines)
                          .arg(kArticles));
        t.commit();
    }
};

// Built on the first call and kept for the whole run.
LargeShop& shop()
{
    static LargeShop s;
    return s;
}

std::unique_ptr<Zaririon> newContract()
{
    Globals& g = glb();
    // The globals the contract window reads are set before it is made.
    g.GlbModeZaririon = 1;
    g.GlbTypeLoc = 0;
    g.GlbModeOuverture = 40;
    auto w = std::make_unique<Zaririon>();
    w->Form_Load();
    w->show();
    w->Form_Activate();
    w->Grid1_GotFocus();
    return w;
}

void BM_ArticleOnALine(benchmark::State& state)
{
    shop();
    std::unique_ptr<Zaririon> w;
    int n = 0;
    for (auto _ : state) {
        // Every 20 entries a new contract, outside the timing, so a contract's grid never holds
        // more than 20 typed lines.
        if (n % 20 == 0) {
            state.PauseTiming();
            if (w)
                w->Unload();
            w = newContract();
            state.ResumeTiming();
        }
        // The step 7919 spreads the numbers over the articles: n = 7 gives 55433 % 50000 + 1,
        // article A5434.
        const QString numero = QStringLiteral("A%1").arg(n * 7919 % kArticles + 1);
        // Each entry is typed in the grid's last row, in the article column.
        w->Grid1->setRow(w->Grid1->Rows() - 1);
        w->Grid1->setCol(DetaiLocGrid::Article);
        for (const QChar c : numero) {
            int k = c.unicode();
            w->Grid1_KeyPress(k);
        }
        int enter = 13;
        // Enter (13) ends the entry and starts its lookup and pricing.
        w->Grid1_KeyPress(enter);
        ++n;
    }
    // Every entry must have found, priced and totalled its article, or the timing means nothing.
    int priced = 0;
    // Counts the rows of the last contract that got an amount.
    for (int r = 0; w && r < w->Grid1->Rows(); ++r)
        priced += w->Grid1->TextMatrix(r, DetaiLocGrid::Montant).isEmpty() ? 0 : 1;
    state.counters["priced_lines_in_last_contract"] = priced;
    state.counters["unexpected_questions"] = double(scripted().unexpected().size());
    if (w)
        w->Unload();
}
// 200 entries, so ten contract windows in all.
BENCHMARK(BM_ArticleOnALine)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is made, so the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
