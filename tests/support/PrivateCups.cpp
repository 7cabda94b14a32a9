#include "PrivateCups.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/Printer.h"

namespace {

// Limit for one client program and for each polling loop: 15 seconds.
constexpr int kDelaiMs = 15000;

// Listening on port 0 lets the kernel pick a free port; its number is returned once s closes it,
// or empty when listen fails.
QString portLibre()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return {};
    return QString::number(s.serverPort());
}

// A driver description of a printer taking the given sizes (PostScript, so that the print
// system's own filters turn a PDF into the page the device receives).
QByteArray ppd(const QString& modele, const QList<PrivateCups::Size>& tailles, bool pdf)
{
    QByteArray t;
    auto l = [&t](const QString& s) { t += s.toLatin1() + "\n"; };
    l("*PPD-Adobe: \"4.3\"");
    l("*FormatVersion: \"4.3\"");
    l("*FileVersion: \"1.0\"");
    l("*LanguageVersion: English");
    l("*LanguageEncoding: ISOLatin1");
    l("*PCFileName: \"VELMORA.PPD\"");
    l("*Manufacturer: \"Velmora\"");
    l(QStringLiteral("*Product: \"(%1)\"").arg(modele));
    l(QStringLiteral("*ModelName: \"%1\"").arg(modele));
    l(QStringLiteral("*ShortNickName: \"%1\"").arg(modele));
    l(QStringLiteral("*NickName: \"%1\"").arg(modele));
    l("*PSVersion: \"(3010.000) 0\"");
    l("*LanguageLevel: \"3\"");
    l("*ColorDevice: False");
    l("*DefaultColorSpace: Gray");
    l("*FileSystem: False");
    l("*Throughput: \"1\"");
    l("*LandscapeOrientation: Plus90");
    l("*TTRasterizer: Type42");
    // With pdf, the driver declares application/pdf as its final format with "-" as the filter, so
    // the device receives CUPS's PDF instead of PostScript.
    if (pdf)
        l("*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"");
    // The first size is the default, so tailles must not be empty; addQueue refuses an empty list
    // before calling this.
    const QString def = tailles.first().keyword;
    // The same choices are written for both PageSize and PageRegion.
    for (const char* option : {"PageSize", "PageRegion"}) {
        l(QStringLiteral("*OpenUI *%1: PickOne").arg(QLatin1String(option)));
        l(QStringLiteral("*OrderDependency: 10 AnySetup *%1").arg(QLatin1String(option)));
        l(QStringLiteral("*Default%1: %2").arg(QLatin1String(option), def));
        // Example: {"A4", 595, 842} gives *PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice".
        for (const auto& [nom, w, h] : tailles)
            l(QStringLiteral("*%1 %2/%2: \"<</PageSize[%3 %4]>>setpagedevice\"").arg(QLatin1String(option), nom).arg(w).arg(h));
        l(QStringLiteral("*CloseUI: *%1").arg(QLatin1String(option)));
    }
    l(QStringLiteral("*DefaultImageableArea: %1").arg(def));
    // The imageable area is the whole sheet, from 0 0 to the paper's width and height, with no
    // margins.
    for (const auto& [nom, w, h] : tailles)
        l(QStringLiteral("*ImageableArea %1/%1: \"0 0 %2 %3\"").arg(nom).arg(w).arg(h));
    l(QStringLiteral("*DefaultPaperDimension: %1").arg(def));
    for (const auto& [nom, w, h] : tailles)
        l(QStringLiteral("*PaperDimension %1/%1: \"%2 %3\"").arg(nom).arg(w).arg(h));
    return t;
}

bool ecrit(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu) == contenu.size();
}

}  // namespace

QString PrivateCups::deadServer()
{
    const QString port = portLibre();
    // Nothing listens on a port found free and then released; when none is found, port 1 is used
    // instead.
    return QStringLiteral("127.0.0.1:") + (port.isEmpty() ? QStringLiteral("1") : port);
}

PrivateCups::PrivateCups()
{
    // Both whether CUPS_SERVER was set and its value are kept, so the destructor can restore a
    // set-but-empty value or unset it.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_oldServer = qgetenv("CUPS_SERVER");
    // cupsd and lpadmin are also looked for in the sbin folders, which PATH may lack.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) {
        m_reason = QStringLiteral("cupsd is not installed (scripts/setup.sh installs cups)");
        return;
    }
    for (const char* p : {"lp", "lpstat", "lpoptions"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty()) {
            m_reason = QStringLiteral("the CUPS client programs are not installed (cups-client)");
            return;
        }
    if (QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}).isEmpty()) {
        m_reason = QStringLiteral("lpadmin is not installed (cups-client)");
        return;
    }
    if (!QFile::exists(QStringLiteral("/usr/lib/cups/filter/pdftops"))) {
        m_reason = QStringLiteral("the CUPS filters are not installed (cups-filters)");
        return;
    }
    m_dir = std::make_unique<QTemporaryDir>();
    const QString d = m_dir->path();
    // Every folder the configuration names is made up front, including out/ for the queues' device
    // files.
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd", "out"})
        QDir(d).mkpath(QString::fromLatin1(sub));
    // The filters and the device write as the daemon's user.
    for (const char* sub : {"spool", "tmp", "out"})
        QFile::setPermissions(d + QLatin1Char('/') + QLatin1String(sub), QFileDevice::Permissions(0x7777));
    const QString port = portLibre();
    if (port.isEmpty()) {
        m_reason = QStringLiteral("no free local port");
        return;
    }
    m_server = QStringLiteral("127.0.0.1:") + port;
    // The daemon listens on loopback only and lets every request in without authentication.
    // PreserveJobFiles keeps job data for jobData(), and MaxJobs 0 sets no limit on how many jobs
    // are kept.
    QByteArray conf = "Listen 127.0.0.1:" + port.toLatin1() + "\n"
                      "LogLevel warn\nBrowsing Off\nDefaultAuthType None\nPreserveJobFiles Yes\nMaxJobs 0\n"
                      "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                      "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n"
                      "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n";
    QByteArray files = "ServerRoot " + d.toUtf8() + "\nRequestRoot " + d.toUtf8() + "/spool\nTempDir " + d.toUtf8() +
                       "/tmp\nCacheDir " + d.toUtf8() + "/cache\nStateDir " + d.toUtf8() + "/state\nErrorLog " +
                       d.toUtf8() + "/log/error_log\nAccessLog " + d.toUtf8() + "/log/access_log\nPageLog " +
                       d.toUtf8() + "/log/page_log\nPrintcap " + d.toUtf8() + "/printcap\nFileDevice Yes\n";
    if (geteuid() != 0) {
        // Unprivileged, the daemon runs everything as the test's own user.
        if (const passwd* pw = getpwuid(geteuid()))
            files += "User " + QByteArray(pw->pw_name) + "\n";
        if (const group* gr = getgrgid(getegid()))
            files += "Group " + QByteArray(gr->gr_name) + "\nSystemGroup " + QByteArray(gr->gr_name) + "\n";
    }
    if (!ecrit(d + QStringLiteral("/cupsd.conf"), conf) || !ecrit(d + QStringLiteral("/cups-files.conf"), files)) {
        m_reason = QStringLiteral("cannot write the daemon's configuration");
        return;
    }
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so m_cupsd tracks the daemon itself and the destructor can
    // terminate it.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
    if (!m_cupsd.waitForStarted(5000)) {
        m_reason = QStringLiteral("cupsd does not start: ") + m_cupsd.errorString();
        return;
    }
    // Set for the whole process so the program under test also reaches this daemon, not the
    // machine's own.
    qputenv("CUPS_SERVER", m_server.toLatin1());
    QDeadlineTimer fin(kDelaiMs);
    // The loop ends early if cupsd exits, so a failed start does not wait out the whole 15
    // seconds.
    while (!fin.hasExpired() && m_cupsd.state() == QProcess::Running) {
        QString out;
        if (runClient(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &out) && out.contains(QLatin1String("is running"))) {
            m_running = true;
            return;
        }
        QThread::msleep(100);
    }
    QFile log(d + QStringLiteral("/log/error_log"));
    log.open(QIODevice::ReadOnly);
    // The reason joins the daemon's own output with its error log.
    m_reason = QStringLiteral("cupsd did not come up: ") + QString::fromUtf8(m_cupsd.readAll() + log.readAll()).trimmed();
}

PrivateCups::~PrivateCups()
{
    // Polite terminate first, then kill after 5 seconds, before CUPS_SERVER is restored.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_oldServer);
    else
        qunsetenv("CUPS_SERVER");
}

bool PrivateCups::runClient(const QString& program, const QStringList& args, QString* out)
{
    // PATH is searched first, then the sbin folders for admin programs such as lpadmin.
    QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        exe = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (exe.isEmpty())
        return false;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), m_server);
    // The C locale keeps lpstat's wording fixed, so matching "is running" works on every machine.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    if (!p.waitForFinished(kDelaiMs)) {
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    if (out)
        *out = QString::fromUtf8(p.readAll());
    // False for a missing program, a timeout, a crash or a nonzero exit; out is filled whenever
    // the program finished.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PrivateCups::addQueue(const QString& name, const QString& description, const QString& paper)
{
    if (!m_running)
        return false;
    // "A4" gets A4 as its default with Letter offered. Any other keyword becomes the default at
    // 227 × 567 points, 80 × 200 mm at 72 points per 25.4 mm, with X58MMY200MM offered.
    if (paper == QLatin1String("A4"))
        return addQueue(name, description, {{QStringLiteral("A4"), 595, 842}, {QStringLiteral("Letter"), 612, 792}}, false);
    return addQueue(name, description, {{paper, 227, 567}, {QStringLiteral("X58MMY200MM"), 164, 567}}, false);
}

bool PrivateCups::addQueue(const QString& name, const QString& description, const QList<Size>& sizes, bool pdf)
{
    if (!m_running || sizes.isEmpty())
        return false;
    // One PPD per queue, named after the queue, in the folder's ppd/.
    const QString fichier = m_dir->path() + QStringLiteral("/ppd/") + name + QStringLiteral("-driver.ppd");
    if (!ecrit(fichier, ppd(description, sizes, pdf)))
        return false;
    // -E enables the queue and makes it accept jobs; its device is the file out/<name>.
    return runClient(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-v"),
                                                QStringLiteral("file://") + m_dir->path() + QStringLiteral("/out/") + name,
                                                QStringLiteral("-P"), fichier, QStringLiteral("-D"), description,
                                                QStringLiteral("-E")});
}

bool PrivateCups::admin(const QString& program, const QStringList& args) { return runClient(program, args); }

bool PrivateCups::waitIdle()
{
    Printer::waitForJobs();  // the program's documents handed over first
    QDeadlineTimer fin(kDelaiMs);
    // Empty lpstat -o output means no pending jobs; after 15 seconds of jobs still listed, false.
    while (!fin.hasExpired()) {
        QString out;
        if (runClient(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &out) && out.trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

QList<QByteArray> PrivateCups::jobData(const QString& queue)
{
    QList<QByteArray> jobs;
    QString out;
    // -W all also lists completed jobs, whose files PreserveJobFiles keeps.
    if (!m_running || !runClient(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue}, &out))
        return jobs;
    // "Atelier-12  user  1024  date": the job's number after the queue's name.
    QList<int> numeros;
    for (const QString& ligne : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString id = ligne.section(QLatin1Char(' '), 0, 0);
        // The dash in the test keeps queue "A" from taking jobs of a queue "AB", since "AB-3" does
        // not start with "A-".
        if (id.startsWith(queue + QLatin1Char('-')))
            numeros << id.mid(queue.size() + 1).toInt();
    }
    // Numeric order follows the daemon's job numbers, so the data come in submission order.
    std::sort(numeros.begin(), numeros.end());
    for (int n : numeros) {
        // Job 12 reads spool/d00012-001, the first document of that job. A missing file gives an
        // empty entry, so the list still has one entry per job.
        QFile d(m_dir->path() + QStringLiteral("/spool/d%1-001").arg(n, 5, 10, QLatin1Char('0')));
        jobs << (d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray());
    }
    return jobs;
}

QString PrivateCups::deviceFile(const QString& name) const { return m_dir->path() + QStringLiteral("/out/") + name; }

QByteArray PrivateCups::deviceOutput(const QString& name) const
{
    QFile f(deviceFile(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
