/*
 * Gives the system time, or a fixed time while g_fixed is valid, which setFixed sets and useSystem
 * clears.
 */
#include "platform/Clock.h"

#include <QEventLoop>
#include <QTimer>

namespace {
QDateTime g_fixed;
}

namespace Clock {
QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
void setFixed(const QDateTime& when) { g_fixed = when; }
void useSystem() { g_fixed = QDateTime(); }
void pause(int ms)
{
    if (ms <= 0)
        return;
    // A fixed clock moves on at once: 10:00:00 with ms 1500 becomes 10:00:01.500.
    if (g_fixed.isValid()) {
        g_fixed = g_fixed.addMSecs(ms);
        return;
    }
    QEventLoop attente;
    QTimer::singleShot(ms, &attente, &QEventLoop::quit);
    attente.exec(QEventLoop::ExcludeUserInputEvents);
}
}  // namespace Clock
