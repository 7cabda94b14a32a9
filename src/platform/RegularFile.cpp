/*
 * Tells regular files from other things at a path: isOdd stats the path with links followed,
 * oddOfDatabase applies it to a database and its -journal, -wal and -shm companions in turn, and
 * openForReading opens without blocking, checks the open descriptor's type and only then hands it
 * to the QFile.
 */
#include "platform/RegularFile.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

bool isOdd(const QString& localPath)
{
    struct stat st{};
    // A path where nothing stands fails stat and so is not odd.
    return !localPath.isEmpty() && ::stat(QFile::encodeName(localPath).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

QString oddOfDatabase(const QString& localPath)
{
    for (const char* suffixe : {"", "-journal", "-wal", "-shm"}) {
        const QString f = localPath + QLatin1String(suffixe);
        if (isOdd(f))
            return f;
    }
    return {};
}

bool openForReading(QFile& f, int* err)
{
    const auto echec = [&](int e) {
        if (err)
            *err = e;
        return false;
    };
    // Resource paths have no descriptor; they open through Qt, and any failure reads as ENOENT.
    if (f.fileName().startsWith(u':'))  // the program's own resources
        return f.open(QIODevice::ReadOnly) || echec(ENOENT);
    // Opened without waiting (a FIFO would wait here for a writer), then looked at.
    const int fd = ::open(QFile::encodeName(f.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return echec(errno);
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // When fstat fails, st stays zeroed, so the reason is EINVAL.
        return echec(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile owns and later closes the descriptor; on failure it is closed here.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return echec(EIO);
    }
    if (err)
        *err = 0;
    return true;
}

}  // namespace RegularFile
