// The lock of a shared file is judged by its holder: one whose holder has gone (killed
// anywhere, its process number since given to another running program, an empty lock file)
// never makes a save wait; a live holder is waited for in turn, with a sign, for no longer
// than its save.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/SharedFile.h"
#include "platform/SysInfo.h"

namespace {

class SharedFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString fichier() const { return dir.filePath(QStringLiteral("pays.dat")); }
    QString verrou() const { return fichier() + QStringLiteral(".lock"); }
    void TearDown() override { SharedFile::setSigneAttente({}); }

    // A child process that takes the lock, says so and, while holding it or waiting its turn,
    // is killed as a crash or a power cut would stop it.
    pid_t enfantQuiPrend(bool enAttente = false)
    {
        int tube[2];
        EXPECT_EQ(::pipe(tube), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(tube[0]);
            SharedFile::Lock l(fichier());
            if (enAttente) {
                [[maybe_unused]] const auto n = ::write(tube[1], "w", 1);
                l.take(60000);
            } else {
                const bool pris = l.take(0);
                [[maybe_unused]] const auto n = ::write(tube[1], pris ? "1" : "0", 1);
            }
            ::pause();
            ::_exit(0);
        }
        ::close(tube[1]);
        char c = 0;
        EXPECT_EQ(::read(tube[0], &c, 1), 1);
        ::close(tube[0]);
        if (c == 'w')
            QThread::msleep(100);  // in the queue by then
        else
            EXPECT_EQ(c, '1');
        return pid;
    }
    static void tue(pid_t pid)
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    // Taken at once, with no wait and no refusal.
    void prisAussitot(const char* cas)
    {
        SCOPED_TRACE(cas);
        QElapsedTimer t;
        t.start();
        SharedFile::Lock l(fichier());
        FileWrite::Failure why;
        EXPECT_TRUE(l.take(10000, &why)) << why.system.toStdString();
        EXPECT_TRUE(why.isNull());
        EXPECT_TRUE(l.held());
        EXPECT_LT(t.elapsed(), 200);
    }
};

TEST_F(SharedFileTest, AHeldLockRefusesOthersNamingItsHolderAndGoesWithItsFile)
{
    SharedFile::Lock a(fichier());
    ASSERT_TRUE(a.take(0));
    ASSERT_TRUE(a.held());
    SharedFile::Lock b(fichier());
    FileWrite::Failure why;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(b.take(300, &why));
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(why.fault, FileWrite::Fault::Busy);
    EXPECT_EQ(why.system, SysInfo::ceProcessus().poste);
    EXPECT_EQ(b.holder(), SysInfo::ceProcessus().poste);
    a.release();
    EXPECT_FALSE(QFile::exists(verrou()));  // nobody waits: the lock file goes
    prisAussitot("given back");
}

TEST_F(SharedFileTest, LockFilesLeftBehindAreTakenAtOnce)
{
    const QByteArray moi = QByteArray::number(::getpid());
    const QByteArray parent = QByteArray::number(::getppid());
    const QByteArray poste = SysInfo::ceProcessus().poste.toUtf8();
    const struct {
        const char* cas;
        QByteArray contenu;
    } restes[] = {
        {"empty, its writer killed before a word", ""},
        {"this very program's", moi + "\nvelmora\n" + poste + "\n"},
        {"a number now held by another running program", parent + "\nvelmora\n" + poste + "\n"},
        {"another workstation's", "4242\nvelmora\ncaisse-2\n"},
        {"a holder's name in this program's own form", QByteArray("VLM1\ncaisse-2\n4242\n").leftJustified(264, '\0')},
    };
    for (const auto& r : restes) {
        QFile f(verrou());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(r.contenu);
        f.close();
        prisAussitot(r.cas);
    }
}

TEST_F(SharedFileTest, AHolderKilledHoldingOrWaitingLeavesNothingThatWaits)
{
    // Killed while it holds the lock.
    const pid_t tenant = enfantQuiPrend();
    {
        SharedFile::Lock l(fichier());
        EXPECT_FALSE(l.take(0));
    }
    tue(tenant);
    prisAussitot("killed holding it");

    // Killed while it waits in the queue: the one behind it is not held up.
    {
        SharedFile::Lock ici(fichier());
        ASSERT_TRUE(ici.take(0));
        const pid_t attend = enfantQuiPrend(true);
        tue(attend);
    }
    prisAussitot("killed waiting");
}

// Saves killed at every moment of their run (opening the lock, drawing a ticket, holding it,
// reading, writing aside, renaming, giving it back): the next save never waits.
TEST_F(SharedFileTest, SavesKilledAnywhereLeaveNoLockThatWaits)
{
    for (int tour = 0; tour < 40; ++tour) {
        SCOPED_TRACE(tour);
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (int n = 0;; ++n)
                SharedFile::mergeFiles({{fichier(), [n](const QByteArray*, QByteArray* out) {
                                             *out = QByteArray::number(n);
                                             return true;
                                         }}});
        }
        QThread::usleep(500 + 250 * tour);
        tue(pid);
        prisAussitot("killed in a save");
    }
}

TEST_F(SharedFileTest, AFolderTurnedReadOnlyDuringASaveLeavesNoLockForTheNext)
{
    {
        SharedFile::Lock l(fichier());
        ASSERT_TRUE(l.take(0));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    }  // given back with a folder where its file cannot be removed
    prisAussitot("the folder read-only");
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
}

TEST_F(SharedFileTest, WaitersAreServedInTheOrderTheyCame)
{
    const auto prochainTicket = [&] {
        QFile verrou(fichier() + QStringLiteral(".lock"));
        qint64 n = -1;
        if (verrou.open(QIODevice::ReadOnly) && verrou.seek(256))
            verrou.read(reinterpret_cast<char*>(&n), sizeof n);
        return n;
    };
    SharedFile::Lock premier(fichier());
    ASSERT_TRUE(premier.take(0));
    std::mutex garde;
    std::vector<int> ordre;
    std::vector<std::thread> postes;
    for (int i = 0; i < 5; ++i) {
        postes.emplace_back([&, i] {
            SharedFile::Lock l(fichier());
            ASSERT_TRUE(l.take(10000));
            {
                const std::lock_guard<std::mutex> g(garde);
                ordre.push_back(i);
            }
            QThread::msleep(5);  // its save
        });
        // Each comes after the one before has drawn its ticket: the next number, kept in
        // the lock file, has moved past it (a fixed pause is not enough on a busy machine).
        QElapsedTimer montre;
        montre.start();
        while (prochainTicket() < i + 2 && montre.elapsed() < 10000)
            QThread::msleep(2);
        ASSERT_EQ(prochainTicket(), i + 2) << "waiter " << i << " drew no ticket";
    }
    premier.release();
    for (std::thread& t : postes)
        t.join();
    EXPECT_EQ(ordre, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SharedFileTest, ALiveHoldersWaitIsShownAndLastsNoLongerThanItsSave)
{
    struct Vu {
        QString fichier, poste;
        int ms;
    };
    std::vector<Vu> signes;
    SharedFile::setSigneAttente([&](const QString& f, const QString& p, int ms) { signes.push_back({f, p, ms}); });
    std::atomic<qint64> rendu{0};
    QElapsedTimer horloge;
    horloge.start();
    std::atomic<bool> tenu{false};
    std::thread autre([&] {
        SharedFile::Lock l(fichier());
        ASSERT_TRUE(l.take(0));
        tenu = true;
        QThread::msleep(700);  // a long save
        rendu = horloge.elapsed();
        l.release();
    });
    while (!tenu)
        QThread::msleep(1);
    SharedFile::Lock l(fichier());
    ASSERT_TRUE(l.take(10000));
    const qint64 pris = horloge.elapsed();
    autre.join();
    EXPECT_LT(pris - rendu, 50) << "taken " << pris - rendu << " ms after the holder gave it back";
    ASSERT_GE(signes.size(), 3u);  // shown, repainted, ended
    EXPECT_GE(signes.front().ms, 200);
    EXPECT_EQ(signes.front().fichier, fichier());
    EXPECT_EQ(signes.front().poste, SysInfo::ceProcessus().poste);
    EXPECT_EQ(signes.back().ms, -1);
}

TEST_F(SharedFileTest, AFifoInPlaceOfTheFileIsRefusedNotWaitedOn)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(fichier()).constData(), 0600), 0);
    QElapsedTimer t;
    t.start();
    FileWrite::Failure why;
    bool appele = false;
    EXPECT_FALSE(SharedFile::mergeFiles({{fichier(), [&](const QByteArray*, QByteArray* out) {
                                              appele = true;
                                              *out = "x";
                                              return true;
                                          }}},
                                        &why));
    EXPECT_FALSE(appele);
    EXPECT_EQ(why.path, fichier());
    EXPECT_LT(t.elapsed(), 1000);
}

}  // namespace
