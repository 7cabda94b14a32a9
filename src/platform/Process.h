#pragma once
// Other programs: add-on buttons, the calculator, the backup program and the bar-code
// reader. A program is named by a Windows path (mapped under the data root, as every path
// of the program) or by a bare name looked up in the Windows folder and on PATH ("calc.exe"
// is also looked up as "calc"). Arguments always go as a list, never through a shell.
//
// In test mode nothing starts: every request is recorded, and a stand-in set by the test
// (setTestStandIn) runs in the program's place, for instance writing the reader's file.
#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

namespace Process {

struct Request {
    QString program;  // as the caller named it
    QStringList args;
    QString windowTitle;
    bool started = false;
};

// The local program file for a program name or Windows path; "" when there is none.
QString resolveProgram(const QString& program);

// Starts a program and returns at once. windowTitle names it for activate(). False when it
// cannot be started.
bool start(const QString& program, const QStringList& args = {}, const QString& windowTitle = {});
// A command line of the settings ("prog arg \"arg two\""), split into program and arguments.
bool startCommandLine(const QString& commandLine, const QString& windowTitle = {});
// True when a program this run started under windowTitle still runs (it is brought to the
// front where the platform allows); false when none does.
bool activate(const QString& windowTitle);

// The bar-code reader exchange: delete nothing, start the reader with its arguments, wait
// until it has ended (at most timeoutMs; then it is stopped) and read its result file
// (Windows path), line by line. fileFound is false when the reader wrote no file.
struct ReaderResult {
    bool started = false;
    bool fileFound = false;
    QStringList lines;
};
ReaderResult runReader(const QString& program, const QStringList& args, const QString& resultWinFile,
                       int timeoutMs = 60000);

// The calculator this machine has: the first of gnome-calculator, galculator, kcalc,
// mate-calc, qalculate-gtk and xcalc found on PATH (its name); "" when there is none.
QString defaultCalculator();

// ---- Tests
void setTestMode(bool on);
bool testMode();
// Runs instead of the program in test mode; returns whether the program "started".
void setTestStandIn(std::function<bool(const Request&)> standIn);
QList<Request> requests();
void clearRequests();  // also forgets the stand-in

}  // namespace Process
