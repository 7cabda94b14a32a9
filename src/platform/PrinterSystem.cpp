#include "platform/PrinterSystem.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A print service that has not answered by then is taken as unreachable.
constexpr int kDelaiMs = 15000;

struct Run {
    bool started = false;
    bool finished = false;  // false: not started or stopped at the time limit
    int exitCode = -1;
    QString out;
    QString err;
};

// One client program, C locale, arguments as a list, input on stdin, within the time limit.
Run run(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    Run r;
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return r;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(exe, args);
    if (!p.waitForStarted(kDelaiMs))
        return r;
    r.started = true;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(kDelaiMs)) {
        p.kill();
        p.waitForFinished(2000);
        return r;
    }
    r.finished = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}

bool schedulerRuns(const QString& out) { return out.contains(QLatin1String("scheduler is running")); }

// The indented reason line that follows a state line of lpstat, if any.
QString reasonAfter(const QStringList& lines, int i)
{
    if (i + 1 < lines.size() && lines.at(i + 1).startsWith(QLatin1Char('\t')))
        return lines.at(i + 1).trimmed();
    return {};
}

// The client's message without the program's own name in front.
QString clientWords(const QString& err)
{
    QString t = err;
    static const QRegularExpression prefix(QStringLiteral("^(lp|lpstat|lpoptions): (Error - )?"));
    t.remove(prefix);
    return t.trimmed();
}

class CupsClient : public PrintSystem {
public:
    QueueListing queues() override
    {
        QueueListing l;
        const Run r = run(QStringLiteral("lpstat"), {QStringLiteral("-r"), QStringLiteral("-d"), QStringLiteral("-l"),
                                                     QStringLiteral("-p")});
        if (!r.finished || !schedulerRuns(r.out))
            return l;
        l.reachable = true;
        l.queues = PrinterSystemText::parseLongPrinterList(r.out);
        static const QRegularExpression def(QStringLiteral("^system default destination: (\\S+)"),
                                            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = def.match(r.out);
        if (m.hasMatch())
            l.defaultQueue = m.captured(1);
        return l;
    }

    QueuePaper paper(const QString& queue) override
    {
        const Run r = run(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue, QStringLiteral("-l")});
        if (!r.finished || r.exitCode != 0)
            return {};
        return PrinterSystemText::parsePageSizeOption(r.out);
    }

    PrintOutcome check(const QString& queue) override
    {
        PrintOutcome o;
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
            if (l.startsWith(queue + QStringLiteral(" not accepting requests"))) {
                known = true;
                o.failure = PrintFailure::QueueRejecting;
                o.detail = reasonAfter(lines, i);
                return o;
            }
            if (l.startsWith(queue + QStringLiteral(" accepting requests")))
                accepting = known = true;
            if (l.startsWith(QStringLiteral("printer ") + queue + QStringLiteral(" disabled"))) {
                o.failure = PrintFailure::QueueStopped;
                o.detail = reasonAfter(lines, i);
                return o;
            }
        }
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
        if (copies > 1)
            args << QStringLiteral("-n") << QString::number(copies);
        if (!media.isEmpty())
            args << QStringLiteral("-o") << QStringLiteral("media=") + media;
        args << QStringLiteral("--") << file;
        return submitted(queue, run(QStringLiteral("lp"), args));
    }

    PrintOutcome submitRaw(const QString& queue, const QByteArray& bytes, const QString& title) override
    {
        return submitted(queue, run(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-t"), title,
                                                           QStringLiteral("-o"), QStringLiteral("raw")},
                                    bytes));
    }

private:
    PrintOutcome submitted(const QString& queue, const Run& r)
    {
        PrintOutcome o;
        static const QRegularExpression id(QStringLiteral("request id is (\\S+)"));
        const QRegularExpressionMatch m = id.match(r.out);
        if (r.finished && r.exitCode == 0 && m.hasMatch()) {
            o.jobId = m.captured(1);
            return o;
        }
        o.detail = clientWords(r.err);
        if (!r.finished) {
            o.failure = PrintFailure::ServiceUnreachable;
            return o;
        }
        // The job was refused: say why as precisely as the queue's state tells.
        const PrintOutcome etat = check(queue);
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
    if (!current())
        current() = std::make_unique<CupsClient>();
    return *current();
}

void setPrintSystem(std::unique_ptr<PrintSystem> system) { current() = std::move(system); }

// ---------------------------------------------------------------- texts of the client

namespace PrinterSystemText {

QSizeF mediaSizeMm(const QString& media)
{
    static const QHash<QString, QSizeF> connus = {
        {QStringLiteral("a3"), {297, 420}},         {QStringLiteral("a4"), {210, 297}},
        {QStringLiteral("a5"), {148, 210}},         {QStringLiteral("a6"), {105, 148}},
        {QStringLiteral("b5"), {176, 250}},         {QStringLiteral("letter"), {215.9, 279.4}},
        {QStringLiteral("legal"), {215.9, 355.6}},  {QStringLiteral("executive"), {184.2, 266.7}},
        {QStringLiteral("env10"), {104.8, 241.3}},  {QStringLiteral("envdl"), {110, 220}},
    };
    const QString k = media.trimmed();
    const QString bas = k.toLower();
    if (connus.contains(bas))
        return connus.value(bas);
    auto unite = [](const QString& u) {
        const QString l = u.toLower();
        if (l == QLatin1String("in"))
            return 25.4;
        if (l == QLatin1String("pt"))
            return 25.4 / 72.0;
        if (l == QLatin1String("cm"))
            return 10.0;
        return 1.0;  // millimetres
    };
    // Self-describing names: "iso_a4_210x297mm", "oe_roll-80_80x200mm".
    static const QRegularExpression pwg(QStringLiteral("_([0-9.]+)x([0-9.]+)(mm|in)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = pwg.match(k);
    if (m.hasMatch())
        return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * unite(m.captured(3));
    // Driver keywords: "X80MMY200MM", "X80MMY3276MM".
    static const QRegularExpression xy(QStringLiteral("^X([0-9.]+)(MM|IN|PT|CM)?Y([0-9.]+)(MM|IN|PT|CM)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    m = xy.match(k);
    if (m.hasMatch())
        return QSizeF(m.captured(1).toDouble() * unite(m.captured(2).isEmpty() ? QStringLiteral("mm") : m.captured(2)),
                      m.captured(3).toDouble() * unite(m.captured(4).isEmpty() ? QStringLiteral("mm") : m.captured(4)));
    // Sizes in points: "w227h567", "Custom.227x567".
    static const QRegularExpression wh(QStringLiteral("^w([0-9.]+)h([0-9.]+)$"), QRegularExpression::CaseInsensitiveOption);
    m = wh.match(k);
    if (m.hasMatch())
        return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * (25.4 / 72.0);
    return {};
}

QList<PrintQueue> parseLongPrinterList(const QString& out)
{
    QList<PrintQueue> queues;
    static const QRegularExpression tete(QStringLiteral("^printer (\\S+) "));
    for (const QString& ligne : out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = tete.match(ligne);
        if (m.hasMatch()) {
            queues.append(PrintQueue{m.captured(1), {}});
            continue;
        }
        if (queues.isEmpty())
            continue;
        const QString t = ligne.trimmed();
        if (t.startsWith(QLatin1String("Description:")))
            queues.last().description = t.mid(12).trimmed();
    }
    return queues;
}

QueuePaper parsePageSizeOption(const QString& out)
{
    QueuePaper p;
    for (const QString& ligne : out.split(QLatin1Char('\n'))) {
        if (!ligne.startsWith(QLatin1String("PageSize/")) && !ligne.startsWith(QLatin1String("PageSize:")))
            continue;
        const int deux = ligne.indexOf(QLatin1Char(':'));
        for (QString choix : ligne.mid(deux + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const bool defaut = choix.startsWith(QLatin1Char('*'));
            if (defaut)
                choix.remove(0, 1);
            p.offered << choix;
            const QSizeF s = mediaSizeMm(choix);
            if (s.isValid() && qAbs(s.width() - 210) < 1 && qAbs(s.height() - 297) < 1)
                p.a4Offered = true;
            if (defaut) {
                p.media = choix;
                p.sizeMm = s;
            }
        }
        break;
    }
    return p;
}

}  // namespace PrinterSystemText
