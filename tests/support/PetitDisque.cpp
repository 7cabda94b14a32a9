/*
 * Mounts a 16 MB tmpfs over a fresh temporary folder when the process runs as root, so tests can
 * fill a real file system to a chosen free space. monte() must succeed before chemin() names the
 * mounted file system. laisse() deletes the last filler file, reads the free space and
 * preallocates a new filler that leaves the asked amount. The destructor detaches the mount before
 * the member destructors remove the folder.
 */
#include "PetitDisque.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

PetitDisque::~PetitDisque()
{
    // MNT_DETACH lets the unmount go through even if files on the disk are still open.
    if (m_monte)
        ::umount2(QFile::encodeName(m_point->path()).constData(), MNT_DETACH);
}

bool PetitDisque::monte(QString* pourquoi)
{
    if (::geteuid() != 0) {
        *pourquoi = QStringLiteral("mounting a small file system takes the rights of root");
        return false;
    }
    m_point = std::make_unique<QTemporaryDir>();
    const QByteArray point = QFile::encodeName(m_point->path());
    if (::mount("tmpfs", point.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16m,mode=0700") != 0) {
        *pourquoi = QStringLiteral("no memory file system can be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_monte = true;
    return true;
}

void PetitDisque::libere() { QFile::remove(chemin() + QStringLiteral("/remplissage")); }

bool PetitDisque::laisse(qint64 ko)
{
    // Deleting the old filler first makes the free count include its space, so calls do not
    // compound.
    libere();
    struct statvfs s{};
    if (::statvfs(QFile::encodeName(chemin()).constData(), &s) != 0)
        return false;
    // Example: 4000 available blocks of 4096 bytes with ko = 100 gives 16,384,000 − 102,400 =
    // 16,281,600 bytes to fill.
    const qint64 taille = qint64(s.f_bavail) * qint64(s.f_frsize) - ko * 1024;
    if (taille < 0)
        return false;
    if (taille == 0)
        return true;
    const int fd = ::open(QFile::encodeName(chemin() + QStringLiteral("/remplissage")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    // posix_fallocate returns an error number rather than −1, so only 0 counts as success.
    const bool ok = ::posix_fallocate(fd, 0, taille) == 0;
    ::close(fd);
    return ok;
}

bool PetitDisque::copieArbre(const QString& de, const QString& vers)
{
    QDirIterator it(de, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // Example: de "/a" and src "/a/b/c" give vers + "/b/c".
        const QString dst = vers + src.mid(de.size());
        // Making the parent folder first lets a file be copied in whatever order the iterator
        // yields entries.
        if (QFileInfo(src).isDir()) {
            if (!QDir().mkpath(dst))
                return false;
        } else if (!QDir().mkpath(QFileInfo(dst).path()) || !QFile::copy(src, dst)) {
            return false;
        }
    }
    return true;
}
