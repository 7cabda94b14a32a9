/*
 * Drives the printer of printed documents: chooses a print queue or a PDF file, draws text, lines
 * and pictures in twips through a PrintTarget, and says the outcome to the clerk. The print
 * system's queue listing, each queue's paper and its driver are cached. The listing is refreshed
 * by work handed to printAside, and the caches drop queues whose listing changed. ensureDoc opens
 * a document on first drawing, falling back to a PDF when the printer will not start. EndDoc ends
 * it, and any answer that comes back aside is said later in the window's thread through aDire. A
 * single Printer is kept in g_printer, drawing on devices or into a PrinterRecorder.
 */
#include "platform/Printer.h"

#include <cmath>
#include <mutex>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSet>

#include "platform/Dialogs.h"
#include "platform/PrintFaces.h"
#include "platform/PrinterBackends.h"
#include "platform/WinPath.h"

namespace {
// Once set, every listing, paper and reachability question is answered from these test values
// instead of the print system.
std::optional<QList<PrintQueue>> g_testQueues;
QHash<QString, QueuePaper> g_testPapers;
bool g_testServiceDown = false;
std::unique_ptr<Printer> g_printer;
std::unique_ptr<PrinterRecorder> g_recorder;
bool g_recording = false;
// When set, it replaces the French message boxes for every notice.
Printer::NoticeSayer g_notice;

QString raisonFrancais(PrintFailure f, const QString& detail)
{
    QString r;
    switch (f) {
    case PrintFailure::None: break;
    case PrintFailure::ServiceUnreachable: r = QStringLiteral("le service d'impression ne répond pas"); break;
    case PrintFailure::QueueMissing: r = QStringLiteral("cette imprimante n'existe pas (plus) dans le service d'impression"); break;
    case PrintFailure::QueueRejecting: r = QStringLiteral("l'imprimante refuse les travaux"); break;
    case PrintFailure::QueueStopped: r = QStringLiteral("l'imprimante est arrêtée (éteinte, sans papier ou bloquée)"); break;
    case PrintFailure::JobRefused: r = QStringLiteral("le service d'impression a refusé le travail"); break;
    }
    // The detail, when there is one, is added in parentheses, for example "l'imprimante refuse les
    // travaux (x)".
    return detail.isEmpty() ? r : r + QStringLiteral(" (") + detail + QLatin1Char(')');
}

void direFrancais(const PrintNotice& n)
{
    const QString titre = QStringLiteral("Impression");
    switch (n.kind) {
    case PrintNotice::TiroirFerme:
        dialogs().MsgBox(QStringLiteral("Aucune imprimante installée ne correspond à l'imprimante de caisse :\r\n"
                                        "le tiroir-caisse n'est pas ouvert."),
                         vbExclamation, titre);
        break;
    case PrintNotice::ImprimanteEnPanne:
        dialogs().MsgBox(QStringLiteral("L'imprimante %1 n'a pas pu imprimer.\r\nLe document est enregistré dans le fichier :\r\n%2")
                             .arg(n.printer, n.file),
                         vbExclamation, titre);
        break;
    case PrintNotice::AucuneImprimante:
        dialogs().MsgBox(QStringLiteral("Aucune imprimante installée ne correspond à l'imprimante demandée.\r\n"
                                        "Le document est enregistré dans le fichier :\r\n%1")
                             .arg(n.file),
                         vbInformation, titre);
        break;
    case PrintNotice::NonImprime:
        dialogs().MsgBox(QStringLiteral("Le document n'est pas imprimé sur l'imprimante %1 : %2.\r\n"
                                        "Le document est enregistré dans le fichier :\r\n%3")
                             .arg(n.printer, raisonFrancais(n.failure, n.detail), n.file),
                         vbExclamation, titre);
        break;
    case PrintNotice::ServiceInjoignable:
        dialogs().MsgBox(QStringLiteral("Le service d'impression ne répond pas : l'imprimante %1 n'est pas joignable.\r\n"
                                        "Le document est enregistré dans le fichier :\r\n%2")
                             .arg(n.printer, n.file),
                         vbExclamation, titre);
        break;
    case PrintNotice::TiroirNonOuvert:
        // With no failure, the printer simply is not the cash printer. Otherwise the reason it did
        // not receive the drawer command is given.
        dialogs().MsgBox(QStringLiteral("Le tiroir-caisse n'est pas ouvert : l'imprimante %1 %2.")
                             .arg(n.printer, n.failure == PrintFailure::None
                                                 ? QStringLiteral("n'est pas l'imprimante de caisse")
                                                 : QStringLiteral("n'a pas reçu l'ordre : ") + raisonFrancais(n.failure, n.detail)),
                         vbExclamation, titre);
        break;
    case PrintNotice::FichierNonEcrit:
        dialogs().MsgBox(QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2")
                             .arg(n.file, n.writeFailure.system),
                         vbCritical, titre);
        break;
    }
}

// Goes to the sayer set by Printer::setNotice, or to the French message boxes when none is set.
void dire(const PrintNotice& n) { (g_notice ? g_notice : direFrancais)(n); }

void dire(PrintNotice::Kind kind, const QString& printer = {}, const QString& file = {})
{
    PrintNotice n;
    n.kind = kind;
    n.printer = printer;
    n.file = file;
    dire(n);
}

// The listing of the print system. The window's thread asks the print system only when it
// has none (or none that answered, and the service is not known to be silent); an older one
// is used while a fresh one is asked aside, so that a sale switching printers, or a receipt
// after a contract, waits on nothing.
struct Listing {
    std::mutex m;
    // False until a first listing has been stored; until then every request asks the print system
    // directly.
    bool valid = false;
    QueueListing listing;
    QElapsedTimer age;
    // At most one refresh is handed aside at a time.
    bool refreshing = false;
    QSet<QString> changed;  // queues that changed since: their paper is asked again
};
Listing& listing()
{
    // Never deleted, so refresh work still running at the program's end finds the object alive.
    static Listing* l = new Listing;  // also used aside, up to the program's end
    return *l;
}

// A queue ends up in `changed` when it is new, its description differs, or it has gone. A queue
// present in both listings with the same description is taken out. For example, old {A "x", B "y"}
// and fresh {A "x", C "z"} leave {B, C}.
void storeListing(const QueueListing& fresh)
{
    Listing& l = listing();
    std::lock_guard lock(l.m);
    // The first listing has nothing to compare with, so no queue is marked.
    if (l.valid) {
        QHash<QString, QString> avant;
        for (const PrintQueue& q : std::as_const(l.listing.queues))
            avant.insert(q.name, q.description);
        for (const PrintQueue& q : fresh.queues)
            if (!avant.contains(q.name) || avant.value(q.name) != q.description)
                l.changed.insert(q.name);
        for (auto it = avant.cbegin(); it != avant.cend(); ++it)
            l.changed.insert(it.key());
        for (const PrintQueue& q : fresh.queues)
            if (avant.value(q.name) == q.description && avant.contains(q.name))
                l.changed.remove(q.name);
    }
    l.listing = fresh;
    l.valid = true;
    l.age.start();
}

QueueListing systemListing()
{
    Listing& l = listing();
    std::unique_lock lock(l.m);
    // A listing older than 3000 ms, or one whose age was invalidated by listingStale, counts as
    // old.
    const bool vieux = !l.age.isValid() || l.age.elapsed() > 3000;
    // The window's thread waits on the print system only with no listing at all, or with an old
    // one from a service that did not answer (unless the service is known to be silent).
    if (!l.valid || (vieux && !l.listing.reachable && !printServiceSilent())) {
        // The lock is released first because storeListing takes the same non-recursive mutex.
        lock.unlock();
        const QueueListing fresh = printSystem().queues();
        storeListing(fresh);
        return fresh;
    }
    // Otherwise the stored listing is used now and a fresh one is asked aside, at most one refresh
    // at a time.
    if (vieux && !l.refreshing) {
        l.refreshing = true;
        printAside([] {
            const QueueListing fresh = printSystem().queues();
            storeListing(fresh);
            std::lock_guard lock(listing().m);
            listing().refreshing = false;
        });
    }
    // The copy is made while the lock is held.
    return l.listing;
}

// Asked aside at the next need (a job was refused: the queue may have changed).
void listingStale()
{
    Listing& l = listing();
    std::lock_guard lock(l.m);
    l.age.invalidate();
}

// What each queue offers, asked once and kept until the queue changes or refuses a job.
QHash<QString, QueuePaper> g_papers;
// Queue name to driver, used by printerText.
QHash<QString, QString> g_drivers;

// Called before reading g_papers or g_drivers. Entries of queues marked by storeListing are
// dropped, so they are asked again.
void forgetChangedQueues()
{
    Listing& l = listing();
    std::lock_guard lock(l.m);
    for (const QString& q : std::as_const(l.changed)) {
        g_papers.remove(q);
        g_drivers.remove(q);
    }
    l.changed.clear();
}

// The notices of documents handed over aside, said in the window's thread.
std::mutex g_aDireMutex;
QList<std::function<void()>> g_aDire;

void direEnAttente()
{
    QList<std::function<void()>> l;
    {
        std::lock_guard lock(g_aDireMutex);
        // The pending list is swapped out under the lock and run outside it, so a notice can queue
        // further work without deadlocking.
        l.swap(g_aDire);
    }
    for (const auto& f : l)
        f();
}

// The print system did not take the document: the clerk learns which printer, why and
// where the document is kept.
void direRefus(const DocumentEnd& fin, const QString& imprimante, bool tiroirEnvoye)
{
    PrintNotice n;
    n.kind = PrintNotice::NonImprime;
    n.printer = imprimante;
    // The notice is said only when the document was kept in a file.
    n.file = fin.keptFile.isEmpty() ? QString() : QDir::toNativeSeparators(fin.keptFile);
    n.failure = fin.outcome.failure;
    n.detail = fin.outcome.detail;
    if (!n.file.isEmpty())
        dire(n);
    // The drawer notice follows when the pulse went out with a document whose commands were lost.
    if (tiroirEnvoye && fin.commandsLost) {
        n.kind = PrintNotice::TiroirNonOuvert;
        dire(n);
    }
}

void aDire(std::function<void()> f)
{
    {
        std::lock_guard lock(g_aDireMutex);
        g_aDire.append(std::move(f));
    }
    // The queued call runs direEnAttente in the application's thread. With no application
    // instance, the work waits for waitForJobs.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { direEnAttente(); }, Qt::QueuedConnection);
}

// The words of a printer name, lower case: letters and digits, everything else separates.
QStringList mots(const QString& texte)
{
    static const QRegularExpression separe(QStringLiteral("[^\\p{L}\\p{N}]+"));
    // For example, "EPSON TM-T20 (USB)" gives [epson, tm, t20, usb].
    return texte.toLower().split(separe, Qt::SkipEmptyParts);
}

// How many words `dans` has besides those wanted; -1 when a wanted word is missing.
int motsEnPlus(const QStringList& voulus, const QStringList& dans)
{
    // For example, wanted [epson, tm] in [epson, tm, t20] gives 1, and in [epson, t20] gives -1.
    for (const QString& m : voulus)
        if (!dans.contains(m))
            return -1;
    return static_cast<int>(dans.size() - voulus.size());
}

// Key of the PDF file's settings in m_states, beside the device names.
const QString kPdfKey = QStringLiteral("\x01pdf");

const QByteArray kPulseTiroir("\x1b\x70\x00\x19\xfa", 5);
const QByteArray kCoupe("\x1d\x56\x01", 3);

bool isCommandFont(const QString& name) { return name.compare(QLatin1String("control"), Qt::CaseInsensitive) == 0; }

// The command a character printed in the "control" font sends to the device.
QByteArray commandOf(QChar c)
{
    // Any character other than these two is sent as its low byte.
    if (c == QLatin1Char('B'))
        return kPulseTiroir;  // pulse the cash drawer
    if (c == QLatin1Char('f'))
        return kCoupe;  // end of card: cut
    return QByteArray(1, static_cast<char>(c.unicode() & 0xff));
}

QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    // Any line break splits the text: "a\r\nb" gives [a, b]. An empty text gives one empty line.
    return text.split(breaks);
}
}  // namespace

// ---------------------------------------------------------------- recorded pages

QStringList PrintedPage::textList() const
{
    QStringList out;
    for (const PrintedText& t : texts)
        out << t.text;
    return out;
}

const PrintedText* PrintedPage::find(const QString& text) const
{
    for (const PrintedText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

const PrintedDocument& PrinterRecorder::last() const
{
    // With no document recorded, an empty one is returned.
    static const PrintedDocument none;
    return m_docs.isEmpty() ? none : m_docs.last();
}

void PrinterRecorder::setPaperSize(double widthTwips, double heightTwips)
{
    m_width = widthTwips;
    m_height = heightTwips;
}

double PrinterRecorder::textWidth(const QString& text, const PrinterFont& font)
{
    static const QRegularExpression cpi(QStringLiteral("^\\s*(\\d+)\\s*cpi\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = cpi.match(font.name);
    // An "N cpi" font advances 1440 / N twips per character, so 5 characters at 10 cpi give 720.
    // Other fonts use 10 twips per point: a 12-point character is 120.
    if (m.hasMatch() && m.captured(1).toInt() > 0)
        return text.size() * 1440.0 / m.captured(1).toInt();
    return text.size() * font.size * 10.0;
}

// For example, 10 points gives 230 twips.
double PrinterRecorder::lineHeight(const PrinterFont& font) { return font.size * 23.0; }

// ---------------------------------------------------------------- printer list

QList<PrintQueue> Printer::installedQueues()
{
    // The printer service, when set down for a test, lists no queue.
    if (g_testQueues)
        return g_testServiceDown ? QList<PrintQueue>() : *g_testQueues;
    return systemListing().queues;
}

QStringList Printer::installedPrinters()
{
    QStringList noms;
    for (const PrintQueue& q : installedQueues())
        noms << q.name;
    return noms;
}

bool Printer::printServiceReachable()
{
    if (g_testQueues)
        return !g_testServiceDown;
    return systemListing().reachable;
}

QString Printer::findQueue(const QString& wanted)
{
    const QString voulu = wanted.simplified();
    const QStringList voulus = mots(voulu);
    // A name with no letter or digit finds nothing.
    if (voulus.isEmpty())
        return {};
    QString meilleure;
    int rangMeilleur = 0, enPlusMeilleur = 0;
    for (const PrintQueue& q : installedQueues()) {
        int rang = 0, enPlus = 0;
        // Rank 1 is an exact name, rank 2 an exact description, and rank 3 a match containing
        // every wanted word (fewest extra words, taken by name or by description).
        if (q.name.compare(voulu, Qt::CaseInsensitive) == 0) {
            rang = 1;
        } else if (!q.description.isEmpty() && q.description.simplified().compare(voulu, Qt::CaseInsensitive) == 0) {
            rang = 2;
        } else {
            const int parNom = motsEnPlus(voulus, mots(q.name));
            const int parDescription = motsEnPlus(voulus, mots(q.description));
            if (parNom < 0 && parDescription < 0)
                continue;
            rang = 3;
            enPlus = parNom < 0 ? parDescription : parDescription < 0 ? parNom : std::min(parNom, parDescription);
        }
        // A lower rank wins, and within a rank fewer extra words win; on a full tie the first
        // queue listed is kept. For "Epson TM", "epson-tm" (0 extra) beats "EPSON_TM_T20" (1
        // extra).
        if (meilleure.isEmpty() || rang < rangMeilleur || (rang == rangMeilleur && enPlus < enPlusMeilleur)) {
            meilleure = q.name;
            rangMeilleur = rang;
            enPlusMeilleur = enPlus;
        }
    }
    return meilleure;
}

QString Printer::shownName(const QString& queue)
{
    // For example, "Caisse (q1)" when queue q1 is described as "Caisse"; otherwise just the queue
    // name.
    for (const PrintQueue& q : installedQueues())
        if (q.name == queue && !q.description.isEmpty() && q.description != queue)
            return q.description + QStringLiteral(" (") + queue + QLatin1Char(')');
    return queue;
}

QueuePaper Printer::queuePaper(const QString& queue)
{
    // In tests, a queue without a set paper gets a default QueuePaper.
    if (g_testQueues)
        return g_testPapers.value(queue);
    forgetChangedQueues();
    auto it = g_papers.constFind(queue);
    if (it != g_papers.constEnd())
        return *it;
    const QueuePaper p = printSystem().paper(queue);
    // A service that did not answer told nothing to keep.
    if (!printServiceSilent())
        g_papers.insert(queue, p);
    return p;
}

QString Printer::printerText(const QString& deviceName)
{
    QString driver;
    if (!g_testQueues && !deviceName.isEmpty()) {
        forgetChangedQueues();
        auto it = g_drivers.constFind(deviceName);
        if (it != g_drivers.constEnd()) {
            driver = *it;
        } else {
            driver = printSystem().driver(deviceName);
            if (!printServiceSilent())
                g_drivers.insert(deviceName, driver);
        }
    }
    // Commas are removed from the driver so the text keeps its three fields. For example, "Caisse"
    // with driver "Generic, Text" gives "Caisse,Generic Text,"; in tests the driver is empty:
    // "Caisse,,".
    driver.remove(QLatin1Char(','));
    return deviceName + QLatin1Char(',') + driver + QLatin1Char(',');
}

void Printer::forgetPrintConfiguration()
{
    g_papers.clear();
    g_drivers.clear();
    // The listing is asked again at the next need rather than at once.
    listingStale();
}

void Printer::waitForJobs()
{
    // Notices of documents finished aside are then said in this thread.
    waitPrintAside();
    direEnAttente();
}

void Printer::setInstalledPrintersForTest(const QStringList& deviceNames)
{
    QList<PrintQueue> queues;
    // Test queues made from names alone have no description.
    for (const QString& n : deviceNames)
        queues.append(PrintQueue{n, {}});
    setInstalledQueuesForTest(queues);
}

void Printer::setInstalledQueuesForTest(const QList<PrintQueue>& queues)
{
    // Papers set for an earlier list and a down service are cleared with it.
    g_testQueues = queues;
    g_testPapers.clear();
    g_testServiceDown = false;
}

void Printer::setQueuePaperForTest(const QString& queue, const QueuePaper& paper) { g_testPapers.insert(queue, paper); }
void Printer::setPrintServiceDownForTest(bool down) { g_testServiceDown = down; }

void Printer::useSystemPrinterList()
{
    // Work handed to printAside is waited on before the caches and the listing are reset below.
    waitPrintAside();
    g_testQueues.reset();
    g_testPapers.clear();
    g_testServiceDown = false;
    g_papers.clear();
    g_drivers.clear();
    Listing& l = listing();
    std::lock_guard lock(l.m);
    l.valid = false;
    l.listing = {};
    l.age.invalidate();
    l.refreshing = false;
    l.changed.clear();
}

// ---------------------------------------------------------------- selection

Printer::Printer() = default;

Printer::~Printer()
{
    // A document left open is discarded, not printed.
    if (m_docOpen && m_target)
        m_target->kill();
}

// Runs once, on first use from a const accessor, hence the mutable fields. The system's default
// queue is taken when it is installed, else the first installed queue. With none, the printer is a
// PDF file.
void Printer::ensureSelection() const
{
    if (m_selected)
        return;
    m_selected = true;
    // At start the platform's default printer is current, as on the shop's workstation.
    const QStringList installed = installedPrinters();
    QString device;
    if (!g_testQueues) {
        const QString def = systemListing().defaultQueue;
        if (installed.contains(def))
            device = def;
    }
    if (device.isEmpty() && !installed.isEmpty())
        device = installed.first();
    m_device = device;
    m_pdf = device.isEmpty();
}

QString Printer::DeviceName() const
{
    ensureSelection();
    return m_pdf ? QString() : m_device;
}

bool Printer::isPdf() const
{
    ensureSelection();
    return m_pdf;
}

void Printer::selectDevice(const QString& deviceName, const PrinterUse& use)
{
    // Switching printers ends the open document first.
    if (m_docOpen)
        EndDoc();
    m_selected = true;
    if (deviceName.isEmpty()) {
        selectPdf();
        return;
    }
    // The target is kept only for the same device, already built, with the same queuePaper choice;
    // a change of paper choice builds a new target.
    const bool memePapier = use.queuePaper == m_use.queuePaper;
    m_use = use;
    m_serviceDown = false;
    if (!m_pdf && m_device == deviceName && m_target && memePapier)
        return;
    m_device = deviceName;
    m_pdf = false;
    resetTarget();
}

void Printer::selectPdf(bool serviceDown, const QString& wanted)
{
    if (m_docOpen)
        EndDoc();
    m_selected = true;
    m_serviceDown = serviceDown;
    // The wanted printer is kept only to name it in the "service injoignable" notice.
    m_wanted = serviceDown ? wanted : QString();
    m_use = PrinterUse{};
    if (m_pdf && m_target)
        return;
    m_device.clear();
    m_pdf = true;
    resetTarget();
}

void Printer::resetTarget()
{
    m_target.reset();
    // The queue's paper goes with the target, so the next target reads it again.
    m_paper.reset();
}

QString Printer::stateKey() const
{
    ensureSelection();
    return m_pdf ? kPdfKey : m_device;
}

// The non-const form creates the device's entry, so settings made now stick to that device; the
// const form falls back to defaults without creating one.
Printer::DeviceState& Printer::state() { return m_states[stateKey()]; }

const Printer::DeviceState& Printer::state() const
{
    static const DeviceState defaults;
    auto it = m_states.constFind(stateKey());
    return it == m_states.constEnd() ? defaults : *it;
}

PrintTarget& Printer::target() const
{
    ensureSelection();
    if (!m_target) {
        // A4 unless the printer is used for receipts or cards: then the queue's own paper.
        PaperChoice papier = PaperChoice::a4();
        if (!m_pdf && m_use.queuePaper) {
            if (!m_paper)
                m_paper = queuePaper(m_device);
            // An invalid size from the queue keeps A4.
            if (m_paper->sizeMm.isValid())
                papier = PaperChoice{m_paper->media, m_paper->sizeMm, true};
        }
        if (g_recording && g_recorder)
            m_target = makeRecordingTarget(*g_recorder, m_pdf ? QString() : m_device, m_pdf, papier);
        else
            m_target = makeQtPrintTarget(m_pdf ? QString() : m_device, m_pdf, papier);
    }
    return *m_target;
}

// ---------------------------------------------------------------- document

void Printer::ensureDoc()
{
    if (m_docOpen)
        return;
    m_fellBackToPdf = false;
    // state() is keyed by the device, or by kPdfKey for a file, so the settings are copied before
    // switching and put under the PDF's key. Without that copy the PDF would take default
    // orientation and copies.
    if (!target().begin(state().orientation, state().copies)) {
        // The printer would not start: the document goes to a PDF file instead of nowhere.
        const DeviceState settings = state();
        m_failedDevice = m_device;
        m_device.clear();
        m_pdf = true;
        resetTarget();
        state() = settings;
        m_fellBackToPdf = true;
        // The second begin's result is not checked.
        target().begin(settings.orientation, settings.copies);
    }
    // Every per-document flag and position starts over; pages count from 1.
    m_docOpen = true;
    m_drawn = false;
    m_drawerLost = false;
    m_drawerWithheld = false;
    m_drawerSent = false;
    m_suite = 0;
    m_page = 1;
}

void Printer::Print(const QString& text, bool endLine)
{
    ensureDoc();
    const PrinterFont f = state().font;
    const QStringList lines = splitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        QString seg = lines.at(i);
        // Text in the "control" font is not drawn: each character becomes a device command.
        if (isCommandFont(f.name)) {
            for (QChar c : seg)
                command(commandOf(c), QString(c), f.name);
        } else if (!seg.isEmpty()) {
            // A line that would pass the bottom goes to the top of a new page.
            const double hauteur = target().lineHeight(f);
            // The first line of a page is never moved, so a line taller than the page is still
            // drawn. m_suite adds up the y where each new page began.
            if (m_y > 0 && m_y + hauteur > ScaleHeight()) {
                const double x = m_x;
                const double depart = m_suite + m_y;
                NewPage();
                m_suite = depart;
                m_x = x;
            }
            // Nothing is drawn past the right edge of the printable area.
            const double reste = ScaleWidth() - m_x;
            if (target().textWidth(seg, f) > reste)
                seg = Fit(seg, reste);
            if (!seg.isEmpty()) {
                target().text(m_x, m_y, seg, f);
                m_drawn = true;
            }
        }
        const bool last = i == lines.size() - 1;
        // The last segment without endLine leaves the pen after its text, so the next Print
        // continues on the same line.
        if (!last || endLine) {
            m_y += target().lineHeight(f);
            m_x = 0;
        } else {
            m_x += target().textWidth(seg, f);
        }
    }
}

QString Printer::Fit(const QString& text, double width) const
{
    const PrinterFont f = state().font;
    if (target().textWidth(text, f) <= width)
        return text;
    // The widths grow with the length: the longest fitting beginning by halving.
    qsizetype bas = 0, haut = text.size();
    // bas is always a length known to fit. The middle rounds up so that the loop ends. For
    // example, 10 characters of which 4 fit: 5 no, 2 yes, 4 yes, 3 steps.
    while (bas < haut) {
        const qsizetype milieu = (bas + haut + 1) / 2;
        if (target().textWidth(text.left(milieu), f) <= width)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    return text.left(bas);
}

QStringList Printer::Wrap(const QString& text, double width) const
{
    const PrinterFont f = state().font;
    QStringList out;
    for (const QString& ligne : splitLines(text)) {
        QString reste = ligne;
        // reste does not fit here, so Fit returns fewer characters than reste has and
        // reste.at(debut.size()) is in range. For example, with 10 characters fitting, "hello
        // world again" gives "hello", then "world again".
        while (target().textWidth(reste, f) > width) {
            QString debut = Fit(reste, width);
            if (debut.isEmpty())
                debut = reste.left(1);  // not even one character fits: one per line
            // Cut at the last blank that keeps the line within the width, when there is one.
            const qsizetype blanc = reste.at(debut.size()).isSpace() ? debut.size() : debut.lastIndexOf(QLatin1Char(' '));
            if (blanc > 0)
                debut = reste.left(blanc);
            out << debut.trimmed();
            reste = reste.mid(debut.size()).trimmed();
        }
        out << reste;
    }
    return out;
}

double Printer::TextWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, target().textWidth(line, state().font));
    return widest;
}

double Printer::TextHeight(const QString& text) const
{
    // An empty text still measures as one line.
    const int n = text.isEmpty() ? 1 : static_cast<int>(splitLines(text).size());
    return n * target().lineHeight(state().font);
}

void Printer::Line(double x1, double y1, double x2, double y2)
{
    ensureDoc();
    // A y passes through continuation, which is given m_suite. The pen then moves to the end
    // point, as Print uses it.
    y1 = continuation(y1);
    y2 = continuation(y2);
    target().line(PrintedLine{x1, y1, x2, y2, false, false});
    m_drawn = true;
    m_x = x2;
    m_y = y2;
}

void Printer::Box(double x1, double y1, double x2, double y2, bool filled)
{
    ensureDoc();
    y1 = continuation(y1);
    y2 = continuation(y2);
    target().line(PrintedLine{x1, y1, x2, y2, true, filled});
    m_drawn = true;
    m_x = x2;
    m_y = y2;
}

void Printer::PaintPicture(const QString& winPath, double x, double y, double width, double height)
{
    const QString local = WinPath::toLocal(winPath);
    QImage image;
    // An empty local path leaves the image null, and it is still drawn through the target.
    if (!local.isEmpty())
        image.load(local);
    PaintPicture(image, x, y, width, height, winPath);
}

void Printer::PaintPicture(const QImage& image, double x, double y, double width, double height,
                           const QString& source)
{
    ensureDoc();
    // A missing width or height is the image's pixel size at 15 twips a pixel: 200 pixels give
    // 3000 twips.
    if (width <= 0)
        width = image.width() * 15.0;
    if (height <= 0)
        height = image.height() * 15.0;
    target().picture(image, source, x, y, width, height);
    m_drawn = true;
}

void Printer::SendRaw(const QByteArray& bytes)
{
    ensureDoc();
    // Raw bytes face the same paper and use checks as characters in the "control" font.
    command(bytes, QString(), QString());
}

bool Printer::takesCommand(const QByteArray& bytes) const
{
    // On page-sized paper, a width of 148 mm or more, no command is sent.
    if (m_pdf)
        return true;  // recorded; a file has no device to reach
    // A printer on page-sized paper is an office printer: a command would come out as a
    // blank page.
    if (!m_paper)
        m_paper = queuePaper(m_device);
    if (m_paper->sizeMm.isValid() && m_paper->sizeMm.width() >= 148)
        return false;
    // A drawer pulse needs the drawer use, a cut needs the cut use, and any other bytes need
    // either one.
    if (bytes.contains(kPulseTiroir))
        return m_use.drawer;
    if (bytes.contains(kCoupe))
        return m_use.cut;
    return m_use.drawer || m_use.cut;
}

void Printer::command(const QByteArray& bytes, const QString& text, const QString& font)
{
    const bool pulse = bytes.contains(kPulseTiroir);
    if (!takesCommand(bytes)) {
        target().withheld(bytes, text, font);
        // A withheld pulse leads EndDoc to say that the drawer did not open.
        if (pulse)
            m_drawerWithheld = true;
        return;
    }
    if (pulse)
        (m_pdf ? m_drawerLost : m_drawerSent) = true;
    target().raw(bytes, text, font);
}

void Printer::NewPage()
{
    ensureDoc();
    target().newPage();
    // The new page starts at the top left, with no page-break offset.
    m_suite = 0;
    ++m_page;
    m_x = 0;
    m_y = 0;
}

bool Printer::EndDoc() { return EndDoc({}); }

bool Printer::EndDoc(const std::function<void()>& whenPrinted)
{
    // With no open document, nothing is ended and false is returned.
    if (!m_docOpen)
        return false;
    // A PDF file with nothing drawn would be a blank page: none is written.
    const bool vide = m_pdf && !m_drawn && !printerRecorder();
    DocumentEnd fin;
    if (vide)
        target().kill();
    else
        fin = target().end();
    const QString imprimante = m_pdf ? QString() : m_device;
    m_docOpen = false;
    const bool tiroirPerdu = m_drawerLost;
    const bool tiroirRetenu = m_drawerWithheld;
    const bool tiroirEnvoye = m_drawerSent;
    m_drawerLost = m_drawerWithheld = m_drawerSent = false;
    m_drawn = false;
    m_page = 0;
    m_x = 0;
    m_y = 0;
    const bool fellBack = m_fellBackToPdf;
    const QString failed = m_failedDevice;
    // The switch to PDF made by ensureDoc lasts for this one document only.
    if (fellBack) {
        // The next document tries the chosen printer again.
        m_fellBackToPdf = false;
        m_failedDevice.clear();
        m_device = failed;
        m_pdf = false;
        resetTarget();
    }
    // A print face this document lacked is said once, after the document.
    PrintFaces::sayMissing();
    // A file that could not be written is said, and nothing else about the document.
    if (!fin.writeFailure.isNull()) {
        PrintNotice n;
        n.kind = PrintNotice::FichierNonEcrit;
        n.printer = shownName(imprimante);
        n.file = fin.writeFailure.path;
        n.writeFailure = fin.writeFailure;
        dire(n);
        return false;
    }
    // Returns true at once: acceptance, whenPrinted and any refusal notice come later, through
    // aDire, in the window's thread.
    if (fin.pending) {
        // The print system's answer comes aside; a refusal is told then, with the file kept.
        const PendingJob job = *fin.pending;
        const QString montre = shownName(imprimante);
        printAside([job, montre, tiroirEnvoye, whenPrinted] {
            const DocumentEnd remis = handOver(job);
            if (remis.outcome.accepted()) {
                if (whenPrinted)
                    aDire(whenPrinted);
                return;
            }
            aDire([remis, job, montre, tiroirEnvoye] {
                // The queue may have changed: its paper and the list are asked again.
                g_papers.remove(job.queue);
                g_drivers.remove(job.queue);
                listingStale();
                direRefus(remis, montre, tiroirEnvoye);
            });
        });
        // The withheld drawer is said now, since it does not depend on the print system's answer.
        if (tiroirRetenu)
            dire(PrintNotice::TiroirNonOuvert, montre);
        return true;
    }
    // A refusal returns false after saying which printer refused and where the file is kept.
    if (!fin.outcome.accepted()) {
        direRefus(fin, shownName(imprimante), tiroirEnvoye);
        return false;
    }
    const QString where = fin.keptFile.isEmpty() ? QString() : QDir::toNativeSeparators(fin.keptFile);
    if (tiroirPerdu)
        dire(PrintNotice::TiroirFerme);
    if (tiroirRetenu)
        dire(PrintNotice::TiroirNonOuvert, shownName(imprimante));
    // A printer's document is kept as a file only when it did not reach the printer.
    if (where.isEmpty()) {
        if (!imprimante.isEmpty() && whenPrinted)
            whenPrinted();
        return !imprimante.isEmpty();
    }
    // The notice says why a document went to a file: the chosen printer would not start, the
    // service did not answer, or no printer matched.
    PrintNotice::Kind kind = PrintNotice::AucuneImprimante;
    if (fellBack)
        kind = PrintNotice::ImprimanteEnPanne;
    else if (m_serviceDown)
        kind = PrintNotice::ServiceInjoignable;
    dire(kind, fellBack ? shownName(failed) : m_serviceDown ? m_wanted : QString(), where);
    return false;
}

void Printer::setNotice(NoticeSayer sayer) { g_notice = std::move(sayer); }

void Printer::KillDoc()
{
    if (!m_docOpen)
        return;
    target().kill();
    m_docOpen = false;
    m_drawn = false;
    m_drawerLost = m_drawerWithheld = m_drawerSent = false;
    m_page = 0;
    m_x = 0;
    m_y = 0;
    // As in EndDoc, the printer that failed is tried again for the next document.
    if (m_fellBackToPdf) {
        m_fellBackToPdf = false;
        m_device = m_failedDevice;
        m_failedDevice.clear();
        m_pdf = false;
        resetTarget();
    }
}

// Width and Height are the whole paper; ScaleWidth and ScaleHeight, its printable area. All are in
// twips and follow the current orientation.
double Printer::Width() const { return target().paperTwips(Orientation()).width(); }
double Printer::Height() const { return target().paperTwips(Orientation()).height(); }
double Printer::ScaleWidth() const { return target().printableTwips(Orientation()).width(); }
double Printer::ScaleHeight() const { return target().printableTwips(Orientation()).height(); }

void Printer::setOrientation(int orientation)
{
    // Any value other than landscape gives portrait. The setting is kept per device and applied at
    // once to an open document.
    orientation = orientation == vbPRORLandscape ? vbPRORLandscape : vbPRORPortrait;
    state().orientation = orientation;
    if (m_docOpen)
        target().setOrientation(orientation);
}

// ---------------------------------------------------------------- the current printer

namespace {
// The printer's devices belong to the application: they go before it does.
void releaseAtExit()
{
    // Registered once, and only once an application exists; later calls to printer() try again
    // until then. At shutdown the printer goes first, then work aside is waited on.
    static bool registered = false;
    if (registered || !QCoreApplication::instance())
        return;
    registered = true;
    qAddPostRoutine([] {
        g_printer.reset();
        waitPrintAside();  // the last documents still reach their queues
    });
}
}  // namespace

Printer& printer()
{
    // Created on first use.
    if (!g_printer)
        g_printer = std::make_unique<Printer>();
    releaseAtExit();
    return *g_printer;
}

PrinterRecorder& usePrinterRecorder()
{
    // The old printer, and any target it holds, goes before the recorder is replaced. The new
    // printer starts with no selection and no caches of its own.
    g_printer.reset();
    g_recorder = std::make_unique<PrinterRecorder>();
    g_recording = true;
    g_printer = std::make_unique<Printer>();
    return *g_recorder;
}

void usePrinterDevices()
{
    // The recorder object is kept, but printerRecorder reports none.
    g_printer.reset();
    g_recording = false;
    g_printer = std::make_unique<Printer>();
}

PrinterRecorder* printerRecorder() { return g_recording ? g_recorder.get() : nullptr; }
