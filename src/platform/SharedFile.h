#pragma once
// Files several workstations save (the settings file, the print-label files, the pick lists)
// are saved by a read-merge-write under a lock beside the file ("<file>.lock"): from the
// reading of the file as it is now to its replacement, another workstation's save of the
// same file waits, so neither puts back what it read before the other's write. The write
// itself is FileWrite's (whole, or the old file as it was).
#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/FileWrite.h"

class QLockFile;

namespace SharedFile {

// The lock of one file. Taken, it is given back when it goes; one left by a run that
// ended without giving it back (same machine, process gone, or older than `staleMs`) is
// taken over.
class Lock {
public:
    explicit Lock(const QString& localPath);
    ~Lock();
    Lock(Lock&&) noexcept;
    Lock& operator=(Lock&&) noexcept;
    // Waits up to `waitMs`; false with the reason (Fault::Busy while another run holds it).
    bool take(int waitMs, FileWrite::Failure* why = nullptr, qint64 staleMs = 30000);
    // The workstation holding it after a refused take: the machine's name, "" when unknown.
    QString holder() const;
    QString path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// One file of a save: `merge` gets the file as it is now (nullptr when there is none) and
// makes the bytes to write; left null, nothing is written to that file. False from it
// refuses the whole save: nothing is written to any file.
struct Merge {
    QString localPath;
    std::function<bool(const QByteArray* now, QByteArray* out)> merge;
};

// Locks every file, merges each into what it holds now, writes every new file aside and
// then puts them in place: no file is replaced unless all could be written. False with
// the reason (why->isNull() when a merge refused) and *failed the index of the file.
// `written` (when given) gets each file's new bytes (null when nothing was written).
bool mergeFiles(const std::vector<Merge>& files, FileWrite::Failure* why = nullptr, int* failed = nullptr,
                std::vector<QByteArray>* written = nullptr);

}  // namespace SharedFile
