#pragma once
// Files several workstations save (the settings file, the print-label files, the pick lists)
// are saved by a read-merge-write under a lock beside the file ("<file>.lock"): from the
// reading of the file as it is now to its replacement, another workstation's save of the
// same file waits, so neither puts back what it read before the other's write. The write
// itself is FileWrite's (whole, or the old file as it was).
//
// The lock is the system's record lock on that file, not the file's mere presence: it goes
// with its holder, so a save killed anywhere, a power cut or a folder turned read-only leave
// nothing that makes the next save wait. Workstations waiting for the same file draw a
// ticket and are served in the order they came; each waits only while a live holder saves.
#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/FileWrite.h"

namespace SharedFile {

// The lock of one file. Taken, it is given back when it goes (and its lock file with it,
// when nobody waits for it).
class Lock {
public:
    explicit Lock(const QString& localPath);
    ~Lock();
    Lock(Lock&&) noexcept;
    Lock& operator=(Lock&&) noexcept;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    // Waits in turn, up to `waitMs` (0: only when free now); false (Fault::Busy) while another
    // run still holds it then. Where no lock can be made (a full disk, no right to write, a
    // file system without record locks), true without a lock: the write that follows says
    // why it fails.
    bool take(int waitMs, FileWrite::Failure* why = nullptr);
    // Gives it back now.
    void release();
    bool held() const { return m_fd >= 0; }
    // The workstation holding it after a refused take, "" when unknown.
    QString holder() const { return m_holder; }
    QString path() const { return m_path; }

private:
    QString m_path;
    QString m_holder;
    int m_fd = -1;
};

// A wait for a live holder: `fichier` (local path) held by workstation `poste` ("" when
// unknown) for `attenduMs` so far, told every tenth of a second once it lasts; -1 when the
// wait ends. The program shows a sign; unset, nothing is shown.
using Signe = std::function<void(const QString& fichier, const QString& poste, int attenduMs)>;
void setSigneAttente(Signe signe);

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
