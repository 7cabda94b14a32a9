// Printing at the counter through a real print system (a CUPS daemon of the bench's own, an
// office queue on A4 and a receipt queue on an 80 mm roll): the time the window's thread
// spends on a receipt printed right after a contract, from the choice of the till printer to
// the end of the document, and the print system's programs it ran meanwhile. The first
// receipt (nothing known of the queues yet) is measured apart. Skipped where cupsd cannot run.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/PrinterSystem.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/QuittanceTicket.h"
#include "core/Settings.h"
#include "PrivateCups.h"

namespace {

struct Boutique {
    QTemporaryDir dir;
    std::unique_ptr<PrivateCups> cups;
    QString pourquoiPas;
    Boutique()
    {
        DataRoot::init(dir.path(), false);
        WinPath::setRoot(dir.path());
        Settings::readAll(false);
        useScriptedDialogs();
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        cups = std::make_unique<PrivateCups>();
        if (!cups->running()) {
            pourquoiPas = cups->reason();
            return;
        }
        if (!cups->addQueue(QStringLiteral("Laser"), QStringLiteral("Velmora Laser"), QStringLiteral("A4")) ||
            !cups->addQueue(QStringLiteral("Ticket80"), QStringLiteral("Velmora Ticket"), QStringLiteral("X80MMY200MM"))) {
            pourquoiPas = QStringLiteral("the queues could not be made");
            return;
        }
        glb().GlbImprimanteLoc = QStringLiteral("Velmora Laser,winspool,Ne00:");
        glb().GlbImprimanteCaisse = QStringLiteral("Velmora Ticket,winspool,LPT1:");
    }
    // The print side of a freshly started program: nothing known of the queues.
    void depart()
    {
        Printer::useSystemPrinterList();
        usePrinterDevices();
    }
};

Boutique& boutique()
{
    static Boutique b;
    return b;
}

QuittanceTicket::Contenu quittance()
{
    QuittanceTicket::Contenu c;
    c.client = QStringLiteral("Muster Hans");
    c.articles = {{QStringLiteral("Ski Atomic 170"), {}, QStringLiteral("18.00"), QStringLiteral("18.00")}};
    c.total = QStringLiteral("18.00");
    c.paiement = QStringLiteral("Comptant");
    return c;
}

void contrat()
{
    ChoisitImprimante(glb().GlbImprimanteLoc);
    printer().Print(QStringLiteral("Contrat 1234"));
    printer().EndDoc();
}

void recu()
{
    QuittanceTicket::ChoisitImprimante();
    QuittanceTicket::Imprime(quittance());
}

// The print system's programs the window's thread ran since the count was cleared.
int commandesFenetre()
{
    int n = 0;
    for (const PrintCommand& c : printCommandsRun())
        n += c.windowThread ? 1 : 0;
    return n;
}

// `attendContrat`: the contract's job has reached CUPS before the receipt starts; otherwise it
// is being handed over aside while the receipt is drawn, as at the counter.
void recuApresContrat(benchmark::State& state, bool attendContrat)
{
    Boutique& b = boutique();
    if (!b.pourquoiPas.isEmpty()) {
        state.SkipWithError(b.pourquoiPas.toStdString().c_str());
        return;
    }
    b.depart();
    contrat();
    recu();
    Printer::waitForJobs();
    int commandes = 0, papiers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        contrat();
        if (attendContrat)
            Printer::waitForJobs();
        clearPrintCommandsRun();
        state.ResumeTiming();
        recu();
        state.PauseTiming();
        commandes += commandesFenetre();
        for (const PrintCommand& c : printCommandsRun())
            papiers += c.program == QLatin1String("lpoptions") || c.program == QLatin1String("ipptool") ? 1 : 0;
        Printer::waitForJobs();
        state.ResumeTiming();
    }
    state.counters["window_thread_commands"] = benchmark::Counter(commandes, benchmark::Counter::kAvgIterations);
    state.counters["paper_lookups"] = benchmark::Counter(papiers, benchmark::Counter::kAvgIterations);
}

void BM_ReceiptAfterAContract(benchmark::State& state) { recuApresContrat(state, false); }
BENCHMARK(BM_ReceiptAfterAContract)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ReceiptAfterAContractHandedOver(benchmark::State& state) { recuApresContrat(state, true); }
BENCHMARK(BM_ReceiptAfterAContractHandedOver)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first receipt of a program: the list of queues and the roll's paper are asked then.
void BM_FirstReceipt(benchmark::State& state)
{
    Boutique& b = boutique();
    if (!b.pourquoiPas.isEmpty()) {
        state.SkipWithError(b.pourquoiPas.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Printer::waitForJobs();
        b.depart();
        state.ResumeTiming();
        recu();
    }
    Printer::waitForJobs();
}
BENCHMARK(BM_FirstReceipt)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
