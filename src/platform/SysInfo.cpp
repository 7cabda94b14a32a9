#include "platform/SysInfo.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {
QString g_powerFolder;
QString g_nomPoste;

// The start of process `numero` as /proc tells it: the machine's boot and the process's
// start in clock ticks since then; empty when there is no such process or no /proc.
QString debutProcessus(qint64 numero)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(numero));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    // The command name in parentheses may hold blanks: the fields count from its end.
    const qsizetype fin = stat.lastIndexOf(')');
    if (fin < 0)
        return {};
    const QList<QByteArray> champs = stat.mid(fin + 2).split(' ');
    // Field 22 of the line (starttime), the 20th after the name.
    if (champs.size() < 20)
        return {};
    // A process that ended and waits for its parent to collect it runs no more.
    if (champs.at(0) == "Z" || champs.at(0) == "X")
        return {};
    QFile boot(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    const QByteArray demarrage = boot.open(QIODevice::ReadOnly) ? boot.readAll().trimmed() : QByteArray();
    return QString::fromLatin1(demarrage + ':' + champs.at(19));
}

QString readValue(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}
}  // namespace

namespace SysInfo {

int OSPlatform()
{
    if (QSysInfo::productType() == QLatin1String("windows"))
        return 2;
    return 0;
}

float OSVersion()
{
    bool ok = false;
    const float v = QSysInfo::productVersion().section(QLatin1Char('.'), 0, 1).toFloat(&ok);
    return ok ? v : 0;
}

QString osName() { return QSysInfo::prettyProductName(); }

int BatteryStatus()
{
    const QDir dir(g_powerFolder.isEmpty() ? QStringLiteral("/sys/class/power_supply") : g_powerFolder);
    const QStringList supplies = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    bool sawBattery = false;
    for (const QString& name : supplies) {
        const QString base = dir.filePath(name) + QLatin1Char('/');
        if (readValue(base + QStringLiteral("type")).compare(QLatin1String("Battery"), Qt::CaseInsensitive) != 0)
            continue;
        if (readValue(base + QStringLiteral("present")) == QLatin1String("0"))
            continue;
        sawBattery = true;
        const QString status = readValue(base + QStringLiteral("status"));
        if (status.compare(QLatin1String("Charging"), Qt::CaseInsensitive) == 0)
            return 8;
        bool ok = false;
        const int capacity = readValue(base + QStringLiteral("capacity")).toInt(&ok);
        if (!ok) {
            const QString level = readValue(base + QStringLiteral("capacity_level")).toLower();
            if (level == QLatin1String("critical"))
                return 4;
            if (level == QLatin1String("low"))
                return 2;
            if (level.isEmpty() || level == QLatin1String("unknown"))
                continue;
            return 1;
        }
        if (capacity < 5)
            return 4;
        if (capacity < 33)
            return 2;
        return 1;
    }
    return sawBattery ? 255 : 128;
}

void setPowerSupplyFolderForTest(const QString& folder) { g_powerFolder = folder; }

Processus ceProcessus()
{
    Processus p;
    p.poste = g_nomPoste.isEmpty() ? QSysInfo::machineHostName() : g_nomPoste;
    p.numero = qint64(::getpid());
    p.depuis = debutProcessus(p.numero);
    return p;
}

bool processusVivant(qint64 numero, const QString& depuis)
{
    if (numero <= 0)
        return false;
    if (QFile::exists(QStringLiteral("/proc/self/stat"))) {
        const QString debut = debutProcessus(numero);
        if (debut.isEmpty())
            return false;  // no such process
        return depuis.isEmpty() || debut == depuis;
    }
    // Without /proc: the number alone (a process of another user still answers).
    return ::kill(pid_t(numero), 0) == 0 || errno == EPERM;
}

void setNomPosteForTest(const QString& nom) { g_nomPoste = nom; }

}  // namespace SysInfo
