#include <gtest/gtest.h>

#include "Fixture.h"
#include "data/Database.h"
#include "platform/Dialogs.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

namespace {

using OuvreBaseTest = ShopFixture;

// A file that cannot be opened: the window's form tells the clerk once, naming the file
// where it really lies and why; the quiet form tells nobody and hands the reason back.
TEST_F(OuvreBaseTest, OneMessageNamingTheFileOrTheReasonHandedBack)
{
    writeFile("c:\\Velmora\\Data\\Texte.mdb", {"pas une base"});
    struct Cas { QString chemin; QString dansLaRaison; } cas[] = {
        {"c:\\Velmora\\Data\\Absente.mdb", "Absente.mdb"},
        {"c:\\Velmora\\Data\\Texte.mdb", "Texte.mdb"},
        {"c:\\..\\..\\ailleurs.mdb", "ailleurs.mdb"},  // leaves the data root
    };
    for (const Cas& c : cas) {
        QString raison = "ancienne";
        EXPECT_EQ(OuvreBase(c.chemin, &raison), nullptr) << c.chemin.toStdString();
        EXPECT_TRUE(raison.contains(c.dansLaRaison)) << raison.toStdString();
        EXPECT_EQ(OuvreBase(c.chemin, Silencieux), nullptr);
        EXPECT_TRUE(dlg().prompts().isEmpty());

        dlg().expectMsgBox(vbOK);
        EXPECT_EQ(OuvreBase(c.chemin, QStringLiteral("Caisse")), nullptr);
        ASSERT_EQ(dlg().prompts().size(), 1);
        const auto& message = dlg().prompts().at(0);
        EXPECT_EQ(message.prompt, TexteNumero(830).arg(WinPath::shown(c.chemin), raison));
        EXPECT_EQ(message.flags, vbCritical);
        EXPECT_EQ(message.title, "Caisse");
        dlg().clear();
    }
    // In the data root the file is named by its path on this machine.
    EXPECT_TRUE(MessageBase("c:\\Velmora\\Data\\Absente.mdb", "r").contains(local("c:\\Velmora\\Data\\Absente.mdb")));

    // A file that opens: no message, and the quiet form empties an earlier reason.
    QString raison = "ancienne";
    EXPECT_NE(OuvreBase(glb().GlbBase, &raison), nullptr);
    EXPECT_TRUE(raison.isEmpty());
    EXPECT_NE(OuvreBase(glb().GlbBase), nullptr);
    EXPECT_TRUE(dlg().prompts().isEmpty());
}

}  // namespace
