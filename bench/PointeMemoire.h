#pragma once
// The process's peak memory, for the benchmarks that report it.
#include <QByteArray>
#include <QFile>

// The peak since the process started, or since the last remetPointe(), in megabytes.
inline double pointeMo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

inline void remetPointe()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
