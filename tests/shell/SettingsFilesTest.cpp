// A settings file the start-up cannot read is named, with what is wrong, before the
// settings are read.
#include <QFile>

#include "MenuFixture.h"
#include "platform/ScriptedDialogs.h"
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

}  // namespace
