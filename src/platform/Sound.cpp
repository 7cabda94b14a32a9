/*
 * Records every play and stop request in two process-wide lists, and in test mode does nothing
 * more. Otherwise play() ends the previous player and starts one new external player process, not
 * waiting for it. Each process is parented to the application and deletes itself when it finishes
 * or fails to start. g_player, a QPointer, turns null once that happens.
 */
#include "platform/Sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {
QStringList g_requests;
QStringList g_commands;
bool g_testMode = false;
QPointer<QProcess> g_player;

QString playerProgram()
{
    // aplay is preferred; paplay is tried only when aplay is not on the search path.
    for (const char* name : {"aplay", "paplay"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void killPlayer()
{
    if (!g_player)
        return;
    g_player->kill();
    g_player->waitForFinished(200);
    // Deleting it also nulls g_player, so a later call returns at the guard above.
    delete g_player.data();
}
}  // namespace

namespace Sound {

void play(const QString& localPath)
{
    g_requests << localPath;
    g_commands << QStringLiteral("play ") + localPath;
    if (g_testMode || localPath.isEmpty() || !QFileInfo(localPath).isFile())
        return;
    const QString program = playerProgram();
    if (program.isEmpty() || !QCoreApplication::instance())
        return;
    killPlayer();
    auto* p = new QProcess(QCoreApplication::instance());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    QObject::connect(p, &QProcess::errorOccurred, p, [p](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            p->deleteLater();
    });
    // The quit hook is connected once per process, on the first sound actually started.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A sound still playing at the end of the run is cut off quietly.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { killPlayer(); });
    }
    g_player = p;
    p->start(program, {localPath});
}

void stop()
{
    g_commands << QStringLiteral("close");
    killPlayer();
}

QStringList requests() { return g_requests; }
QStringList commands() { return g_commands; }

void clearRequests()
{
    g_requests.clear();
    g_commands.clear();
}

void setTestMode(bool on) { g_testMode = on; }
bool testMode() { return g_testMode; }

}  // namespace Sound
