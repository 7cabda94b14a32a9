#pragma once
// The program's sounds: a WAV file played through a player program found on the machine
// (aplay, else paplay), without waiting, or not at all. Every request is recorded; in test
// mode nothing plays.
#include <QString>
#include <QStringList>

namespace Sound {

// Plays a WAV file (local path). A missing file, or a machine without a player, plays
// nothing and says nothing. The request is recorded either way.
void play(const QString& localPath);
// Closes the sound still playing, if any.
void stop();

// The files asked for by play(), in order.
QStringList requests();
// Every command in order: "close" for stop(), "play <localPath>" for play().
QStringList commands();
void clearRequests();

void setTestMode(bool on);
bool testMode();

}  // namespace Sound
