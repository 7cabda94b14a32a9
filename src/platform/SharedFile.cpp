#include "platform/SharedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <cerrno>
#include <numeric>

namespace SharedFile {

namespace {
// A save merges in milliseconds: a lock held this long is a workstation stopped in the middle.
constexpr int kAttente = 10000;
}  // namespace

Lock::Lock(const QString& localPath) : m_path(localPath) {}
Lock::~Lock() = default;
Lock::Lock(Lock&&) noexcept = default;
Lock& Lock::operator=(Lock&&) noexcept = default;

bool Lock::take(int waitMs, FileWrite::Failure* why, qint64 staleMs)
{
    if (m_path.isEmpty()) {
        if (why)
            *why = FileWrite::Failure{FileWrite::Fault::OutsideRoot, m_path, {}};
        return false;
    }
    m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(std::chrono::milliseconds(staleMs));
    if (m_lock->tryLock(std::chrono::milliseconds(waitMs))) {
        if (why)
            *why = {};
        return true;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        if (why)
            *why = FileWrite::Failure{FileWrite::Fault::Busy, m_path, holder()};
        return false;
    }
    // No lock file can be made there (a full disk, a folder without the right to write):
    // the step goes on unlocked, and the write that follows fails with its own reason,
    // which the clerk is told.
    m_lock.reset();
    if (why)
        *why = {};
    return true;
}

QString Lock::holder() const
{
    qint64 pid = 0;
    QString host, application;
    if (!m_lock || !m_lock->getLockInfo(&pid, &host, &application))
        return {};
    return host;
}

bool mergeFiles(const std::vector<Merge>& files, FileWrite::Failure* why, int* failed, std::vector<QByteArray>* written)
{
    auto refuse = [&](std::size_t i, const FileWrite::Failure& f) {
        if (why)
            *why = f;
        if (failed)
            *failed = int(i);
        return false;
    };
    // Taken in one order on every workstation, so two saves of the same files never wait
    // on each other.
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return files[a].localPath < files[b].localPath; });
    std::vector<Lock> locks;
    locks.reserve(files.size());
    for (const std::size_t i : order) {
        if (files[i].localPath.isEmpty())
            return refuse(i, FileWrite::Failure{FileWrite::Fault::OutsideRoot, files[i].localPath, {}});
        if (std::any_of(locks.cbegin(), locks.cend(), [&](const Lock& l) { return l.path() == files[i].localPath; }))
            continue;
        Lock lock(files[i].localPath);
        FileWrite::Failure f;
        if (!lock.take(kAttente, &f))
            return refuse(i, f);
        locks.push_back(std::move(lock));
    }
    std::vector<FileWrite::Pending> pending(files.size());
    std::vector<QByteArray> out(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString& path = files[i].localPath;
        const QFileInfo fi(path);
        QByteArray now;
        if (fi.exists()) {
            // A file that is there but cannot be read is not rewritten from nothing.
            QFile f(path);
            if (!fi.isFile() || !f.open(QIODevice::ReadOnly))
                return refuse(i, FileWrite::fromErrno(fi.isDir() ? EISDIR : EACCES, path));
            now = f.readAll();
            if (f.error() != QFileDevice::NoError)
                return refuse(i, FileWrite::fromErrno(EIO, path));
        }
        if (!files[i].merge(fi.exists() ? &now : nullptr, &out[i]))
            return refuse(i, {});
        FileWrite::Failure f;
        if (!out[i].isNull() && !pending[i].prepare(path, out[i], &f))
            return refuse(i, f);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileWrite::Failure f;
        if (!out[i].isNull() && !pending[i].commit(&f))
            return refuse(i, f);
    }
    if (written)
        *written = out;
    if (why)
        *why = {};
    if (failed)
        *failed = -1;
    return true;
}

}  // namespace SharedFile
