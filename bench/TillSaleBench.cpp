// A sale posted at the till of a large shop: a stock article and a plain line, a credit
// sheet closed with it, the three database files committed as one with full syncs, the
// export record and the receipt (recorded). The clerk must not wait: under 100 ms.
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "data/Database.h"
#include "data/Recordset.h"
#include "platform/Clock.h"
#include "platform/MaskedEdit.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/DataRoot.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "till/Caisse.h"

namespace {

// Articles numbered 1 to kStock, each with one size row in DetailStock.
constexpr int kStock = 50000;
// Journal rows in Caisse. Their Date runs over 300 values, from 46000 to 46299: i = 1 gives 46001,
// and i = 300 gives 46000.
constexpr int kJournal = 200000;

// Any setup statement that fails stops the whole process with the statement and its error.
void run(Database& db, const QString& sql)
{
    if (!db.exec(sql))
        qFatal("till shop: %s: %s", qPrintable(sql), qPrintable(db.lastError()));
}

// The shop is built once in a temporary directory. The directory is removed when the object is
// destroyed at exit.
struct TillShop {
    QTemporaryDir dir;
    TillShop()
    {
        // Data root and Windows path root are both pointed at the temporary directory before the
        // settings are read.
        DataRoot::init(dir.path(), false);
        WinPath::setRoot(dir.path());
        Settings::readAll(false);
        // Dialogs are scripted and printing is recorded, so no posting blocks on a window or a
        // device.
        useScriptedDialogs();
        usePrinterRecorder();
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        setModalTestMode(true);
        // Replaced by a callable that does nothing, so a posting never waits on it.
        Caisse::pauseTicket() = [](int) {};
        Globals& g = glb();
        // Till and stock numbers are padded to 20 characters. The stock rows below carry
        // numMagasin 2 and the journal rows NumCaisse '1', to match.
        g.GlbNumCaisse = QStringLiteral("1").leftJustified(20, QLatin1Char(' '));
        g.GlbNumStock = QStringLiteral("2").leftJustified(20, QLatin1Char(' '));
        g.GlbTicketAuto = 1;
        g.GlbOuvertureCaisse = 0;

        auto main = Database::open(g.GlbBase);
        {
            Transaction t(*main);
            // Each table is cleared, then given exactly one row: the 'Divers' department that the
            // second sale line names, and a 'Cash' payment type.
            run(*main, QStringLiteral("DELETE FROM Rayon"));
            run(*main, QStringLiteral("DELETE FROM TypePaiement"));
            run(*main, QStringLiteral("INSERT INTO Rayon (Rayons, MontantDefaut, TypeRayon) VALUES ('Divers', NULL, 3)"));
            run(*main, QStringLiteral("INSERT INTO TypePaiement (TypePaiement, Pourcent) VALUES ('Cash', 0)"));
            run(*main, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO Caisse (Date, NumCaisse, nbrePce, PrixtotalPce) "
                                      "SELECT 46000 + i % 300, '1', 1, 10 FROM n")
                           .arg(kJournal));
            t.commit();
        }
        auto stock = Database::open(g.GlbBaseDonneeStock);
        {
            Transaction t(*stock);
            // Stock of 1000000 per article, so 100 postings never run an article out.
            run(*stock, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO Stock (numero, numMagasin, cat3, PrixVente, Stock1) "
                                       "SELECT i, 2, 'Gants', 60, 1000000 FROM n")
                            .arg(kStock));
            run(*stock, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO DetailStock (proprietaire, NoTaille, numMagasin, Stock) "
                                       "SELECT i, 5, 2, 1000000 FROM n")
                            .arg(kStock));
            t.commit();
        }
        auto pret = Database::open(g.GlbBasePret);
        // A single active credit client, written outside any transaction.
        run(*pret, QStringLiteral("INSERT INTO PretClient (Nom, Actif) VALUES ('Dupont', -1)"));
    }
};

void BM_TillSaleWithStockAndCredit(benchmark::State& state)
{
    // Static: the shop is built on the first call, before the timed loop.
    static TillShop shop;
    glb().GlbTypeAppel = 0;
    auto w = std::make_unique<Caisse>();
    w->Form_Load();
    w->show();
    // Load, show, then activate, in the order the form's lifecycle expects.
    w->Form_Activate();
    // Calls a KeyDown handler with a key code held in a variable, because handlers take the code
    // by reference and may change it.
    auto touche = [&](void (Caisse::*h)(int&, int), int key) {
        int k = key;
        ((*w).*h)(k, 0);
    };
    // First line: quantity 1 and an article code; Return looks the code up and Insert adds the
    // line.
    w->Element->setText(QStringLiteral("1"));
    w->ListeRubrique->setEditText(QStringLiteral("200001234505"));
    touche(&Caisse::ListeRubrique_KeyDown, Qt::Key_Return);
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
    // Second line: department 'Divers' for an amount of 5, with no article.
    w->Element->setText(QStringLiteral("1"));
    w->ListeRubrique->setEditText(QStringLiteral("Divers"));
    w->Montant->setText(QStringLiteral("5"));
    touche(&Caisse::Encaisse_KeyDown, Qt::Key_Insert);
    w->ClePret->setText(QStringLiteral("1"));
    int posted = 0;
    // Every iteration posts the same basket; only postings that return true are counted.
    for (auto _ : state)
        posted += w->EnregistreVente(1, QStringLiteral("0"), 1, 0) ? 1 : 0;
    // Each posting must have stored its sale, or the timing means nothing.
    state.counters["posted"] = posted;
    auto stock = Database::open(glb().GlbBaseDonneeStock);
    Recordset rs(*stock, Query(QStringLiteral("SELECT Stock1 FROM Stock WHERE numero = 12345")));
    // How far the postings lowered article 12345's Stock1 from the 1000000 it started with.
    state.counters["stock_lowered_by"] = 1000000 - rs.fieldDouble(QStringLiteral("Stock1"));
    w->Unload();
}
// A fixed 100 postings, reported in milliseconds.
BENCHMARK(BM_TillSaleWithStockAndCredit)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
