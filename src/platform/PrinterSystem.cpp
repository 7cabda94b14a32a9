/*
 * Talks to CUPS through its command-line clients (lpstat, lp, lpoptions, ipptool), run in the C
 * locale within a time limit, and parses the text they print. Every client call goes through
 * run(). run() records the command in a journal, and when a call times out it opens a process-wide
 * silence window during which later calls return at once without starting anything. CupsClient
 * builds PrintSystem on top of run(); printSystem() creates it on first use, and setPrintSystem
 * replaces it only after the aside thread has drained its queue. printAside queues work for one
 * detached worker thread, and waitPrintAside blocks until that queue is empty and idle. A queue's
 * paper is read from its IPP attributes, with Qt's QPrinterInfo, bounded by the same limit, as the
 * fallback.
 */
#include "platform/PrinterSystem.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>
#include <QPageSize>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A print service that has not answered by then is taken as unreachable.
constexpr int kDelaiMs = kPrintSystemLimitMs;
// And after one time limit run out, the service is left alone that long.
constexpr qint64 kSilenceMs = 30000;

// Epoch milliseconds until which the service counts as silent; 0 ends the silence at once. It is
// atomic because the aside thread and the ofDriver threads write it while other threads read it.
std::atomic<qint64> g_silentUntil{0};

qint64 maintenantMs() { return QDateTime::currentMSecsSinceEpoch(); }

// A time-out at time T leaves the service alone until T + 30000 ms.
void markSilent() { g_silentUntil = maintenantMs() + kSilenceMs; }

std::mutex g_journalMutex;
// The list of commands run, kept under g_journalMutex because runs happen on the window thread and
// on worker threads.
QList<PrintCommand> g_journal;

void note(const QString& program, const QStringList& args)
{
    // True only on the application's main thread; false when there is no application instance.
    const bool fenetre = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    std::lock_guard lock(g_journalMutex);
    g_journal.append(PrintCommand{program, args, fenetre});
}

struct Run {
    bool started = false;
    bool finished = false;  // false: not started or stopped at the time limit
    // Stays -1 unless the process finished in time.
    int exitCode = -1;
    QString out;
    QString err;
};

// One client program, C locale, arguments as a list, input on stdin, within the time limit.
Run run(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    Run r;
    // During silence nothing is started or journaled, and callers see not started, not finished.
    if (printServiceSilent())
        return r;
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return r;
    // Only a program that was found goes into the journal, and it goes in before it is started.
    note(program, args);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The C locale keeps the clients' messages in English, such as "scheduler is running", which
    // the parsers below match.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(exe, args);
    if (!p.waitForStarted(kDelaiMs))
        return r;
    r.started = true;
    if (!input.isEmpty())
        p.write(input);
    // The write channel is closed even with no input, so that lp, which reads stdin when given no
    // file, gets end of input instead of waiting.
    p.closeWriteChannel();
    // On time-out the service is marked silent and the process is killed and given up to 2 s to
    // exit; the Run comes back started but not finished.
    if (!p.waitForFinished(kDelaiMs)) {
        markSilent();
        p.kill();
        p.waitForFinished(2000);
        return r;
    }
    // A process that crashed counts as not finished, even though it ended in time.
    r.finished = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    // Stderr is trimmed; stdout stays whole for line-by-line parsing.
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

bool schedulerRuns(const QString& out) { return out.contains(QLatin1String("scheduler is running")); }

// The indented reason line that follows a state line of lpstat, if any.
QString reasonAfter(const QStringList& lines, int i)
{
    // For example, a line reading "Q not accepting requests ..." followed by "\tPaused" gives
    // "Paused".
    if (i + 1 < lines.size() && lines.at(i + 1).startsWith(QLatin1Char('\t')))
        return lines.at(i + 1).trimmed();
    return {};
}

// The client's message without the program's own name in front.
QString clientWords(const QString& err)
{
    QString t = err;
    // For example, "lp: Error - <message>" becomes "<message>".
    static const QRegularExpression prefix(QStringLiteral("^(lp|lpstat|lpoptions): (Error - )?"));
    t.remove(prefix);
    return t.trimmed();
}

class CupsClient : public PrintSystem {
public:
    QueueListing queues() override
    {
        QueueListing l;
        // -r gives the scheduler's state, -d the default destination, and -l -p a long listing of
        // every printer.
        const Run r = run(QStringLiteral("lpstat"), {QStringLiteral("-r"), QStringLiteral("-d"), QStringLiteral("-l"),
                                                     QStringLiteral("-p")});
        // When the scheduler is not running, reachable stays false and no queues are listed.
        if (!r.finished || !schedulerRuns(r.out))
            return l;
        l.reachable = true;
        l.queues = PrinterSystemText::parseLongPrinterList(r.out);
        // MultilineOption lets ^ match at the start of any line of the output.
        static const QRegularExpression def(QStringLiteral("^system default destination: (\\S+)"),
                                            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = def.match(r.out);
        if (m.hasMatch())
            l.defaultQueue = m.captured(1);
        return l;
    }

    QueuePaper paper(const QString& queue) override
    {
        // The size CUPS reports for the queue's default media, whatever its keyword spells;
        // the job then asks for that same media, so that page and paper agree.
        QueuePaper p = CupsPaper::reported(queue);
        // The driver is asked only when IPP gave no size; a time-out inside reported() has already
        // opened the silence window.
        if (!p.sizeMm.isValid() && !printServiceSilent())
            p = CupsPaper::ofDriver(queue);
        return p;
    }

    PrintOutcome check(const QString& queue) override
    {
        PrintOutcome o;
        // -a reports whether the queue accepts jobs and -p whether it is enabled, both for this
        // queue alone.
        const Run r = run(QStringLiteral("lpstat"),
                          {QStringLiteral("-r"), QStringLiteral("-a"), queue, QStringLiteral("-p"), queue});
        if (!r.finished || !schedulerRuns(r.out)) {
            o.failure = PrintFailure::ServiceUnreachable;
            o.detail = clientWords(r.err);
            return o;
        }
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        bool accepting = false, known = false;
        for (int i = 0; i < lines.size(); ++i) {
            const QString& l = lines.at(i);
            // The queue name is followed by a space, so a queue whose name merely starts with this
            // one does not match.
            if (l.startsWith(queue + QStringLiteral(" not accepting requests"))) {
                known = true;
                o.failure = PrintFailure::QueueRejecting;
                o.detail = reasonAfter(lines, i);
                return o;
            }
            if (l.startsWith(queue + QStringLiteral(" accepting requests")))
                accepting = known = true;
            // A disabled queue is reported as stopped. When the queue is both disabled and
            // rejecting, whichever line comes first decides.
            if (l.startsWith(QStringLiteral("printer ") + queue + QStringLiteral(" disabled"))) {
                o.failure = PrintFailure::QueueStopped;
                o.detail = reasonAfter(lines, i);
                return o;
            }
        }
        // Without an "accepting" line the queue counts as missing, with the client's own error
        // text.
        if (!known || !accepting) {
            o.failure = PrintFailure::QueueMissing;
            o.detail = clientWords(r.err);
        }
        return o;
    }

    PrintOutcome submitPdf(const QString& queue, const QString& file, const QString& media, int copies,
                           const QString& title) override
    {
        QStringList args{QStringLiteral("-d"), queue, QStringLiteral("-t"), title};
        // A count of 1 or less adds no -n, leaving the server's default.
        if (copies > 1)
            args << QStringLiteral("-n") << QString::number(copies);
        // An empty media string leaves the queue's own default paper.
        if (!media.isEmpty())
            args << QStringLiteral("-o") << QStringLiteral("media=") + media;
        // "--" ends the options, so a file name starting with '-' is not read as one.
        args << QStringLiteral("--") << file;
        return submitted(queue, run(QStringLiteral("lp"), args));
    }

    PrintOutcome submitRaw(const QString& queue, const QByteArray& bytes, const QString& title) override
    {
        // The bytes go through stdin with -o raw, so the server passes them to the device
        // unfiltered.
        return submitted(queue, run(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-t"), title,
                                                           QStringLiteral("-o"), QStringLiteral("raw")},
                                    bytes));
    }

    QString driver(const QString& queue) override
    {
        const Run r = run(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue});
        if (!r.finished || r.exitCode != 0)
            return {};
        // The value is either single-quoted (capture 1) or a single token (capture 2).
        static const QRegularExpression modele(QStringLiteral("(?:^|\\s)printer-make-and-model=(?:'([^']*)'|(\\S+))"));
        const QRegularExpressionMatch m = modele.match(r.out);
        return m.hasMatch() ? (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)) : QString();
    }

private:
    PrintOutcome submitted(const QString& queue, const Run& r)
    {
        PrintOutcome o;
        static const QRegularExpression id(QStringLiteral("request id is (\\S+)"));
        const QRegularExpressionMatch m = id.match(r.out);
        // Success needs exit code 0 and a request id; for example, "request id is Q-42 (1
        // file(s))" gives "Q-42".
        if (r.finished && r.exitCode == 0 && m.hasMatch()) {
            o.jobId = m.captured(1);
            return o;
        }
        o.detail = clientWords(r.err);
        // A time-out, a silent service or a missing program counts as unreachable, and the queue
        // is not queried again.
        if (!r.finished) {
            o.failure = PrintFailure::ServiceUnreachable;
            return o;
        }
        // The job was refused: say why as precisely as the queue's state tells.
        const PrintOutcome etat = check(queue);
        // If the queue itself is fine the job was refused, with lp's words; otherwise the queue's
        // own failure and reason line are used.
        o.failure = etat.accepted() ? PrintFailure::JobRefused : etat.failure;
        if (!etat.accepted() && !etat.detail.isEmpty())
            o.detail = etat.detail;
        return o;
    }
};

std::unique_ptr<PrintSystem>& current()
{
    static std::unique_ptr<PrintSystem> s;
    return s;
}

}  // namespace

PrintSystem& printSystem()
{
    // The CUPS client is created on first use unless setPrintSystem has installed another.
    if (!current())
        current() = std::make_unique<CupsClient>();
    return *current();
}

void setPrintSystem(std::unique_ptr<PrintSystem> system)
{
    // Waiting first ensures no queued work is still running against the system being replaced.
    waitPrintAside();
    current() = std::move(system);
}

namespace {

// The thread that does the work aside. It lives as long as the program (never destroyed, so
// that the program's end does not wait on a print service that does not answer).
struct Aside {
    // Guards the work queue (file), occupe and lance.
    std::mutex m;
    std::condition_variable travail;
    std::condition_variable fini;
    std::deque<std::function<void()>> file;
    bool occupe = false;
    bool lance = false;

    void boucle()
    {
        for (;;) {
            std::function<void()> w;
            {
                std::unique_lock lock(m);
                // The predicate covers spurious wake-ups and work queued before the thread was
                // waiting.
                travail.wait(lock, [this] { return !file.empty(); });
                w = std::move(file.front());
                file.pop_front();
                occupe = true;
            }
            // Work runs outside the lock, so printAside and waitPrintAside can proceed during it.
            w();
            {
                std::lock_guard lock(m);
                occupe = false;
            }
            // Waiters are woken after every job and recheck both that the queue is empty and that
            // no job is running.
            fini.notify_all();
        }
    }
};

Aside& aside()
{
    static Aside* a = new Aside;
    return *a;
}

}  // namespace

void printAside(std::function<void()> work)
{
    Aside& a = aside();
    std::lock_guard lock(a.m);
    // The thread is started under the lock on first use, so only one is ever started.
    if (!a.lance) {
        a.lance = true;
        // The detached thread holds a reference to the Aside, which is never deleted.
        std::thread([&a] { a.boucle(); }).detach();
    }
    a.file.push_back(std::move(work));
    a.travail.notify_one();
}

void waitPrintAside()
{
    Aside& a = aside();
    std::unique_lock lock(a.m);
    // Work queued by another thread during the wait makes the wait longer.
    a.fini.wait(lock, [&a] { return a.file.empty() && !a.occupe; });
}

QList<PrintCommand> printCommandsRun()
{
    std::lock_guard lock(g_journalMutex);
    // Returns a copy, so the caller can read it while runs continue.
    return g_journal;
}

void clearPrintCommandsRun()
{
    std::lock_guard lock(g_journalMutex);
    g_journal.clear();
}

bool printServiceSilent() { return maintenantMs() < g_silentUntil; }
// Ends the silence window at once, so the next run() starts its program again.
void forgetPrintServiceSilence() { g_silentUntil = 0; }

// ---------------------------------------------------------------- paper of a queue

namespace {

// Within 1 mm either way: 210.0x297.04 counts as A4, while landscape 297x210 does not.
bool estA4(const QSizeF& mm) { return qAbs(mm.width() - 210) < 1 && qAbs(mm.height() - 297) < 1; }

}  // namespace

namespace CupsPaper {

QueuePaper reported(const QString& queue)
{
    // The queue's options include its printer-uri-supported, which ipptool needs.
    const Run options = run(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue});
    if (!options.finished || options.exitCode != 0)
        return {};
    const QString uri = PrinterSystemText::parsePrinterUri(options.out);
    if (uri.isEmpty())
        return {};
    // CUPS's own request for a printer's attributes, every attribute shown (-v). Its checks
    // of attributes the paper does not need may fail: what was shown is read all the same.
    const Run r = run(QStringLiteral("ipptool"), {QStringLiteral("-T"), QString::number(kDelaiMs / 1000),
                                                  QStringLiteral("-tv"), uri,
                                                  QStringLiteral("get-printer-attributes.test")});
    if (!r.finished)
        return {};
    return PrinterSystemText::parseMediaAttributes(r.out);
}

namespace {

// Qt's CUPS support asks libcups, which waits on a server that takes the connection and
// does not answer far longer than a clerk can: it asks on a thread of its own, and the
// answer is taken only within the time limit (a late one is dropped with its thread).
QueuePaper ofDriverUnbounded(const QString& queue);

}  // namespace

QueuePaper ofDriver(const QString& queue)
{
    struct Attente {
        // Shared between the caller and the worker; the shared_ptr keeps it alive for a worker
        // that answers after the caller gave up.
        std::mutex m;
        std::condition_variable cv;
        bool pret = false;
        QueuePaper papier;
    };
    auto attente = std::make_shared<Attente>();
    // Journaled under a pseudo-program name, so the driver query shows up among the commands run.
    note(QStringLiteral("QPrinterInfo"), {queue});
    // The queue is captured by value because the thread may outlive this call.
    std::thread([attente, queue] {
        QueuePaper p = ofDriverUnbounded(queue);
        std::lock_guard lock(attente->m);
        attente->papier = p;
        attente->pret = true;
        attente->cv.notify_all();
    }).detach();
    std::unique_lock lock(attente->m);
    // On time-out the service is marked silent and an empty paper is returned; a late answer is
    // written into the shared state and never read.
    if (!attente->cv.wait_for(lock, std::chrono::milliseconds(kDelaiMs), [&] { return attente->pret; })) {
        markSilent();
        return {};
    }
    return attente->papier;
}

namespace {

QueuePaper ofDriverUnbounded(const QString& queue)
{
    QueuePaper p;
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull())
        return p;
    // The default size gives the media keyword, for example "A4", together with its size in
    // millimetres.
    const QPageSize defaut = info.defaultPageSize();
    if (defaut.isValid()) {
        p.media = defaut.key();
        p.sizeMm = defaut.size(QPageSize::Millimeter);
    }
    // Every offered size is listed, and any within 1 mm of A4 sets a4Offered.
    for (const QPageSize& s : info.supportedPageSizes()) {
        p.offered << s.key();
        if (estA4(s.size(QPageSize::Millimeter)))
            p.a4Offered = true;
    }
    return p;
}

}  // namespace

}  // namespace CupsPaper

// ---------------------------------------------------------------- texts of the client

namespace PrinterSystemText {

QSizeF mediaSizeMm(const QString& media)
{
    // The last "_<width>x<height><unit>" of the name: "custom_80.08x297.04mm_80.08x297.04mm"
    // repeats it, "iso_a4_210x297mm" says it once.
    static const QRegularExpression pwg(QStringLiteral("_([0-9]+(?:\\.[0-9]+)?)x([0-9]+(?:\\.[0-9]+)?)(mm|in)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pwg.match(media.trimmed());
    if (!m.hasMatch())
        return {};
    // Inches are converted to millimetres: "na_letter_8.5x11in" gives 215.9x279.4 mm.
    const double unite = m.captured(3).compare(QLatin1String("in"), Qt::CaseInsensitive) == 0 ? 25.4 : 1.0;
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * unite;
}

QList<PrintQueue> parseLongPrinterList(const QString& out)
{
    QList<PrintQueue> queues;
    // Each "printer <name> " header line opens a queue; the lines under it belong to that queue.
    static const QRegularExpression tete(QStringLiteral("^printer (\\S+) "));
    for (const QString& ligne : out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = tete.match(ligne);
        if (m.hasMatch()) {
            queues.append(PrintQueue{m.captured(1), {}});
            continue;
        }
        // Lines before the first header are skipped.
        if (queues.isEmpty())
            continue;
        const QString t = ligne.trimmed();
        if (t.startsWith(QLatin1String("Description:")))
            queues.last().description = t.mid(12).trimmed();
    }
    return queues;
}

// Reads a line such as "PageSize/Media Size: A4 *Letter" into offered [A4, Letter] with media
// "Letter"; without a '*', media stays empty. Only the first PageSize line is read.
QueuePaper parsePageSizeOption(const QString& out)
{
    QueuePaper p;
    for (const QString& ligne : out.split(QLatin1Char('\n'))) {
        if (!ligne.startsWith(QLatin1String("PageSize/")) && !ligne.startsWith(QLatin1String("PageSize:")))
            continue;
        // The first colon ends the label, whether the line starts with "PageSize/" or "PageSize:".
        const int deux = ligne.indexOf(QLatin1Char(':'));
        for (QString choix : ligne.mid(deux + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const bool defaut = choix.startsWith(QLatin1Char('*'));
            if (defaut)
                choix.remove(0, 1);
            p.offered << choix;
            if (defaut)
                p.media = choix;
        }
        break;
    }
    return p;
}

QString parsePrinterUri(const QString& out)
{
    // Takes the first whitespace-delimited token after printer-uri-supported=.
    static const QRegularExpression uri(QStringLiteral("(?:^|\\s)printer-uri-supported=(\\S+)"));
    const QRegularExpressionMatch m = uri.match(out);
    return m.hasMatch() ? m.captured(1) : QString();
}

QueuePaper parseMediaAttributes(const QString& out)
{
    QueuePaper p;
    // "{x-dimension=8008 y-dimension=29704}": hundredths of a millimetre; a range (a roll's
    // length from-to) is no size.
    static const QRegularExpression dimensions(QStringLiteral("x-dimension=([0-9]+) y-dimension=([0-9]+)(?=[ }])"));
    auto tailles = [](const QString& valeur) {
        QList<QSizeF> l;
        for (auto it = dimensions.globalMatch(valeur); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            l << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) / 100.0;
        }
        return l;
    };
    // Matches attribute lines of the form "name (type) = value".
    static const QRegularExpression attribut(QStringLiteral("^\\s*([a-z-]+) \\([^)]*\\) = (.*)$"));
    QSizeF duNom;
    for (const QString& ligne : out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = attribut.match(ligne);
        if (!m.hasMatch())
            continue;
        const QString nom = m.captured(1);
        const QString valeur = m.captured(2).trimmed();
        if (nom == QLatin1String("media-default")) {
            p.media = valeur;
            duNom = mediaSizeMm(valeur);
        } else if (nom == QLatin1String("media-col-default")) {
            if (const QList<QSizeF> l = tailles(valeur); !l.isEmpty())
                p.sizeMm = l.first();
        } else if (nom == QLatin1String("media-supported")) {
            // media-supported is a comma-separated list of keywords, each also tested for an A4
            // size in its name.
            p.offered = valeur.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& media : std::as_const(p.offered))
                p.a4Offered = p.a4Offered || estA4(mediaSizeMm(media));
        } else if (nom == QLatin1String("media-size-supported")) {
            for (const QSizeF& t : tailles(valeur))
                p.a4Offered = p.a4Offered || estA4(t);
        }
    }
    // A size from media-col-default wins; otherwise the size in the default keyword's name is
    // used, so "iso_a4_210x297mm" alone gives 210x297 mm.
    if (!p.sizeMm.isValid())
        p.sizeMm = duNom;
    return p;
}

}  // namespace PrinterSystemText
