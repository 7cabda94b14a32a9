#include "platform/SharedFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFile.h"
#include "platform/SysInfo.h"

namespace SharedFile {

namespace {
// A save merges in milliseconds: a live holder still saving after this long is a workstation
// stopped in the middle (a hung disk, a debugger), and the clerk is told who.
constexpr int kAttente = 10000;

// Places in the lock file. Its bytes hold only the holder's name and the next ticket; the
// locks are the system's record locks on byte ranges, which go with the process that holds
// them (also when it is killed), so no lock outlives its holder.
constexpr off_t kNom = 0;           // the holder's name: "VLM1", workstation, process (data)
constexpr int kTailleNom = 256;
constexpr off_t kCompteur = 256;    // the next ticket (data, 8 bytes)
constexpr off_t kPorte = 512;       // held for the moment of drawing a ticket or of leaving
constexpr off_t kTenue = 513;       // held by the save in progress
constexpr off_t kTickets = off_t(1) << 20;  // ticket n holds byte kTickets + n while it waits and saves
constexpr int kPasMs = 2;           // how often a waiter looks whether its turn has come
constexpr int kSigneApresMs = 200;  // a wait this long is shown

Signe& signe()
{
    static Signe s;
    return s;
}

// What a refused record lock says: another holds it. Anything else: no lock can be made here.
bool occupe(int err) { return err == EAGAIN || err == EACCES; }

bool verrouille(int fd, short type, off_t debut, off_t longueur)
{
    struct flock fl{};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = debut;
    fl.l_len = longueur;
    while (::fcntl(fd, F_OFD_SETLK, &fl) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// No other holder of any byte of the range (this file's own locks never conflict).
bool libre(int fd, off_t debut, off_t longueur)
{
    struct flock fl{};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = debut;
    fl.l_len = longueur;
    return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_UNLCK;
}

QString nomLu(int fd)
{
    char buf[kTailleNom] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf, kNom);
    if (n < 5 || std::memcmp(buf, "VLM1\n", 5) != 0)
        return {};
    const QList<QByteArray> champs = QByteArray(buf + 5, int(qstrnlen(buf + 5, sizeof buf - 5))).split('\n');
    return QString::fromUtf8(champs.value(0));
}

// Whether the file open as `fd` is still the one at `chemin`: a lock file the last holder
// removed is left for the new one.
bool memeFichier(int fd, const QByteArray& chemin)
{
    struct stat a{}, b{};
    return ::fstat(fd, &a) == 0 && ::stat(chemin.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The wait of one step: `essaie` is tried every few milliseconds until it succeeds, fails
// for good or the time is up; a wait that lasts is shown.
enum class Issue { Pris, Occupe, Impossible };
template <typename F>
Issue attend(const QString& fichier, int fd, int waitMs, QElapsedTimer& depuis, qint64& montre, F essaie)
{
    for (;;) {
        const Issue i = essaie();
        if (i != Issue::Occupe)
            return i;
        const qint64 ecoule = depuis.elapsed();
        if (ecoule >= waitMs)
            return Issue::Occupe;
        if (ecoule >= kSigneApresMs && signe() && ecoule - montre >= 100) {
            montre = ecoule;
            signe()(fichier, nomLu(fd), int(ecoule));
        }
        QThread::msleep(kPasMs);
    }
}
}  // namespace

void setSigneAttente(Signe s) { signe() = std::move(s); }

Lock::Lock(const QString& localPath) : m_path(localPath) {}
Lock::~Lock() { release(); }
Lock::Lock(Lock&& o) noexcept : m_path(std::move(o.m_path)), m_holder(std::move(o.m_holder)), m_fd(o.m_fd)
{
    o.m_fd = -1;
}
Lock& Lock::operator=(Lock&& o) noexcept
{
    if (this != &o) {
        release();
        m_path = std::move(o.m_path);
        m_holder = std::move(o.m_holder);
        m_fd = o.m_fd;
        o.m_fd = -1;
    }
    return *this;
}

bool Lock::take(int waitMs, FileWrite::Failure* why)
{
    release();
    m_holder.clear();
    if (why)
        *why = {};
    if (m_path.isEmpty()) {
        if (why)
            *why = FileWrite::Failure{FileWrite::Fault::OutsideRoot, m_path, {}};
        return false;
    }
    const QByteArray chemin = QFile::encodeName(m_path + QStringLiteral(".lock"));
    QElapsedTimer depuis;
    depuis.start();
    qint64 montre = -1000;  // when the wait was last shown
    const auto fin = [&](bool ok) {
        if (montre >= 0 && signe())
            signe()(m_path, m_holder, -1);
        return ok;
    };
    // No lock can be made there (a full disk, a folder without the right to write, no record
    // locks): the step goes on unlocked, and the write that follows fails with its own reason,
    // which the clerk is told.
    const auto sansVerrou = [&] {
        release();
        return fin(true);
    };
    const auto refuse = [&] {
        m_holder = nomLu(m_fd);
        ::close(m_fd);
        m_fd = -1;
        if (why)
            *why = FileWrite::Failure{FileWrite::Fault::Busy, m_path, m_holder};
        return fin(false);
    };
    int err = 0;
    const auto essai = [&](off_t debut, off_t longueur) {
        if (verrouille(m_fd, F_WRLCK, debut, longueur))
            return Issue::Pris;
        err = errno;
        return occupe(err) ? Issue::Occupe : Issue::Impossible;
    };

    // The door, on the lock file that stands now: one its last holder removed meanwhile is left.
    for (int essais = 0;; ++essais) {
        // Without waiting at the opening: a FIFO in its place is refused, never waited on.
        m_fd = ::open(chemin.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
        struct stat st{};
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || essais > 1000)
            return sansVerrou();
        const Issue porte = attend(m_path, m_fd, std::max(waitMs, 1000), depuis, montre, [&] { return essai(kPorte, 1); });
        if (porte == Issue::Impossible)
            return sansVerrou();
        if (porte == Issue::Occupe)
            return refuse();
        if (memeFichier(m_fd, chemin))
            break;
        ::close(m_fd);
        m_fd = -1;
    }
    // A ticket: the next number, past any still held (a counter that could not be written).
    qint64 compteur = 0;
    if (::pread(m_fd, &compteur, sizeof compteur, kCompteur) != ssize_t(sizeof compteur) || compteur < 0)
        compteur = 0;
    qint64 ticket = compteur;
    while (!verrouille(m_fd, F_WRLCK, kTickets + off_t(ticket), 1)) {
        if (!occupe(errno) || ticket - compteur > 100000)
            return sansVerrou();
        ++ticket;
    }
    const qint64 suivant = ticket + 1;
    // A counter that cannot be written only costs the order, never the exclusion.
    [[maybe_unused]] const ssize_t ecrit = ::pwrite(m_fd, &suivant, sizeof suivant, kCompteur);
    verrouille(m_fd, F_UNLCK, kPorte, 1);

    // In turn: every earlier ticket gone (saved, given up or its process ended), then the hold.
    const Issue tour = attend(m_path, m_fd, waitMs, depuis, montre, [&] {
        if (!libre(m_fd, kTickets, off_t(ticket)))
            return Issue::Occupe;
        return essai(kTenue, 1);
    });
    if (tour == Issue::Impossible)
        return sansVerrou();
    if (tour == Issue::Occupe)
        return refuse();
    const SysInfo::Processus moi = SysInfo::ceProcessus();
    QByteArray nom = "VLM1\n" + moi.poste.toUtf8().left(200) + '\n' + QByteArray::number(moi.numero) + '\n';
    nom.append(QByteArray(kTailleNom - nom.size(), '\0'));
    [[maybe_unused]] const ssize_t n = ::pwrite(m_fd, nom.constData(), nom.size(), kNom);
    return fin(true);
}

void Lock::release()
{
    if (m_fd < 0)
        return;
    // The last to leave removes the lock file, at the door, so nobody draws a ticket on it
    // meanwhile; a waiter on it finds it gone and uses the new one.
    const QByteArray chemin = QFile::encodeName(m_path + QStringLiteral(".lock"));
    QElapsedTimer depuis;
    depuis.start();
    bool porte = false;
    while (!(porte = verrouille(m_fd, F_WRLCK, kPorte, 1)) && occupe(errno) && depuis.elapsed() < 1000)
        QThread::msleep(1);
    if (porte && libre(m_fd, kTickets, 0) && memeFichier(m_fd, chemin))
        ::unlink(chemin.constData());
    ::close(m_fd);  // every record lock of this opening goes with it
    m_fd = -1;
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
            int err = 0;
            if (!RegularFile::openForReading(f, &err))
                return refuse(i, FileWrite::fromErrno(err == EINVAL ? EISDIR : err, path));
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
