/*
 * Checks how Settings turns INI texts into typed values and which files and sections it reads them
 * from. The fixture points the Windows-path layer at a fresh temporary folder and clears the
 * globals before each test. Each test writes INI files by their Windows paths, calls Settings, and
 * reads the results back from glb(). workstation() writes the two files every reading starts from:
 * Rezedif.ini, which sets test mode and the program folder, and Stock.ini, which holds a live and
 * a test stock path.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/LegacyText.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "core/Settings.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // dir already exists here because members are built before SetUp runs, so every Windows
        // path used below lands inside it.
        WinPath::setRoot(dir.path());
        // Without this reset, values read by an earlier test would still be in glb() and could
        // pass or fail the next test.
        resetGlobals();
    }
    // Writes lines to the local file that the Windows path maps to under the temporary root.
    void write(const QString& win, const QStringList& lines) { LegacyText::writeLines(WinPath::toLocal(win), lines); }
    void workstation(const QStringList& extra = {})
    {
        // The program folder c:\prog is where the tests below put Zariri.INI and TEST.INI.
        write("Rezedif.ini", QStringList{"[TEST]", "Test=1", "[CONFIGURATION]", "EmplacementProgramme=c:\\prog"} + extra);
        // The [TEST] section's stock path is the one expected once test mode is chosen.
        write("Stock.ini", {"[CONFIGURATION]", "BaseDonneeStock=c:\\live\\Stock.mdb", "[TEST]",
                            "BaseDonneeStock=c:\\test\\Stock.mdb"});
    }
    // The folder and every file written into it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(SettingsTest, ConversionsByKind)
{
    // The expected value is hours times 100 plus minutes, so 18:30 gives 1830.
    EXPECT_EQ(Settings::hour("18:30"), 1830);
    EXPECT_EQ(Settings::hour("08:30"), 830);
    EXPECT_EQ(Settings::hour("8:30"), 830);  // read as the contract window reads it
    EXPECT_EQ(Settings::hour(""), 0);
    EXPECT_EQ(Settings::hour("abc"), 0);
    EXPECT_EQ(Settings::hour("1'250.00"), 0);
    // An hour past 23 is expected to give 0, not 2500.
    EXPECT_EQ(Settings::hour("25:00"), 0);
    EXPECT_EQ(Settings::hour("8h30"), 830);  // as the configuration window takes it
    EXPECT_EQ(Settings::hour(" 8.30 "), 830);
    // Numbers as typed numbers read: point or comma, the Swiss thousands mark; whole-number
    // keys rounded halves to even; nothing taken from the leading digits of a text.
    const std::pair<const char*, double> reels[] = {{"7,7", 7.7}, {"7.7", 7.7}, {"1'250.50", 1250.5},
                                                    {"12abc", 0}, {"abc", 0}, {"1.250,00", 0},
                                                    {"1234567890123456", 0}, {"", 0}};
    // A comma and a point both mark decimals and an apostrophe groups thousands, so 1'250.50 is
    // 1250.5. A point used for thousands, trailing letters or 16 digits all give 0.
    for (const auto& [t, v] : reels)
        EXPECT_DOUBLE_EQ(Settings::real(t), v) << t;
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. 40000 is outside the 16-bit
    // range and gives 0.
    const std::pair<const char*, int> entiers[] = {{"1.5", 2}, {"2.5", 2}, {"2,5", 2}, {"-3", -3},
                                                   {"32767", 32767}, {"40000", 0}, {"abc", 0}};
    for (const auto& [t, v] : entiers)
        EXPECT_EQ(Settings::number(t), v) << t;
    // Short texts are padded with spaces to the width and long ones are cut to it.
    EXPECT_EQ(Settings::fixedWidth("abc", 5), "abc  ");
    EXPECT_EQ(Settings::fixedWidth(QString(30, 'x'), 25), QString(25, 'x'));
    EXPECT_EQ(Settings::character("AB"), QChar('A'));
    EXPECT_EQ(Settings::character(""), QChar(0));

    // A text with no semicolon leaves the count at 0. A trailing semicolon adds an empty last
    // code. Codes are compared from index 1.
    struct Case { const char* text; int count; QStringList codes; } cases[] = {
        {"A;B", 2, {"A", "B"}}, {"A;B;", 3, {"A", "B", ""}}, {"A", 0, {}}, {"", 0, {}}};
    for (const Case& c : cases) {
        Settings::splitCodeEnreg(c.text);
        EXPECT_EQ(glb().GlbNbreCodeEnreg, c.count) << c.text;
        for (int i = 0; i < c.codes.size(); ++i)
            EXPECT_EQ(glb().GlbCodeEnreg[i + 1], c.codes[i]);
    }
}

TEST_F(SettingsTest, ReplacementsAndWidths)
{
    // The ChangementPage value read is 0,05, but 0.75 is the value expected below.
    workstation({"[IMPRESSIONFICHE]", "ChangementPage=0,05"});
    write("c:\\prog\\Zariri.INI",
          {"[IMPRESSIONFICHE]", "EchelleLogoFacture=0", "[Caisse]", "TicketAuto=1", "PoliceTicketBig=X",
           "NumCaisse=12", "Telephone=\" 027 \"", "Email=\" a@b \"", "[CONFIGURATION]",
           "NomPlace=" + QString(30, 'N'), "HeureChgS=18:30", "CatRezudaz=BC", "OptionCaisse=2",
           "[Basedonnee]", "Base=c:\\x.mdb"});
    Settings::readAll(false);
    const Globals& g = glb();
    EXPECT_DOUBLE_EQ(g.GlbChangementPage, 0.75);
    // A logo scale of 0 is expected to be stored as 1.
    EXPECT_DOUBLE_EQ(g.GlbEchelleLogoFacture, 1);
    // The unknown font name X is expected to become "8 cpi".
    EXPECT_EQ(g.GlbPoliceTicketBig, "8 cpi");
    EXPECT_EQ(g.GlbTicketAuto, 1);
    // The till number is padded to 20 characters, and the 30-character place name is cut to 25.
    EXPECT_EQ(g.GlbNumCaisse, "12" + QString(18, ' '));
    EXPECT_EQ(g.GlbNomPlace, QString(25, 'N'));
    EXPECT_EQ(g.GlbTelephone, " 027 ");  // taken as read
    EXPECT_EQ(g.GlbEmail, "a@b");        // trimmed
    EXPECT_EQ(g.GlbHeureChgS, 1830);
    // Only the first character of BC is kept.
    EXPECT_EQ(g.GlbCatRezudaz, QChar('B'));
    EXPECT_EQ(g.GlbBase, "");            // [Basedonnee] is not [BASEDONNEE]
    EXPECT_EQ(g.GlbZaririonSaison, "");  // till departments only read with OptionCaisse 1
    // With no [PREFERENCES] Langue key, the language stays at 0.
    EXPECT_EQ(g.GlbLangue, 0);
}

TEST_F(SettingsTest, TestModeAndPathsAndLanguage)
{
    workstation();
    write("c:\\prog\\TEST.INI", {"[BASEDONNEE]", "Base=c:\\data\\zariri.mdb,old", "BaseArchive=c:\\a.mdb",
                                 "[PREFERENCES]", "Langue=2", "[CONFIGURATION]", "OptionCaisse=1",
                                 "[CAISSE]", "zaririonJournaliere=J", "zaririonSaison=S", "NumzaririonJournaliere=1"});
    // readWorkstation reads Test=1 from Rezedif.ini.
    const Settings::Workstation w = Settings::readWorkstation();
    EXPECT_EQ(w.test, 1);
    // With test mode on, the main file is expected to be TEST.INI in the program folder, as
    // GlbCheminIni shows below.
    Settings::chooseMainFile(true);
    EXPECT_FALSE(Settings::readMain());  // NumzaririonSaison missing
    // The part of Base after the comma is dropped, and the stock path comes from Stock.ini's
    // [TEST] section.
    Settings::readDatabasePaths();
    // Langue=2 is expected to give an offset of 1000.
    Settings::readStartLanguage();
    const Globals& g = glb();
    EXPECT_EQ(g.GlbMentionTest, " TEST ");
    EXPECT_EQ(g.GlbCheminIni, "c:\\prog\\TEST.INI");
    EXPECT_EQ(g.GlbBaseDonneeStock, "c:\\test\\Stock.mdb");
    EXPECT_EQ(g.GlbBase, "c:\\data\\zariri.mdb");
    EXPECT_EQ(g.GlbBaseArchive, "c:\\a.mdb");
    EXPECT_EQ(g.GlbLangue, 2);
    EXPECT_EQ(g.GlbDecalageLangue, 1000);  // the shop's language from the start
    // None of the INI files written here holds this print file path.
    EXPECT_EQ(g.GlbFichierImpression, "c:\\userdat\\magasin\\zaririon\\impall.txt");
}

TEST_F(SettingsTest, LanguageNumberMustBeExactlyOneTwoOrThree)
{
    workstation();
    // "1.0" counts as 1, but 1.5, 4 and an empty value give 0.
    const std::pair<const char*, int> cas[] = {{"1.0", 1}, {"1.5", 0}, {"3", 3}, {"4", 0}, {"", 0}};
    for (const auto& [v, langue] : cas) {
        // Each case starts from cleared globals, so one case's language cannot carry into the
        // next.
        resetGlobals();
        write("c:\\prog\\Zariri.INI", {"[PREFERENCES]", QString("Langue=") + v});
        Settings::readAll(false);
        EXPECT_EQ(glb().GlbLangue, langue) << v;
        // Among these cases, only language 3 is expected to give an offset of 2000; the others
        // give 0.
        EXPECT_EQ(glb().GlbDecalageLangue, langue == 3 ? 2000 : 0) << v;
    }
}

}  // namespace
