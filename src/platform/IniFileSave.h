#pragma once
// Settings files written whole and kept readable (see IniFile.h for their reading and
// writing). Every save goes through FileWrite: on a failure the file stays as it was and
// the reason comes back, with the file's real path. Each file saved keeps beside it a copy
// of what its last successful save wrote ("Zariri.INI" keeps "Zariri.INI.bak"), so that a
// file found damaged at start can be given back its last good state.
#include <functional>

#include <QList>
#include <QString>

#include "platform/FileWrite.h"
#include "platform/IniFile.h"

namespace IniFile {

// The writings of IniFile.h, with the reason of a failure.
bool writeProfileString(const QString& winFile, const QString& section, const QString& key, const QString& value,
                        FileWrite::Failure* why);
bool writeProfileStrings(const QString& winFile, const QList<Entry>& entries, FileWrite::Failure* why);
bool writeProfileFiles(const QList<FileEntries>& files, QString* failedFile, FileWrite::Failure* why);

// A window's save of the keys it loaded: each key with the value the window read at its
// loading and the value it leaves. Only the keys the clerk changed are written, into the
// files as they are now (each locked from its reading to its replacement), so another
// workstation's change of any other key stays. A key that the file no longer holds as it
// was loaded (changed elsewhere meanwhile) refuses the
// whole save, whatever value it has now: nothing is written to any file, false with
// *conflicts naming those keys and why->isNull(). A key the clerk left as it was is never
// written.
struct Change {
    QString section;
    QString key;
    QString loaded;
    QString value;
};
struct FileChanges {
    QString winFile;
    QList<Change> changes;
};
bool mergeProfileFiles(const QList<FileChanges>& files, QStringList* conflicts, QString* failedFile,
                       FileWrite::Failure* why);

// A key changed from its value as the file holds it now, under the file's lock from that
// reading to the replacement: `change` gets the stored value ("" when there is none) and
// gives the value to write. Two workstations changing the same key this way (a count raised
// by one) never lose either change. *written (when given) gets the value written; false with
// the reason when the file could not be written (it then stays as it was).
bool changeProfileString(const QString& winFile, const QString& section, const QString& key,
                         const std::function<QString(const QString& stored)>& change, QString* written,
                         FileWrite::Failure* why);

// The last good copy of a settings file (a local path), beside it.
QString lastGoodCopy(const QString& localPath);
// Writes the copy of a sound file that has none yet (false when nothing was written).
bool keepLastGoodCopy(const QString& localPath);
// Puts the last good copy back in place of the file, whole; false with the reason.
bool restoreLastGoodCopy(const QString& localPath, FileWrite::Failure* why = nullptr);

// What the bytes of a settings file look like.
enum class Health {
    Sound,
    Missing,
    Unreadable,  // cannot be opened (no right, or a folder)
    Empty,
    Binary,      // holds bytes no text file has (NUL, runs of control characters)
    Cut,         // the beginning of its last good copy only: a save that stopped on the way
};
Health examine(const QString& localPath);

}  // namespace IniFile
