#pragma once
// A file the program opens is a regular file. A FIFO, a device or a folder in a file's place
// (put there by mistake, or by a copy gone wrong) is named and refused: opening a FIFO for
// reading waits for a writer that never comes, a device reads without end.
#include <QFile>
#include <QString>
#include <QStringList>

namespace RegularFile {

// True when something stands at `localPath` that is no regular file (links followed).
bool isOdd(const QString& localPath);
// The first of a database file and its journals that stands there and is no regular file;
// empty when none is.
QString oddOfDatabase(const QString& localPath);
// Opens `f` (its file name set) for reading, only when it is a regular file: it is opened
// without waiting and looked at once open. False with the errno-like reason in *err (EINVAL
// for a file that is no regular file).
bool openForReading(QFile& f, int* err = nullptr);

}  // namespace RegularFile
