#include "platform/Process.h"

#include <signal.h>

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include "platform/LegacyText.h"
#include "platform/WinPath.h"

namespace {
bool g_testMode = false;
QList<Process::Request> g_requests;
std::function<bool(const Process::Request&)> g_standIn;
QHash<QString, qint64> g_titled;  // window title -> process id of a program this run started

bool isExecutableFile(const QString& path)
{
    const QFileInfo fi(path);
    return fi.isFile() && fi.isExecutable();
}

// Signal 0 sends nothing and only tests whether the process exists and may be signalled; a pid of
// 0 or less would address a process group, so it is excluded.
bool running(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

bool record(const QString& program, const QStringList& args, const QString& title)
{
    Process::Request r{program, args, title, false};
    r.started = g_standIn ? g_standIn(r) : false;
    g_requests << r;
    return r.started;
}
}  // namespace

namespace Process {

QString resolveProgram(const QString& program)
{
    const QString p = program.trimmed();
    if (p.isEmpty())
        return {};
    // Only a name with no slash, backslash or drive colon is searched on PATH; a path whose mapped
    // file is no executable gives "".
    const bool bare = !p.contains(QLatin1Char('\\')) && !p.contains(QLatin1Char('/')) && !p.contains(QLatin1Char(':'));
    // The mapped path is tried first, even for a bare name.
    const QString local = WinPath::toLocal(p);
    if (!local.isEmpty() && isExecutableFile(local))
        return local;
    if (!bare)
        return {};
    QString found = QStandardPaths::findExecutable(p);
    // "calc.exe" not found on PATH is retried as "calc".
    if (found.isEmpty() && p.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        found = QStandardPaths::findExecutable(p.left(p.size() - 4));
    return found;
}

bool start(const QString& program, const QStringList& args, const QString& windowTitle)
{
    if (g_testMode)
        return record(program, args, windowTitle);
    const QString local = resolveProgram(program);
    if (local.isEmpty())
        return false;
    qint64 pid = 0;
    // The program runs in its own folder; startDetached fills pid with the new process's id.
    if (!QProcess::startDetached(local, args, QFileInfo(local).absolutePath(), &pid))
        return false;
    // A later start under the same title replaces the earlier id.
    if (!windowTitle.isEmpty())
        g_titled.insert(windowTitle, pid);
    return true;
}

QString defaultCalculator()
{
    for (const char* name : {"gnome-calculator", "galculator", "kcalc", "mate-calc", "qalculate-gtk", "xcalc"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
            return QString::fromLatin1(name);
    return {};
}

bool startCommandLine(const QString& commandLine, const QString& windowTitle)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty()) {
        // An empty command line is still recorded in test mode, with an empty program, so tests
        // see the attempt.
        if (g_testMode)
            record(QString(), {}, windowTitle);
        return false;
    }
    const QString program = parts.takeFirst();
    return start(program, parts, windowTitle);
}

bool activate(const QString& windowTitle)
{
    if (g_testMode) {
        for (const Request& r : g_requests)
            if (r.started && r.windowTitle == windowTitle)
                return true;
        return false;
    }
    const auto it = g_titled.constFind(windowTitle);
    if (it == g_titled.constEnd())
        return false;
    if (running(*it))
        return true;
    // A process that has ended loses its entry, so later calls fail at the lookup.
    g_titled.remove(windowTitle);
    return false;
}

ReaderResult runReader(const QString& program, const QStringList& args, const QString& resultWinFile, int timeoutMs)
{
    ReaderResult result;
    if (g_testMode) {
        result.started = record(program, args, QString());
    } else if (const QString local = resolveProgram(program); !local.isEmpty()) {
        QProcess p;
        p.setWorkingDirectory(QFileInfo(local).absolutePath());
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(local, args);
        // A reader that does not start within 5 seconds is not waited for.
        result.started = p.waitForStarted(5000);
        if (result.started && !p.waitForFinished(timeoutMs)) {
            // Past timeoutMs the reader is killed, then given a second to end.
            p.kill();
            p.waitForFinished(1000);
        }
    }
    // The file is read whether or not the reader started, so fileFound tells only that a file
    // stands there.
    const QString file = WinPath::toLocal(resultWinFile);
    result.fileFound = !file.isEmpty() && QFileInfo(file).isFile();
    if (result.fileFound)
        result.lines = LegacyText::readLines(file);
    return result;
}

void setTestMode(bool on) { g_testMode = on; }
bool testMode() { return g_testMode; }
void setTestStandIn(std::function<bool(const Request&)> standIn) { g_standIn = std::move(standIn); }
QList<Request> requests() { return g_requests; }

void clearRequests()
{
    // Test mode and the titled process ids are kept.
    g_requests.clear();
    g_standIn = nullptr;
}

}  // namespace Process
