#include "platform/SysInfo.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

namespace {
QString g_powerFolder;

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

}  // namespace SysInfo
