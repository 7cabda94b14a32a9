#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "MoteurEssai.h"
#include "PrivatePostgres.h"
#include "data/Database.h"
#include "data/PgConnection.h"
#include "data/Recordset.h"
#include "platform/IniFile.h"
#include "platform/ScriptedDialogs.h"
#include "platform/Printer.h"
#include "platform/WinPath.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Settings.h"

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
    // Each database of the settings: its file, or on the server its schema.
    for (const QString& p : DataRoot::databasePaths())
        EXPECT_TRUE(Database::stored(local(p))) << p.toStdString();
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
    QStringList chemins = {root(), local("Rezedif.ini"), local(glb().GlbCheminIni), exporte};
    // The databases on the server are the server's to guard.
    if (!MoteurEssai::serveur())
        chemins << local(glb().GlbBase);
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
    EXPECT_TRUE(r.ok) << r.reason.text.toStdString();
    EXPECT_TRUE(r.created.isEmpty()) << r.created.join(", ").toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("; the shop's own line\r\n"));
}

// `velmora --init` says what it made, or why it stopped, in the language of the root's
// settings (French where it could lay out nothing), in words and never in the engine's.
TEST_F(DataRootTest, TheCommandLineInitSpeaksTheLanguageOfTheSettings)
{
    // A root that cannot be made: where its folder should be lies a file.
    QTemporaryDir ailleurs;
    ASSERT_TRUE(QFile(ailleurs.filePath("fichier")).open(QIODevice::WriteOnly));
    const QString bloque = ailleurs.filePath("fichier/velmora");
    QString sortie, erreurs;
    EXPECT_EQ(DataRoot::initEnLigneDeCommande(bloque, false, &sortie, &erreurs), 1);
    EXPECT_EQ(sortie, "");
    EXPECT_EQ(erreurs, QStringLiteral("velmora: %1 ne peut pas être écrit : accès refusé, ou le disque est plein.\n")
                           .arg(QDir::toNativeSeparators(bloque)));

    // This shop speaks German; its main database was left by a later version of the program.
    WinPath::setRoot(root());
    Settings::readAll(false);
    setSetting("PREFERENCES", "Langue", "2");
    const QString principale = QDir::toNativeSeparators(local(glb().GlbBase));
    const QString copie = root() + "/principale.copie";
    const bool serveur = MoteurEssai::serveur();
    if (!serveur) {
        ASSERT_TRUE(QFile::copy(local(glb().GlbBase), copie));
    }
    ASSERT_TRUE(db()->setVersion(Schema::kVersion + 1));
    Database::closeAll();
    sortie.clear();
    erreurs.clear();
    EXPECT_EQ(DataRoot::initEnLigneDeCommande(root(), false, &sortie, &erreurs), 1);
    EXPECT_EQ(sortie, "");
    EXPECT_EQ(erreurs, QStringLiteral("velmora: Die Datei %1 wurde von einer anderen Version des Programms erstellt "
                                      "(Version %2, erwartet %3). Sie wurde nicht verändert.\n")
                           .arg(principale)
                           .arg(Schema::kVersion + 1)
                           .arg(Schema::kVersion));

    // Put right, and in English with the demo shop: what was made, the demo's records and passwords.
    Settings::readAll(false);
    if (serveur) {
        // The schema's version as it was, on a connection of the test's own to the shop's
        // database (the cluster may be the one the whole run shares).
        DataError why;
        const auto pg = PgConnection::connect(Database::server(), &why, QStringLiteral("/nonexistent"));
        ASSERT_TRUE(pg) << why.text.toStdString();
        ASSERT_TRUE(pg->exec(QString("COMMENT ON SCHEMA \"%1\" IS '%2'")
                                 .arg(Database::serverSchema(local(glb().GlbBase)))
                                 .arg(Schema::kVersion)))
            << pg->reason().text.toStdString();
    } else {
        ASSERT_TRUE(QFile::remove(local(glb().GlbBase)) && QFile::rename(copie, local(glb().GlbBase)));
    }
    setSetting("PREFERENCES", "Langue", "3");
    sortie.clear();
    erreurs.clear();
    EXPECT_EQ(DataRoot::initEnLigneDeCommande(root(), true, &sortie, &erreurs), 0);
    const QStringList lignes = sortie.split(u'\n');
    ASSERT_EQ(lignes.size(), 4) << sortie.toStdString();
    EXPECT_EQ(lignes[0], QStringLiteral("Data root %1: 0 new files and folders.").arg(QDir::toNativeSeparators(root())));
    EXPECT_TRUE(QRegularExpression("^Demo data: [1-9][0-9]* records added\\.$").match(lignes[1]).hasMatch())
        << lignes[1].toStdString();
    EXPECT_EQ(lignes[2], "Manager passwords of the demo shop: DEMO (statistics and results), TURBODEMO (period result)");
    EXPECT_EQ(erreurs, "");
    EXPECT_EQ(glb().GlbDecalageLangue, 0);  // the command line's globals are not left behind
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
