// Files the windows write: whole, in the shop's code page, or the former file stays and
// the clerk hears where the file really is and why.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Fixture.h"
#include "platform/ScriptedDialogs.h"
#include "core/WholeFile.h"
#include "platform/WinPath.h"

class WholeFileTest : public ShopFixture {};

TEST_F(WholeFileTest, WritesTheLinesInTheShopsCodePageWithCrLfAndMissingFolders)
{
    const QString fichier = "c:\\userdat\\magasin\\nouveau\\export.txt";
    ASSERT_TRUE(EcritFichierOuDit(fichier, {"Crédit;12.50", ""}));
    QFile f(local(fichier));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Cr\xE9" "dit;12.50\r\n\r\n"));
    ASSERT_TRUE(EcritFichierOuDit(fichier, {}));
    EXPECT_EQ(QFileInfo(local(fichier)).size(), 0);
}

TEST_F(WholeFileTest, AFailedWriteKeepsTheFormerFileAndSaysWhereAndWhy)
{
    const QString fichier = "c:\\userdat\\magasin\\liste.txt";
    // A folder where the file should go cannot be replaced by the file.
    QDir().mkpath(local(fichier) + "/occupe");
    dlg().expectMsgBox(vbOK, "n'a pas pu être écrit : ");
    EXPECT_FALSE(EcritFichierOuDit(fichier, {"x"}, vbExclamation, "Info"));
    const auto& p = dlg().prompts().last();
    EXPECT_TRUE(p.prompt.contains(QDir::toNativeSeparators(local(fichier)))) << p.prompt.toStdString();
    EXPECT_FALSE(p.prompt.endsWith(": ")) << "the reason is given";
    EXPECT_EQ(p.flags, vbExclamation);
    EXPECT_EQ(p.title, "Info");
    EXPECT_TRUE(QFileInfo(local(fichier) + "/occupe").isDir());

    QString raison;
    EXPECT_FALSE(EcritFichierEntier("c:\\..\\..\\dehors.txt", {"x"}, &raison));
    EXPECT_EQ(raison, "le chemin sort du dossier des données");
}
