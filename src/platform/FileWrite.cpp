#include "platform/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileWrite {

Failure fromErrno(int error, const QString& path)
{
    Failure f;
    f.path = QDir::toNativeSeparators(path);
    f.system = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        f.fault = Fault::DiskFull;
        break;
    case EACCES:
    case EPERM:
        f.fault = Fault::NoRight;
        break;
    case EROFS:
        f.fault = Fault::ReadOnly;
        break;
    case EISDIR:
        f.fault = Fault::IsAFolder;
        break;
    case ENOENT:
    case ENOTDIR:
        f.fault = Fault::NoFolder;
        break;
    case EIO:
        f.fault = Fault::DiskIo;
        break;
    default:
        f.fault = Fault::Other;
        break;
    }
    return f;
}

namespace {

int g_failForTest = 0;

bool fail(Failure* why, const Failure& f)
{
    if (why)
        *why = f;
    return false;
}

bool failErrno(Failure* why, int error, const QString& path) { return fail(why, fromErrno(error, path)); }

// Every byte written, a write cut short by a signal or the disk taken up again.
bool writeAll(int fd, const QByteArray& bytes, int* error)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        if (n == 0) {
            // No progress and no reason: the disk takes nothing more.
            *error = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// The folder's own entry synced, so the rename itself survives a power cut. A folder that
// cannot be synced leaves the file in place all the same.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Pending::~Pending() { discard(); }

Pending::Pending(Pending&& other) noexcept : m_target(std::move(other.m_target)), m_temp(std::move(other.m_temp))
{
    other.m_temp.clear();
}

Pending& Pending::operator=(Pending&& other) noexcept
{
    if (this != &other) {
        discard();
        m_target = std::move(other.m_target);
        m_temp = std::move(other.m_temp);
        other.m_temp.clear();
    }
    return *this;
}

void Pending::discard()
{
    if (!m_temp.isEmpty())
        ::unlink(QFile::encodeName(m_temp).constData());
    m_temp.clear();
}

bool Pending::prepare(const QString& localPath, const QByteArray& bytes, Failure* why)
{
    discard();
    if (localPath.isEmpty())
        return fail(why, Failure{Fault::OutsideRoot, {}, {}});
    // A link is followed: the file it names is the one replaced, the link stays.
    QString target = QFileInfo(localPath).absoluteFilePath();
    const QFileInfo link(target);
    if (link.isSymLink() && link.exists())
        target = link.canonicalFilePath();
    m_target = target;

    const QString folder = QFileInfo(target).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder))
        return failErrno(why, errno != 0 ? errno : ENOENT, target);
    struct stat old{};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return failErrno(why, EISDIR, target);

    // A name of its own beside the target (a new file gets the usual permissions, the
    // process's mask applied; a replacement those of the old file).
    int fd = -1;
    for (int essai = 0; fd < 0 && essai < 100; ++essai) {
        const QString temp = folder + QStringLiteral("/.") + QFileInfo(target).fileName() + u'.'
                             + QString::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            m_temp = temp;
        else if (errno != EEXIST)
            break;
    }
    if (fd < 0)
        return failErrno(why, errno, target);
    int error = 0;
    bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0 || (error = errno, false);
    if (ok && g_failForTest != 0) {
        error = g_failForTest;
        ok = false;
    }
    ok = ok && writeAll(fd, bytes, &error);
    // The bytes on the disk before the name moves: a file system that allocates late says
    // "full" only here.
    ok = ok && (::fsync(fd) == 0 || (error = errno, false));
    const int closed = ::close(fd);
    if (ok && closed != 0 && errno != EINTR) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        discard();
        return failErrno(why, error, target);
    }
    if (why)
        *why = {};
    return true;
}

bool Pending::commit(Failure* why)
{
    if (m_temp.isEmpty())
        return fail(why, Failure{Fault::Other, QDir::toNativeSeparators(m_target), QStringLiteral("nothing prepared")});
    if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        const int error = errno;
        discard();
        return failErrno(why, error, m_target);
    }
    m_temp.clear();
    syncFolder(QFileInfo(m_target).absolutePath());
    if (why)
        *why = {};
    return true;
}

void failForTest(int error) { g_failForTest = error; }

QString reserveNew(const QString& localPath)
{
    const QFileInfo fi(localPath);
    if (!QDir().mkpath(fi.path()))
        return {};
    const QString suffixe = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    const QString tronc = localPath.left(localPath.size() - suffixe.size());
    for (int n = 1; n < 10000; ++n) {
        const QString chemin = n == 1 ? localPath : tronc + QLatin1Char('-') + QString::number(n) + suffixe;
        QFile f(chemin);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return chemin;
        const int raison = errno;
        if (!QFileInfo::exists(chemin)) {
            errno = raison;
            return {};  // not taken, yet not made: the folder refuses
        }
    }
    errno = EEXIST;
    return {};
}

bool write(const QString& localPath, const QByteArray& bytes, Failure* why)
{
    Pending p;
    return p.prepare(localPath, bytes, why) && p.commit(why);
}

}  // namespace FileWrite
