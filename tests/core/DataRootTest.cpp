#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "data/Database.h"
#include "data/Recordset.h"
#include "platform/IniFile.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Printer.h"
#include "platform/WinPath.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"

namespace {

using DataRootTest = ShopFixture;

TEST_F(DataRootTest, FreshRootHoldsSettingsFoldersAndDatabases)
{
    const Globals& g = glb();
    EXPECT_EQ(g.GlbEmplacementProgramme, "c:\\Velmora");
    EXPECT_EQ(g.GlbCheminIni, "c:\\Velmora\\Zariri.INI");
    for (const QString& win : {QString("Rezedif.ini"), QString("Stock.ini"), QString("Facture.ini"),
                               g.GlbCheminIni, QString("c:\\Velmora\\TEST.INI"), kFichierFrancais,
                               QString("c:\\userdat\\magasin\\zaririon\\impIta.txt"),
                               QString("c:\\Velmora\\son\\intro.wav")})
        EXPECT_TRUE(QFileInfo::exists(local(win))) << win.toStdString();
    for (const char* sub : {"Rappel", "Importe", "Historique"})
        EXPECT_TRUE(ExisteRepertoire(g.GlbEmplacementProgramme, sub)) << sub;
    for (const QString& p : DataRoot::databasePaths())
        EXPECT_TRUE(QFileInfo::exists(local(p))) << p.toStdString();
    // The shipped settings are working ones: a till, immediate payment booking, the departments.
    EXPECT_EQ(g.GlbOptionCaisse, 1);
    EXPECT_EQ(g.GlbEncaisLocAuto, 2);
    EXPECT_FALSE(g.GlbNumzaririonSaison.isEmpty());
    EXPECT_EQ(g.GlbLangue, 1);
    // Every table of the main database opens.
    auto main = db();
    ASSERT_TRUE(main);
    for (const TableDef& t : Schema::tables(DbKind::Main)) {
        Recordset rs(*main, t.name);
        EXPECT_TRUE(rs.isOpen()) << t.name.toStdString();
    }
}

// The settings hold the password hashes and the databases the clients: no other user of
// the machine may read them, nor what the program writes later.
TEST_F(DataRootTest, RootSettingsDatabasesAndExportsAreTheOwnersOnly)
{
    const auto autres = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QString exporte = local(glb().GlbEmplacementProgramme + "\\adresse.txt");
    QFile f(exporte);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QStringList chemins = {root(), local("Rezedif.ini"), local(glb().GlbCheminIni), local(glb().GlbBase), exporte};
    for (const QString& c : chemins) {
        ASSERT_TRUE(QFileInfo::exists(c)) << c.toStdString();
        EXPECT_EQ(QFileInfo(c).permissions() & autres, 0) << c.toStdString();
    }
}

TEST_F(DataRootTest, InitAgainChangesNothing)
{
    const QString ini = local(glb().GlbCheminIni);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("; the shop's own line\r\n");
    f.close();
    Database::closeAll();
    const DataRoot::Result r = DataRoot::init(root(), false);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.created.isEmpty()) << r.created.join(", ").toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("; the shop's own line\r\n"));
}

TEST_F(DataRootTest, PrinterChoiceWritesTheDefaultAndFallsBackToPdf)
{
    EcritImprimanteDefaut(glb().GlbImprimanteCaisse);
    ChoisitImprimante(glb().GlbImprimanteCaisse);
    EXPECT_EQ(printer().DeviceName(), "Velmora Ticket");
    EXPECT_EQ(IniFile::readProfileString("win.ini", "windows", "device"), glb().GlbImprimanteCaisse);
    ChoisitImprimante("Nowhere");
    EXPECT_TRUE(printer().isPdf());
}

}  // namespace

namespace {

// A root laid out by an earlier build (folders 755, files 644) is closed at the next start;
// a link in it is left alone, and so is what it points to outside the root.
TEST_F(DataRootTest, ARootOpenToOthersIsClosedWithoutFollowingLinks)
{
    QTemporaryDir dehors;
    ASSERT_TRUE(dehors.isValid());
    const QString cible = dehors.filePath("autre.txt");
    QFile(cible).open(QIODevice::WriteOnly);
    const auto ouvert = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(cible, ouvert);
    ASSERT_TRUE(QFile::link(cible, QDir(root()).filePath("lien.txt")));

    QStringList chemins{root()};
    QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        chemins << it.next();
    ASSERT_GT(chemins.size(), 20);
    for (const QString& c : chemins)
        QFile::setPermissions(c, QFileInfo(c).isDir() ? ouvert | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                             QFileDevice::ExeOther
                                                       : ouvert);

    DataRoot::closeToOthers(root());

    const auto autres = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString& c : chemins) {
        EXPECT_EQ(QFileInfo(c).permissions() & autres, 0) << c.toStdString();
        EXPECT_TRUE(QFileInfo(c).permissions() & QFileDevice::ReadOwner) << c.toStdString();
    }
    EXPECT_TRUE(QFileInfo(cible).permissions() & QFileDevice::ReadOther);
}

}  // namespace
