#include "platform/Clock.h"

namespace {
QDateTime g_fixed;
}

namespace Clock {
QDateTime now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }
void setFixed(const QDateTime& when) { g_fixed = when; }
void useSystem() { g_fixed = QDateTime(); }
}  // namespace Clock
