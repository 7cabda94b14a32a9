#pragma once
// Kills the process at a chosen file write, for the crash tests of the saves: a file layer
// wrapped around SQLite's own that ends the process (_exit, no clean-up, as a power cut or
// a kill would) just before its n-th write or sync of any database or journal file.
//
// runKilledAt(n, save) runs `save` in a forked child armed to die at write n; the parent
// gets back whether the child died there (true) or finished the save first (false).
#include <functional>

#include <QStringList>

namespace CrashVfs {

// Makes the wrapping layer SQLite's default (once); connections opened afterwards use it.
void install();
// Writes and syncs counted since the last reset.
int count();
void reset();
// Dies just before write or sync number n (1-based); 0 disarms.
void arm(int n);

// A full disk instead of a kill: from write number n on (1-based), every write of a
// database or journal file fails as a full disk makes it fail; 0 frees the disk again.
void failFrom(int n);

enum class Outcome { Killed, Finished, Failed };
// Forks; the child arms n, runs `save` and leaves with _exit (0 when it returned true).
Outcome runKilledAt(int n, const std::function<bool()>& save);

// Keeps a copy of each database file as it is before the save (connections closed first)…
bool keep(const QStringList& files);
// …and puts it back after a kill, with the journals the kill left behind removed.
void restore(const QStringList& files);

}  // namespace CrashVfs
