#pragma once
// Files written whole. The new content goes into a temporary file of the same folder; every
// write, the flush to the disk (fsync) and the close are checked, and only then is the
// temporary file renamed over the old one. Whatever fails on the way, the temporary file is
// removed and the old file stays as it was, byte for byte; the caller learns why, as a code
// with the file where it really lies (the core words it in the program's language).
//
// QSaveFile alone is not enough here: on a full disk it has been seen to report its commit
// done and leave the file empty or cut.
#include <QByteArray>
#include <QString>

namespace FileWrite {

enum class Fault {
    None,
    OutsideRoot,  // the path leaves the data root (no local path)
    DiskFull,     // no room left (or the quota is used up)
    NoRight,      // permission refused
    ReadOnly,     // a read-only disk or folder
    IsAFolder,    // a folder stands where the file should
    NoFolder,     // the file's folder is missing and cannot be made
    DiskIo,       // the disk failed to read or write
    Busy,         // another workstation holds the file's lock (`system`: its name, when known)
    Other,        // anything else: `system` says what
};

struct Failure {
    Fault fault = Fault::None;
    QString path;    // the file concerned, as this machine names it
    QString system;  // the system's own words (for logs and the Other case)
    bool isNull() const { return fault == Fault::None; }
};

// The failure of a system call, by its errno.
Failure fromErrno(int error, const QString& path);

// One file written aside, flushed and synced, waiting to be put in place: several files
// saved together are all prepared before any of them replaces its old version. A pending
// file not committed is removed when it goes.
class Pending {
public:
    Pending() = default;
    ~Pending();
    Pending(Pending&& other) noexcept;
    Pending& operator=(Pending&& other) noexcept;
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

    // Writes `bytes` to a temporary file beside `localPath` (its folder made when missing),
    // with the old file's permissions. False with the reason; nothing is left behind then.
    bool prepare(const QString& localPath, const QByteArray& bytes, Failure* why = nullptr);
    // Renames the temporary file over the target. False with the reason, the old file as it was.
    bool commit(Failure* why = nullptr);
    // Removes the temporary file; the target is not touched.
    void discard();

    QString target() const { return m_target; }

private:
    QString m_target;  // the file that will be replaced (a link's destination)
    QString m_temp;
};

// prepare() and commit() in one go.
bool write(const QString& localPath, const QByteArray& bytes, Failure* why = nullptr);

// Reserves a new file for a name chosen by the date and time (a printout, a list): the file
// is created empty and exclusively, its folder made when missing, so that two workstations
// choosing in the same second never get the same one; when the name is taken, the next of
// "<name>-2.<ext>", "<name>-3.<ext>", … is. The local path reserved, "" when the folder
// refuses (errno then says why). The caller writes over it, or removes it.
QString reserveNew(const QString& localPath);

// Tests: every file prepared from now on fails at its write with this errno (0: none), as
// a full disk or a refused right makes it fail, so that what each window says can be seen.
void failForTest(int error);

}  // namespace FileWrite
