/*
 * Tests for the settings-file layer: reading keys by the comma-delimited lookup and by profile
 * lookup, writing single lines, grouped saves that fail without harm, health checks with restore
 * from a last good copy, text encoding, and mapping Windows paths under a data root. Each fixture
 * test points WinPath at its own temporary directory, so every Windows path written or read lands
 * inside it. The write and read helpers go through WinPath::toLocal, so a test names files only by
 * their Windows form.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "platform/IniFileSave.h"
#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/FCT.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Runs before each test, so every path mapped by that test falls under this test's fresh
    // temporary directory.
    void SetUp() override { WinPath::setRoot(dir.path()); }
    // Creates any missing parent folders before writing, since Windows paths like c:\prog map to
    // folders that do not exist yet.
    void write(const QString& win, const QByteArray& bytes)
    {
        const QString local = WinPath::toLocal(win);
        QDir().mkpath(QFileInfo(local).path());
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An unreadable or absent file reads as an empty array, so a comparison against expected bytes
    // simply fails instead of aborting.
    QByteArray read(const QString& win)
    {
        QFile f(WinPath::toLocal(win));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// LitCleIni stops a value at a comma unless the whole line is quoted, keeps everything after the
// first '=', matches section headers by exact case and keeps searching past later headers.
TEST_F(IniFileTest, ItemLookupFollowsTheCommaDelimitedReading)
{
    write("c:\\prog\\Zariri.INI",
          "Base=before\r\n[BASEDONNEE]\r\nBase=C:\\data\\zariri.mdb\r\nK=Le soussign\xe9, d\xe9\x63lare\r\n"
          "\"Q=Le soussign\xe9, d\xe9\x63lare\"\r\nA=1,B=2\r\nK2=a=b\r\nbase=x\r\nE=\r\n[AUTRE]\r\nLater=yes\r\n");
    const QString f = "c:\\prog\\Zariri.INI";
    struct Case { const char* section; const char* key; QString expected; } cases[] = {
        {"BASEDONNEE", "Base", "C:\\data\\zariri.mdb"},
        {"BASEDONNEE", "K", QString::fromUtf8("Le soussigné")},
        {"BASEDONNEE", "Q", QString::fromUtf8("Le soussigné, déclare")},
        {"BASEDONNEE", "A", "1"},
        {"BASEDONNEE", "B", "2"},
        {"BASEDONNEE", "K2", "a=b"},
        {"BASEDONNEE", "E", ""},
        {"basedonnee", "Base", ""},          // headers are case-sensitive
        {"BASEDONNEE", "Later", "yes"},      // a later header does not end the search
        {"BASEDONNEE", "Missing", ""},
    };
    // The streamed section and key name the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(LitCleIni(f, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_F(IniFileTest, ProfileReadingIgnoresCaseTrimsAndCuts)
{
    // 300 characters written, 254 read back: profile reading cuts long values.
    const QByteArray longValue(300, 'x');
    write("Rezedif.ini", "[Caisse]\r\n  TicketAuto =  1  \r\nQuoted=\" a b \"\r\nLong=" + longValue +
                             "\r\n[CONFIGURATION]\r\nTicketAuto=9\r\n");
    EXPECT_EQ(IniFile::readProfileString("Rezedif.ini", "CAISSE", "ticketauto"), "1");
    EXPECT_EQ(IniFile::readProfileString("REZEDIF.INI", "caisse", "Quoted"), " a b ");
    EXPECT_EQ(IniFile::readProfileString("Rezedif.ini", "CAISSE", "Long").size(), 254);
    EXPECT_EQ(IniFile::readProfileString("Rezedif.ini", "CAISSE", "None"), "");
    EXPECT_EQ(IniFile::readProfileString("Nothing.ini", "CAISSE", "TicketAuto"), "");
}

// A settings file is read once while it stays the same; a section met twice gives the first
// of a key, and another hand's rewrite of the file (same size, in place) is seen.
TEST_F(IniFileTest, ProfileReadingSeesEveryChangeOfTheFile)
{
    // Sets the file's modification time some minutes back; the rewrite below has the same size as
    // the first version, so only this different time separates the two versions.
    const auto vieux = [this](int minutes) {
        QFile f(WinPath::toLocal("Zariri.INI"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes), QFileDevice::FileModificationTime));
    };
    write("Zariri.INI", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n");
    vieux(60);
    // The section [a] is a second occurrence of [A] by case-insensitive matching; k comes from the
    // first, j only exists in the second.
    EXPECT_EQ(IniFile::readProfileString("Zariri.INI", "A", "k"), "1");
    EXPECT_EQ(IniFile::readProfileString("Zariri.INI", "a", "J"), "4");
    EXPECT_EQ(IniFile::readProfileString("Zariri.INI", "B", "k"), "2");
    write("Zariri.INI", "[A]\r\nk=5\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n");
    vieux(30);
    EXPECT_EQ(IniFile::readProfileString("Zariri.INI", "A", "k"), "5");
    ASSERT_TRUE(IniFile::writeProfileString("Zariri.INI", "B", "k", "7"));
    EXPECT_EQ(IniFile::readProfileString("Zariri.INI", "B", "k"), "7");
    // A write at a new size and the current time must also replace what was read before.
    write("Zariri.INI", "[A]\r\nk=6\r\n");
    EXPECT_EQ(IniFile::readProfileString("Zariri.INI", "A", "k"), "6");
}

TEST_F(IniFileTest, ProfileWritingChangesOnlyItsLine)
{
    write("win.ini", "; comment\r\n[windows]\r\nload=\r\nDevice=Old,drv,LPT1:\r\n[other]\r\nx=\xe9\r\n");
    ASSERT_TRUE(IniFile::writeProfileString("win.ini", "windows", "device", "Ticket 80,DRV,LPT1:"));
    ASSERT_TRUE(IniFile::writeProfileString("win.ini", "other", "y", "2"));
    ASSERT_TRUE(IniFile::writeProfileString("win.ini", "new", "z", "3"));
    // Lines not touched keep their bytes; a new key goes at the end of its section and a new
    // section at the end of the file.
    EXPECT_EQ(read("win.ini"), QByteArray("; comment\r\n[windows]\r\nload=\r\nDevice=Ticket 80,DRV,LPT1:\r\n"
                                          "[other]\r\nx=\xe9\r\ny=2\r\n[new]\r\nz=3\r\n"));
}

// A save that cannot be written leaves the file as it was, byte for byte, and no temporary
// file beside it; the reason comes as a code with the file's real path. A save that is
// written keeps its last good copy beside the file.
TEST_F(IniFileTest, AFailedSaveKeepsTheFileAndASavedOneItsLastGoodCopy)
{
    const QString f = "c:\\prog\\Zariri.INI";
    const QByteArray avant = "[CONFIGURATION]\r\nNomPlace=Sion\r\n";
    write(f, avant);
    const QString local = WinPath::toLocal(f);
    const QString copie = IniFile::lastGoodCopy(local);
    // Hidden files are listed too, so a leftover temporary file or a last good copy would show up.
    const auto fichiers = [&] { return QDir(QFileInfo(local).path()).entryList(QDir::Files | QDir::Hidden); };

    // Each errno is injected into the next write; the file must stay byte for byte and the failure
    // must carry the native path and the fault that fromErrno gives for the same errno.
    for (const int erreur : {ENOSPC, EACCES, EROFS, EIO}) {
        FileWrite::failForTest(erreur);
        FileWrite::Failure pourquoi;
        QString enEchec;
        EXPECT_FALSE(IniFile::writeProfileFiles({{f, {{"CONFIGURATION", "NomPlace", "Zermatt"}}}}, &enEchec, &pourquoi));
        // Injection is reset before checking, so the reads below and the next round are not failed
        // themselves.
        FileWrite::failForTest(0);
        EXPECT_EQ(read(f), avant) << erreur;
        EXPECT_EQ(fichiers(), QStringList{"Zariri.INI"}) << erreur;
        EXPECT_EQ(enEchec, f);
        EXPECT_EQ(pourquoi.path, QDir::toNativeSeparators(local));
        EXPECT_EQ(pourquoi.fault, FileWrite::fromErrno(erreur, local).fault);
    }
    EXPECT_EQ(FileWrite::fromErrno(ENOSPC, local).fault, FileWrite::Fault::DiskFull);
    EXPECT_EQ(FileWrite::fromErrno(EACCES, local).fault, FileWrite::Fault::NoRight);

    // Two files saved together: neither is replaced when one cannot be written.
    QDir().mkpath(WinPath::toLocal("c:\\prog\\Libelles.ini"));  // a folder in the way
    // The folder created at the second file's path makes that save fail with IsAFolder, and the
    // first file must not be replaced either.
    FileWrite::Failure pourquoi;
    EXPECT_FALSE(IniFile::writeProfileFiles({{f, {{"CONFIGURATION", "NomPlace", "Zermatt"}}},
                                             {"c:\\prog\\Libelles.ini", {{"IMPRESSION", "A", "1"}}}},
                                            nullptr, &pourquoi));
    EXPECT_EQ(pourquoi.fault, FileWrite::Fault::IsAFolder);
    EXPECT_EQ(read(f), avant);
    // A grouped save that fails leaves no last good copy behind.
    EXPECT_FALSE(QFileInfo::exists(copie));

    // After a good save, the copy beside the file holds the same bytes as the new file and the
    // same permissions.
    ASSERT_TRUE(IniFile::writeProfileString(f, "CONFIGURATION", "NomPlace", "Zermatt"));
    EXPECT_EQ(read(f), "[CONFIGURATION]\r\nNomPlace=Zermatt\r\n");
    QFile c(copie);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), read(f));
    EXPECT_EQ(QFileInfo(local).permissions(), QFileInfo(copie).permissions());
}

// What the start-up finds in a settings file, and the last good copy put back whole.
TEST_F(IniFileTest, DamagedCutAndEmptyFilesAreToldApartAndTheCopyPutBack)
{
    const QString f = "c:\\prog\\Zariri.INI";
    const QString local = WinPath::toLocal(f);
    // Before anything is written the file is reported Missing.
    EXPECT_EQ(IniFile::examine(local), IniFile::Health::Missing);
    QByteArray texte = "[BASEDONNEE]\r\nBase=c:\\data\\zariri.mdb\r\n";
    for (int i = 0; i < 200; ++i)
        texte += "Cle" + QByteArray::number(i) + "=valeur \xe9t\xe9\r\n";
    write(f, texte);
    EXPECT_EQ(IniFile::examine(local), IniFile::Health::Sound);
    // The first call makes the copy from the sound file; the second returns false because a copy
    // already exists, so the sound content is what every restore below puts back.
    ASSERT_TRUE(IniFile::keepLastGoodCopy(local));
    EXPECT_FALSE(IniFile::keepLastGoodCopy(local)) << "a copy is there already";

    const struct {
        QByteArray bytes;
        IniFile::Health health;
    } cas[] = {
        {QByteArray(), IniFile::Health::Empty},
        {texte.left(texte.size() / 2), IniFile::Health::Cut},
        {QByteArray(8192, '\0'), IniFile::Health::Binary},
        {texte.left(100) + QByteArray("\x01\x02\x03\x04", 4).repeated(20), IniFile::Health::Binary},
        {texte + "\x1a", IniFile::Health::Sound},
        {"[A]\r\nB=\x07sonnerie\r\n" + texte, IniFile::Health::Sound},
    };
    for (const auto& c : cas) {
        write(f, c.bytes);
        EXPECT_EQ(IniFile::examine(local), c.health) << c.bytes.left(40).toStdString();
        // Sound files need no restore and are left as written.
        if (c.health == IniFile::Health::Sound)
            continue;
        // Each damaged variant is replaced by the copy taken from texte, then read through the
        // normal profile reader.
        ASSERT_TRUE(IniFile::restoreLastGoodCopy(local));
        EXPECT_EQ(read(f), texte);
        EXPECT_EQ(IniFile::readProfileString(f, "BASEDONNEE", "Base"), "c:\\data\\zariri.mdb");
    }
    // A folder standing where the file is expected is Unreadable, not Missing.
    QDir().mkpath(local + ".dossier");
    EXPECT_EQ(IniFile::examine(local + ".dossier"), IniFile::Health::Unreadable);
}

TEST(LegacyTextTest, Windows1252RoundTripAndUtf8Detection)
{
    // The text mixes plain letters with characters outside ASCII; decode must accept both the
    // single-byte encoding and UTF-8 of it.
    const QString text = QString::fromUtf8("Zoé – 5 €");
    const QByteArray cp = LegacyText::encodeCp1252(text);
    EXPECT_EQ(cp, QByteArray("Zo\xe9 \x96 5 \x80"));
    EXPECT_EQ(LegacyText::decode(cp), text);
    EXPECT_EQ(LegacyText::decode(text.toUtf8()), text);
}

TEST(WinPathTest, MapsUnderTheRootWithoutRegardToCase)
{
    QTemporaryDir dir;
    WinPath::setRoot(dir.path());
    QDir().mkpath(dir.path() + "/c/UserDat/Magasin");
    // Existing folders are matched without regard to case and keep their stored casing; the parts
    // that do not exist keep the casing given.
    EXPECT_EQ(WinPath::toLocal("c:\\userdat\\magasin\\zaririon\\francais.txt"),
              dir.path() + "/c/UserDat/Magasin/zaririon/francais.txt");
    // A bare name goes under the windows folder, a leading backslash under the c folder, and a
    // drive letter becomes a lower-case folder name.
    EXPECT_EQ(WinPath::toLocal("Rezedif.ini"), dir.path() + "/windows/Rezedif.ini");
    EXPECT_EQ(WinPath::toLocal("\\Zariri.INI"), dir.path() + "/c/Zariri.INI");
    EXPECT_EQ(WinPath::toLocal("D:/data/x.mdb"), dir.path() + "/d/data/x.mdb");
    // A path whose ".." segments climb above the root, and an empty path, both map to an empty
    // string, as does a local path outside the root at 921.
    EXPECT_EQ(WinPath::toLocal("c:\\a\\..\\..\\etc\\passwd"), "");
    EXPECT_EQ(WinPath::toLocal(""), "");
    EXPECT_EQ(WinPath::toWin(dir.path() + "/c/UserDat/x.txt"), "c:\\UserDat\\x.txt");
    EXPECT_EQ(WinPath::toWin("/etc/passwd"), "");
}

// A symbolic link inside the data root must not carry a path from the settings out of it;
// one that stays inside is followed as any folder.
TEST(WinPathTest, LinksThatLeadOutOfTheRootAreRefused)
{
    // Links set up: one to a folder outside, one dangling toward outside, one self-loop, one
    // relative climbing upward and one to a folder inside; every link that leaves or cannot be
    // resolved maps to an empty string.
    QTemporaryDir dir, dehors;
    WinPath::setRoot(dir.path());
    QDir().mkpath(dir.path() + "/c/data/vrai");
    QFile::link(dehors.path(), dir.path() + "/c/fuite");
    QFile::link(dehors.path() + "/secret.txt", dir.path() + "/c/data/pendant.txt");  // points nowhere yet
    QFile::link(dir.path() + "/c/data/vrai", dir.path() + "/c/dedans");
    QFile::link(dir.path() + "/c/boucle", dir.path() + "/c/boucle");
    QFile::link("../../..", dir.path() + "/c/data/relatif");
    EXPECT_EQ(WinPath::toLocal("c:\\fuite\\x.mdb"), "");
    EXPECT_EQ(WinPath::toLocal("c:\\FUITE\\sous\\x.mdb"), "");
    EXPECT_EQ(WinPath::toLocal("c:\\data\\pendant.txt"), "");
    EXPECT_EQ(WinPath::toLocal("c:\\boucle\\x"), "");
    EXPECT_EQ(WinPath::toLocal("c:\\data\\relatif\\x"), "");
    // A link that stays inside the root is followed but the returned path keeps the link's own
    // name.
    EXPECT_EQ(WinPath::toLocal("c:\\dedans\\x.mdb"), dir.path() + "/c/dedans/x.mdb");
    EXPECT_EQ(WinPath::toLocal("c:\\data\\neuf\\x.mdb"), dir.path() + "/c/data/neuf/x.mdb");
}

}  // namespace
