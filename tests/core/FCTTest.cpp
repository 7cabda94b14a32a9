/*
 * Tests the general helpers in FCT: name text, string splitting, money format and rounding,
 * weekday names and quarter-hour slots, number reading, folder checks and the language-file
 * reader. Tests that read settings call resetGlobals() first, since all of them share the one
 * glb() state. The folder test maps "c:\\" paths under a temporary root through WinPath. The
 * language reader keeps its file open across calls until FermeFichierLangue, so the test closes it
 * before a new file name takes effect.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"

namespace {

TEST(FCTTest, NameHelpers)
{
    // ExtraitLettres drops digits, hyphens, spaces and the accented "é", so "Zoé" gives "Zo".
    struct Case { const char* in; const char* out; } letters[] = {{"Jean-Pierre 2x", "JeanPierrex"}, {"Zoé", "Zo"}, {"", ""}};
    for (auto c : letters)
        EXPECT_EQ(ExtraitLettres(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(EnleveNonLettres("O'Brien-Smith 3"), "OBrienSmith");
    // Unlike ExtraitLettres, EnleveNonLettres keeps accented letters.
    EXPECT_EQ(EnleveNonLettres(QString::fromUtf8("Zoé")), QString::fromUtf8("Zoé"));

    // The table fixes each output exactly, the words that stay lowercase and the doubled space
    // included; mode 0 raises only the first letter and lowers the rest.
    struct NameCase { const char* in; int mode; const char* out; } names[] = {
        {"jean-pierre DUPONT", 1, "Jean-Pierre Dupont"},
        {"marie et paul", 1, "Marie et Paul"},
        {"jean etienne", 1, "Jean etienne"},
        {"de la", 1, "De La"},
        {"de  la", 1, "De  la"},
        {"dupont-", 1, "Dupont-"},
        {"jean-pierre DUPONT", 0, "Jean-pierre dupont"},
        {"", 1, ""},
    };
    for (auto c : names)
        EXPECT_EQ(FormateNom(c.in, static_cast<int16_t>(c.mode)), c.out) << c.in;

    EXPECT_EQ(DecrementeDernierCar("Dupont"), "Dupons");
    EXPECT_EQ(IncrementeDernierCar("Dupont"), "Duponu");
    EXPECT_EQ(DecrementeDernierCar("D"), "C");
    EXPECT_EQ(IncrementeDernierCar("D"), "E");
    // Each character is followed by a space, the last one too.
    EXPECT_EQ(EspaceCaracteres("123"), "1 2 3 ");
    EXPECT_EQ(EspaceCaracteres(""), "");
    EXPECT_EQ(CoupeAuNul(QString("abc") + QChar(0) + "def"), "abc");
    EXPECT_EQ(CoupeAuNul(QString(QChar(0)) + "x"), "");
    EXPECT_EQ(CoupeAuNul("whole"), "whole");
    // The number after the backslash is taken, else a leading number; a backslash with nothing
    // after it gives 0.
    EXPECT_EQ(ExtraitNumero("Jean Dupont \\12"), 12);
    EXPECT_EQ(ExtraitNumero("12 rue"), 12);
    EXPECT_EQ(ExtraitNumero("Jean\\"), 0);
}

TEST(FCTTest, DecoupeChaine)
{
    // The result is the index of the last piece, and a trailing separator adds no piece: "a;;b;"
    // gives a, "", b and 2.
    struct Case { const char* in; int result; QStringList pieces; } cases[] = {
        {"a;b", 1, {"a", "b"}},
        {"a;;b;", 2, {"a", "", "b"}},
        {";a", 1, {"", "a"}},
        {"", 0, {""}},
    };
    for (const Case& c : cases) {
        // Every slot starts as "old", so the test can see which slots the call clears and which it
        // keeps.
        QStringList t(100, "old");
        EXPECT_EQ(DecoupeChaine(t, c.in, ";"), c.result) << c.in;
        for (int i = 0; i < c.pieces.size(); ++i)
            EXPECT_EQ(t[i], c.pieces[i]) << c.in << " piece " << i;
        EXPECT_EQ(t[c.pieces.size()], "") << c.in;  // cleared
        EXPECT_EQ(t[95], "old");                    // above 89 kept
    }
    QStringList small;
    // 120 separators need more slots than the empty list has; the list grows to take all 120 empty
    // pieces, last index 119.
    EXPECT_EQ(DecoupeChaine(small, QString(";").repeated(120), ";"), 119);  // grows, no crash
}

TEST(FCTTest, MoneyFormatAndFiveCentRounding)
{
    EXPECT_EQ(FormateMontant("12.5"), "12.50");
    EXPECT_EQ(FormateMontant("0"), "0.00");
    EXPECT_EQ(FormateMontant("-3"), "-3.00");
    EXPECT_EQ(FormateMontant("abc"), "abc");  // no number: the text as it stands, never a price of 0
    // Each result is a multiple of 0.05; the pairs 12.32/12.34 and 10.022/10.023 fix on which side
    // of the cut a value lands.
    struct Case { double in, out; } cases[] = {{12.34, 12.35}, {12.32, 12.30}, {10.023, 10.05}, {10.022, 10.00},
                                              {19.99, 20.00}, {-1.02, -1.00}};
    for (auto c : cases)
        EXPECT_DOUBLE_EQ(ArrondiCinqCentimes(c.in), c.out) << c.in;
}

TEST(FCTTest, WeekdaysAndQuarterHours)
{
    resetGlobals();
    const QDate tuesday(2026, 12, 15);
    // Language 0 falls back to the English name.
    const std::pair<int, const char*> langs[] = {{1, "Mardi"}, {2, "Dienstag"}, {3, "Tuesday"}, {0, "Tuesday"}};
    for (auto [lang, name] : langs) {
        glb().GlbLangue = static_cast<int16_t>(lang);
        EXPECT_EQ(RetourneNomJour(tuesday), name);
    }
    glb().GlbLangue = 1;
    EXPECT_EQ(RetourneNomJour(QDate(2026, 12, 13)), "Dimanche");
    // Slot n is 08:00 plus n quarter hours, so 5 gives 09:15; only slots 0 to 43 answer.
    EXPECT_EQ(RetourneHeureQuart(0), "08:00");
    EXPECT_EQ(RetourneHeureQuart(5), "09:15");
    EXPECT_EQ(RetourneHeureQuart(43), "18:45");
    EXPECT_EQ(RetourneHeureQuart(44), "");
    EXPECT_EQ(RetourneHeureQuart(100), "");
    EXPECT_EQ(RetourneHeureQuart(-1), "");
    EXPECT_EQ(RetourneHeureQuart(500), "");
    QComboBox box;
    RempliHeuresQuart(&box);
    // A second fill leaves 88 items, not twice as many.
    RempliHeuresQuart(&box);
    EXPECT_EQ(box.count(), 88);
}

TEST(FCTTest, NumbersAsTheShopReadsThem)
{
    // Halves round to even (1.5 and 2.5 both give 2). Reading stops at the first character that is
    // not part of a number, and a comma ends it. Inner spaces are skipped, &H and &O read hex and
    // octal, and CInt16 caps 99999 at 32767.
    struct Case { const char* text; int16_t n; } cases[] = {
        {"1.5", 2}, {"2.5", 2}, {"12abc", 12}, {"abc", 0}, {"", 0}, {" 1 2 ", 12}, {"-3.5", -4},
        {"&H1F", 31}, {"&O17", 15}, {"0,5", 0}, {"1e2", 100}, {"99999", 32767},
    };
    for (auto c : cases)
        EXPECT_EQ(CInt16(Val(c.text)), c.n) << c.text;
}

TEST(FCTTest, FoldersAndLanguageFile)
{
    QTemporaryDir dir;
    WinPath::setRoot(dir.path());
    resetGlobals();
    QDir().mkpath(dir.path() + "/c/prog/rappel");
    QFile file(dir.path() + "/c/prog/Importe");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // "Rappel" finds the folder created as "rappel".
    EXPECT_TRUE(ExisteRepertoire("c:\\prog", "Rappel"));
    EXPECT_FALSE(ExisteRepertoire("c:\\prog", "Importe"));  // a file does not count
    EXPECT_FALSE(ExisteRepertoire("c:\\prog", "Historique"));

    QDir().mkpath(dir.path() + "/c/userdat/magasin/zaririon");
    QFile fr(dir.path() + "/c/userdat/magasin/zaririon/francais.txt");
    ASSERT_TRUE(fr.open(QIODevice::WriteOnly));
    fr.write("[CODELANGUE]\r\nMsgOui=Oui\r\n");
    fr.close();
    QFile de(dir.path() + "/c/userdat/magasin/zaririon/Allemand.txt");
    ASSERT_TRUE(de.open(QIODevice::WriteOnly));
    de.write("[CODELANGUE]\r\nMsgOui=Ja\r\n");
    de.close();

    // No language set: the French file serves.
    EXPECT_EQ(LitTexteLangue(glb().GlbFichierLangue, "CODELANGUE", "MsgOui"), "Oui");
    // The second read uses the file already open, whose number stays set.
    EXPECT_EQ(LitTexteLangue(glb().GlbFichierLangue, "CODELANGUE", "MsgOui"), "Oui");
    EXPECT_NE(glb().GlbNumFichierLangue, 0);
    glb().GlbFichierLangue = "c:\\userdat\\magasin\\zaririon\\Allemand.txt";
    EXPECT_EQ(LitTexteLangue(glb().GlbFichierLangue, "CODELANGUE", "MsgOui"), "Oui");  // still the open file
    FermeFichierLangue();
    EXPECT_EQ(LitTexteLangue(glb().GlbFichierLangue, "CODELANGUE", "MsgOui"), "Ja");
    FermeFichierLangue();
    // A missing file answers empty and leaves the file number at 0.
    glb().GlbFichierLangue = "c:\\nowhere.txt";
    EXPECT_EQ(LitTexteLangue(glb().GlbFichierLangue, "CODELANGUE", "MsgOui"), "");
    EXPECT_EQ(glb().GlbNumFichierLangue, 0);
}

}  // namespace
