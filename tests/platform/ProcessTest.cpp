#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/LegacyText.h"
#include "platform/Process.h"
#include "platform/SysInfo.h"
#include "platform/WinPath.h"

namespace {

TEST(ProcessTest, ReaderExchangeRunsTheStandInAndReadsItsResultFile)
{
    QTemporaryDir dir;
    WinPath::setRoot(dir.path());
    Process::setTestMode(true);
    Process::clearRequests();
    const QString result = "c:\\userdat\\magasin\\zaririon\\Barman.bar";
    Process::setTestStandIn([&](const Process::Request& r) {
        LegacyText::writeLines(WinPath::toLocal(result), {"1,2024,I0012345", "1,2024,4711"});
        return r.program.endsWith("BARDDE.EXE");
    });
    const Process::ReaderResult r =
        Process::runReader("c:\\BARDDE\\BARDDE.EXE", {"c:\\BARDDE\\confcom1.ini", "ReadData(0,FILE," + result + ")"}, result);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.fileFound);
    EXPECT_EQ(r.lines, (QStringList{"1,2024,I0012345", "1,2024,4711"}));
    ASSERT_EQ(Process::requests().size(), 1);
    EXPECT_EQ(Process::requests().at(0).args.at(0), "c:\\BARDDE\\confcom1.ini");

    // A calculator started under its title is found again; a settings line is split, not run by a shell.
    EXPECT_FALSE(Process::activate("Calculatrice"));
    Process::setTestStandIn([](const Process::Request&) { return true; });
    EXPECT_TRUE(Process::start("calc.exe", {}, "Calculatrice"));
    EXPECT_TRUE(Process::activate("Calculatrice"));
    // The quoted argument stays a single argument with its quotes removed, as the expected args
    // below show.
    Process::startCommandLine("c:\\save\\backup.exe \"c:\\my data\\x.ini\" /q");
    EXPECT_EQ(Process::requests().last().program, "c:\\save\\backup.exe");
    EXPECT_EQ(Process::requests().last().args, (QStringList{"c:\\my data\\x.ini", "/q"}));
    Process::clearRequests();
    Process::setTestMode(false);
}

TEST(ProcessTest, ProgramsResolveUnderTheRootOrOnThePath)
{
    QTemporaryDir dir;
    WinPath::setRoot(dir.path());
    QDir().mkpath(dir.path() + "/c/bardde");
    QFile exe(dir.path() + "/c/bardde/BARDDE.EXE");
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    // The file exists but lacks the owner-execute bit, so it does not resolve.
    EXPECT_EQ(Process::resolveProgram("c:\\BARDDE\\BARDDE.EXE"), "");  // not executable
    exe.setPermissions(exe.permissions() | QFileDevice::ExeOwner);
    EXPECT_EQ(Process::resolveProgram("c:\\BARDDE\\BARDDE.EXE"), dir.path() + "/c/bardde/BARDDE.EXE");
    EXPECT_FALSE(Process::resolveProgram("sh").isEmpty());
    // A path whose ".." parts climb above the root resolves to nothing.
    EXPECT_EQ(Process::resolveProgram("c:\\..\\..\\bin\\sh"), "");
}

TEST(SysInfoTest, BatteryCodesFromThePowerSupplies)
{
    struct Case { QStringList files; int code; } cases[] = {
        {{}, 128},
        {{"AC/type=Mains"}, 128},
        {{"BAT0/type=Battery", "BAT0/status=Charging", "BAT0/capacity=50"}, 8},
        {{"BAT0/type=Battery", "BAT0/status=Discharging", "BAT0/capacity=80"}, 1},
        {{"BAT0/type=Battery", "BAT0/status=Discharging", "BAT0/capacity=20"}, 2},
        {{"BAT0/type=Battery", "BAT0/status=Discharging", "BAT0/capacity=3"}, 4},
        {{"BAT0/type=Battery", "BAT0/status=Unknown"}, 255},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const QString& f : c.files) {
            // Each entry reads "relative path=contents". The text before '=' names a file under
            // the temporary folder, and the text after it is written there with a newline added.
            const QString path = dir.path() + "/" + f.section('=', 0, 0);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(f.section('=', 1).toUtf8() + "\n");
        }
        SysInfo::setPowerSupplyFolderForTest(dir.path());
        EXPECT_EQ(SysInfo::BatteryStatus(), c.code) << c.files.join(" ").toStdString();
    }
    // An empty folder clears the test override.
    SysInfo::setPowerSupplyFolderForTest({});
}

}  // namespace
