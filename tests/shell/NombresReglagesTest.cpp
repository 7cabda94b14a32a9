// The numbers of the settings files are read at start as typed numbers are: "7,7" is 7.7, and
// a value that is none is told once, naming the file, the key and the value the program takes.
#include <QDir>

#include "MenuFixture.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"

namespace {

using NombresReglagesTest = MenuTest;

TEST_F(NombresReglagesTest, StartReadsSettingsNumbersStrictlyAndTellsThoseThatAreNone)
{
    setMain("FACTURE", "TauxTva", "7,7");
    setMain("IMPRESSIONFICHE", "EchelleLogo", "1'250.50");
    setMain("CONFIGURATION", "NbrePage", "abc");
    setMain("CONFIGURATION", "GrandeurTitre", "1234567890123456");
    setMain("CONFIGURATION", "PosXImpressionLogo", "40000");
    setMain("CONFIGURATION", "GrandeurSignature", "12,50");
    setMain("CONFIGURATION", "HeureChgS", "abc");
    setMain("CONFIGURATION", "HeureChgP", "1'250.00");
    setWorkstation("IMPRESSIONFICHE", "ChangementPage", "0,5");
    setWorkstation("CAISSE", "FontCaisseSize", "9x");
    const QString zariri = QDir::toNativeSeparators(local(glb().GlbEmplacementProgramme + "\\Zariri.INI"));
    const QString rezedif = QDir::toNativeSeparators(local("Rezedif.ini"));
    // Only the workstation file's line is scripted as the expected box text; the other lines of
    // that same message are checked below from msgBoxTexts().
    dlg().expectMsgBox(vbOK, rezedif + ", [CAISSE] FontCaisseSize : « 9x » n'est pas un nombre ; le programme prend 0 à "
                             "la place.");
    standInsForAll();
    started();

    const Globals& g = glb();
    // Bad values go into both the main settings file and the workstation one; started() then reads
    // them all, and the test checks the value each key takes and the one message that lists the
    // refusals.
    EXPECT_DOUBLE_EQ(g.GlbTauxTva, 7.7);
    EXPECT_DOUBLE_EQ(g.GlbEchelleLogo, 1250.5);
    EXPECT_DOUBLE_EQ(g.GlbChangementPage, 0.5);
    // Each refused whole-number key falls back to 0: "abc" is no number, 16 digits exceeds the 15
    // allowed, and 40000 is above 32767.
    EXPECT_EQ(g.GlbNbrePage, 0);
    EXPECT_EQ(g.GlbGrandeurTitre, 0);
    EXPECT_EQ(g.GlbPosXImpressionLogo, 0);
    EXPECT_EQ(g.GlbGrandeurSignature, 12);  // rounded as a whole-number key is, halves to even
    // "1'250.00" parses as a number, yet as an hour it is refused like "abc", so both hour keys
    // fall back to 0.
    EXPECT_EQ(g.GlbHeureChgS, 0);
    EXPECT_EQ(g.GlbHeureChgP, 0);
    EXPECT_EQ(g.GlbFontCaisseSize, 0);

    // One message for the whole start, each refusal on its line, in the order of the reads.
    const QStringList messages = dlg().msgBoxTexts();
    ASSERT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
    // Refusals are joined by carriage returns, so splitting on QChar(13) gives one entry per
    // refused key.
    const QStringList lignes = messages.first().split(QChar(13));
    const QStringList attendues = {
        rezedif + ", [CAISSE] FontCaisseSize : « 9x » n'est pas un nombre ; le programme prend 0 à la place.",
        zariri + ", [CONFIGURATION] GrandeurSignature : « 12,50 » n'est pas un nombre entier ; le programme prend 12 à "
                 "la place.",
        zariri + ", [CONFIGURATION] PosXImpressionLogo : « 40000 » est hors des limites de -32768 à 32767 ; le "
                 "programme prend 0 à la place.",
        zariri + ", [CONFIGURATION] GrandeurTitre : « 1234567890123456 » a plus de 15 chiffres ; le programme prend 0 "
                 "à la place.",
        zariri + ", [CONFIGURATION] HeureChgS : « abc » n'est pas une heure de la forme 17:30 ; le programme prend "
                 "00:00 à la place.",
        zariri + ", [CONFIGURATION] HeureChgP : « 1'250.00 » n'est pas une heure de la forme 17:30 ; le programme "
                 "prend 00:00 à la place.",
    };
    for (const QString& a : attendues)
        EXPECT_TRUE(lignes.contains(a)) << a.toStdString() << "\n in \n" << messages.first().toStdString();
    // The extra line is NbrePage's, whose full wording is not pinned here; only its start is
    // checked on the next line.
    EXPECT_EQ(lignes.size(), attendues.size() + 1) << messages.first().toStdString();  // NbrePage "abc" too
    EXPECT_TRUE(messages.first().contains("[CONFIGURATION] NbrePage : « abc » n'est pas un nombre"));
}

// A padded " 8.1 " is trimmed; hours are held as hhmm numbers, so "8:30" gives 830 and "08:05"
// gives 805; an empty NbrePage reads as 0 without any message.
TEST_F(NombresReglagesTest, SoundSettingsStartWithoutAWord)
{
    setMain("FACTURE", "TauxTva", " 8.1 ");
    setMain("CONFIGURATION", "HeureChgS", "8:30");
    setMain("CONFIGURATION", "HeureChgP", "08:05");
    setMain("CONFIGURATION", "NbrePage", "");
    standInsForAll();
    started();
    EXPECT_DOUBLE_EQ(glb().GlbTauxTva, 8.1);
    EXPECT_EQ(glb().GlbHeureChgS, 830);
    EXPECT_EQ(glb().GlbHeureChgP, 805);
    EXPECT_EQ(glb().GlbNbrePage, 0);
    EXPECT_TRUE(dlg().msgBoxTexts().isEmpty()) << dlg().msgBoxTexts().join("\n").toStdString();
}

}  // namespace
