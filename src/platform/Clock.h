#pragma once
// The one clock of the program: windows read the date and the time through it, never from
// the system directly, so that tests can fix the counter's day and hour.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace Clock {
QDateTime now();
void setFixed(const QDateTime& when);  // tests: time stands still at `when`
void useSystem();
// Waits `ms` milliseconds, the window drawn but taking no input; with a fixed clock the
// time moves on by as much at once, so tests do not wait.
void pause(int ms);
}  // namespace Clock

inline QDateTime Now() { return Clock::now(); }
inline QDate Date() { return Clock::now().date(); }
inline QTime Time() { return Clock::now().time(); }
