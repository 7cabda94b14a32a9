#pragma once
// Lays out a fresh data root: the Windows folder with the shipped settings files, the
// program folder with its working folders and sounds, the shop's language and print-label
// files, and the empty databases at the paths the settings name. Never overwrites a file.
#include <QString>
#include <QStringList>

namespace DataRoot {

struct Result {
    bool ok = true;
    QStringList created;   // files and folders made (local paths)
    QString error;
    int demoRows = 0;      // records of the demo data set added
    bool demoPassword = false;  // the demo's manager password went into a settings file
};

// From now on every file and folder the program makes (settings, databases and their
// journals, exports, print-outs) is readable by its owner only: the settings hold the
// manager passwords' hashes, the databases the shop's clients.
void ownerOnly();
// Closes a root laid out before (by an earlier build, a copy, a restore) to other users:
// every folder and file under it loses the group's and others' rights. Links are not
// followed. Done at every start, so no root stays open because only --init closed it.
void closeToOthers(const QString& root);

// Lays out `root` (a local folder), owner-only; with `demo` also loads the demo data set (DemoData.h)
// into each database whose demo tables are all empty.
Result init(const QString& root, bool demo = false);
// True when the root already holds the workstation settings file.
bool isLaidOut(const QString& root);
// The settings files' Windows names and the database of each kind under the current settings.
QStringList databasePaths();

}  // namespace DataRoot
