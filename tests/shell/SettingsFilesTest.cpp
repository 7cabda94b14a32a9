// A settings file the start-up cannot read is named, with what is wrong, before the
// settings are read.
#include <QFile>
#include <QFileInfo>

#include "MenuFixture.h"
#include "platform/ScriptedDialogs.h"
#include "platform/IniFileSave.h"
#include "platform/WinPath.h"
#include "core/Settings.h"
#include "core/Textes.h"

namespace {

using SettingsFilesTest = MenuTest;

TEST_F(SettingsFilesTest, MissingOrEmptyFilesAreNamedAtStartUp)
{
    const QString facture = WinPath::toLocal("Facture.ini");
    const QString stock = WinPath::toLocal("Stock.ini");
    ASSERT_TRUE(QFile::remove(facture));
    QFile f(stock);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    const QString attendu = TexteNumero(698).arg(stock) + QChar(13) + TexteNumero(696).arg(facture);
    dlg().expectMsgBox(vbOK, attendu);
    m_window.reset();
    standInsForAll();
    started();
    EXPECT_EQ(dlg().prompts().last().prompt, attendu);

    // In the language of the program.
    glb().GlbDecalageLangue = 2000;
    EXPECT_EQ(Settings::startFileProblems().last(), "The settings file " + facture + " was not found.");
}

QByteArray lit(const QString& local)
{
    QFile f(local);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrit(const QString& local, const QByteArray& bytes)
{
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A main settings file found damaged at start (not text, cut short by a save that stopped,
// empty) is named where it lies, with what is wrong, and the last good copy its last save
// kept beside it is offered: taken, the start reads the shop's settings whole.
TEST_F(SettingsFilesTest, ADamagedMainFileIsNamedAndItsLastGoodCopyOffered)
{
    const QString ini = WinPath::toLocal(glb().GlbCheminIni);
    const QString copie = IniFile::lastGoodCopy(ini);
    setMain("CONFIGURATION", "NomPlace", "Sion");  // a save keeps its copy
    const QByteArray bon = lit(ini);
    ASSERT_EQ(lit(copie), bon);
    const QString base = glb().GlbBase;

    const struct {
        QByteArray bytes;
        int texte;
    } cas[] = {
        {QByteArray(4096, '\0') + bon, 3627},
        {bon.left(bon.size() / 2), 3628},
        {QByteArray(), 698},
    };
    for (const auto& c : cas) {
        ecrit(ini, c.bytes);
        dlg().expectMsgBox(vbYes, TexteNumero(c.texte).arg(ini));
        m_window.reset();
        standInsForAll();
        started();
        const auto& question = dlg().prompts().first();
        EXPECT_TRUE(question.prompt.contains(copie)) << question.prompt.toStdString();
        EXPECT_EQ(question.flags, vbYesNo + vbExclamation);
        EXPECT_EQ(lit(ini), bon) << c.texte;
        EXPECT_EQ(glb().GlbNomPlace.trimmed(), "Sion");
        EXPECT_EQ(glb().GlbBase, base);
        EXPECT_TRUE(Settings::startFileProblems().isEmpty());
        dlg().clear();
    }
}

// Without a copy, a settings file that is not text is said as such, and the configuration
// that cannot be read names that file and the key it lacks, not a path outside the data
// folder. The start goes on.
TEST_F(SettingsFilesTest, ABinaryMainFileWithoutCopyIsNamedWithItsReason)
{
    const QString ini = WinPath::toLocal(glb().GlbCheminIni);
    QFile::remove(IniFile::lastGoodCopy(ini));
    QByteArray binaire;
    for (int i = 0; i < 4096; ++i)
        binaire += char(i * 7 % 256);
    ecrit(ini, binaire);
    dlg().expectMsgBox(vbOK, TexteNumero(3627).arg(ini));
    dlg().expectMsgBox(vbOK, TexteNumero(3631).arg(ini, "BaseDonneearticle", "ARCHIVEARTICLE"));
    m_window.reset();
    standInsForAll();
    started();
    for (const QString& t : dlg().msgBoxTexts())
        EXPECT_FALSE(t.contains("en dehors du dossier")) << t.toStdString();
    EXPECT_EQ(lit(ini), binaire) << "a damaged file is left for the shop to look at";
    EXPECT_FALSE(QFileInfo::exists(IniFile::lastGoodCopy(ini))) << "no copy is made of a damaged file";
}

}  // namespace
