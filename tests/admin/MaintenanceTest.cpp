#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Fixture.h"
#include "MoteurEssai.h"
#include "admin/Maintenance.h"
#include "admin/SelectArchive.h"
#include "data/Catalogue.h"
#include "data/Recordset.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Process.h"
#include "platform/ScriptedDialogs.h"
#include "platform/WinPath.h"
#include "core/Globals.h"
#include "shell/MENU1.h"
#include "shell/Openers.h"
#include "core/Textes.h"

namespace {

// ---------------------------------------------------------------- archive choice

using SelectArchiveTest = ShopFixture;

TEST_F(SelectArchiveTest, FolderOfTheSetting)
{
    const char* cas[][2] = {
        {"C:\\USERDAT\\MAGASIN\\ZARIRION\\ARCHIVE\\2016.MDB", "C:\\USERDAT\\MAGASIN\\Zaririon\\Archive"},
        {"d:\\magasin\\zaririon\\archive\\2016.mdb", "d:\\magasin\\Zaririon\\Archive"},
        {"D:\\Zaririon\\Data\\Zaririon\\Archive\\2016.mdb", "D:\\Zaririon\\Archive"},
        {"E:\\Zaririons\\2016.mdb", "E:\\Zaririon\\Archive"},
        {"", "Zaririon\\Archive"},
        {"c:\\Velmora\\Archives\\Archive2026.mdb", "Zaririon\\Archive"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(SelectArchive::dossierArchive(c[0]), c[1]) << c[0];
}

TEST_F(SelectArchiveTest, ListsChoosesAndKeepsTheSettingsFile)
{
    setSetting("BASEDONNEE", "BaseArchive", "c:\\shop\\zaririon\\archive\\2016.mdb");
    const QString dossier = root() + "/c/shop/Zaririon/Archive";
    QDir().mkpath(dossier);
    // The season databases (on the server schemas of the shop's database), beside other files.
    for (const char* f : {"2015.mdb", "2016.MDB"})
        ASSERT_TRUE(Database::create(QStringLiteral("c:\\shop\\Zaririon\\Archive\\") + QLatin1String(f)));
    QFile(dossier + "/notes.txt").open(QIODevice::WriteOnly);
    QDir().mkpath(dossier + "/old.mdb");  // a folder is no archive
    const QString avant = glb().GlbBaseArchive;
    const QByteArray ini = [] {
        QFile f(WinPath::toLocal(glb().GlbCheminIni));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    QStringList items;
    queueModalScript<SelectArchive>([&](SelectArchive& w) {
        for (int i = 0; i < w.List1->count(); ++i)
            items << w.List1->item(i)->text();
        EXPECT_EQ(w.Label1->text(), SelectArchive::nomFichier(avant));
        w.Command1_Click();  // nothing chosen
    });
    ASSERT_TRUE(Openers::show("SelectArchive"));
    // The list names each season's file, never a folder of the machine.
    EXPECT_EQ(items, QStringList({"2015.mdb", MoteurEssai::serveur() ? "2016.mdb" : "2016.MDB"}));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(glb().GlbBaseArchive, avant);

    queueModalScript<SelectArchive>([&](SelectArchive& w) {
        w.List1->setCurrentRow(1);
        EXPECT_EQ(w.Label1->text(), items.at(1));
        w.List1->setCurrentRow(0);  // the last selection holds
        EXPECT_EQ(w.Label1->text(), items.at(0));
        w.Unload();
    });
    ASSERT_TRUE(Openers::show("SelectArchive"));
    EXPECT_EQ(glb().GlbBaseArchive, "c:\\shop\\Zaririon\\Archive\\2015.mdb");

    queueModalScript<SelectArchive>([&](SelectArchive& w) {
        EXPECT_EQ(w.Label1->text(), items.at(0));
        EXPECT_EQ(w.List1->count(), 2);
        w.Unload();
    });
    ASSERT_TRUE(Openers::show("SelectArchive"));
    QFile f(WinPath::toLocal(glb().GlbCheminIni));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), ini);
}

// ---------------------------------------------------------------- maintenance

class MaintenanceTest : public ShopFixture {
protected:
    MENU1& menu() { return menu1(); }
    void ini(const QString& section, const QString& key, const QString& value)
    {
        IniFile::writeProfileString(glb().GlbIniCourant, section, key, value);
    }
};

TEST_F(MaintenanceTest, BackupCommandLine)
{
    ini("BASEDONNEE", "Sauvegarde", "c:\\outils\\backup.exe /tout,extra");
    ini("UPDATE", "UpdateExe", "ab");
    ini("UPDATE", "UpdateFile", "c:\\maj\\liste.txt");
    Process::setTestStandIn([](const Process::Request& r) { return !r.program.isEmpty(); });
    Maintenance::Sauvemnu_Click(menu());
    ASSERT_EQ(Process::requests().size(), 1);
    EXPECT_EQ(Process::requests().at(0).program, "c:\\outils\\backup.exe");
    EXPECT_EQ(Process::requests().at(0).args, QStringList({"/tout"}));

    ini("UPDATE", "UpdateExe", "c:\\maj\\maj.exe");
    Maintenance::Command3d4_Click(menu());
    ASSERT_EQ(Process::requests().size(), 2);
    EXPECT_EQ(Process::requests().at(1).program, "c:\\maj\\maj.exe");
    EXPECT_EQ(Process::requests().at(1).args, QStringList({"c:\\maj\\liste.txt"}));

    ini("UPDATE", "UpdateExe", "");
    ini("BASEDONNEE", "Sauvegarde", "");
    dlg().expectMsgBox(vbOK, "Sauvegarde=<Programme de sauvegarde>");
    Maintenance::Sauvemnu_Click(menu());
}

TEST_F(MaintenanceTest, CompactionKeepsTheRowsAndTheFile)
{
    auto d = db();
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(d->exec("INSERT INTO Hotel (Residence) VALUES (?)", {QString("Hotel %1").arg(i)}));
    ASSERT_TRUE(d->exec("DELETE FROM Hotel WHERE Residence <> 'Hotel 7'"));
    const QString base = local(glb().GlbBase);
    auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(base).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t avant = inode();
    Maintenance::MnuOptimise_Click(menu());
    EXPECT_EQ(menu().Panel3D2->text(), TexteNumero(626));
    EXPECT_EQ(menu().MousePointer(), 0);
    EXPECT_EQ(inode(), avant);  // the same file, not a copy renamed over it
    EXPECT_FALSE(QFileInfo::exists(base + ".compact"));
    Recordset rs(*db(), Query("SELECT Residence FROM Hotel"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldText("Residence"), "Hotel 7");
    EXPECT_EQ(db()->integrity(), "ok");

    // A main database that is not there: nothing made, the failure told.
    glb().GlbBase = "c:\\Velmora\\Data\\Absente.mdb";
    dlg().expectMsgBox(vbOK, "pas été optimisée");
    Maintenance::MnuOptimise_Click(menu());
    EXPECT_EQ(menu().MousePointer(), 0);
    EXPECT_FALSE(QFileInfo::exists(local(glb().GlbBase)));
}

// Two workstations on one data root: the first has the main database open and has read
// from it, the second compacts it, then the first records a sale. The sale is in the file.
TEST_F(MaintenanceTest, CompactionUnderAnotherWorkstationLosesNothing)
{
    auto d = db();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(d->exec("INSERT INTO Hotel (Residence) VALUES (?)", {QString("Hotel %1").arg(i)}));
    ASSERT_TRUE(d->exec("DELETE FROM Hotel WHERE Residence <> 'Hotel 3'"));
    d.reset();
    Database::closeAll();

    int versSecond[2], versPremier[2];
    ASSERT_EQ(pipe(versSecond), 0);
    ASSERT_EQ(pipe(versPremier), 0);
    const pid_t premier = fork();
    if (premier == 0) {
        // The first workstation, in its own process with its own connection.
        char c = 0;
        auto base = Database::open(glb().GlbBase);
        const bool lu = base && Recordset(*base, Query("SELECT * FROM Hotel")).recordCount() == 1;
        c = lu ? 'o' : 'x';
        if (write(versSecond[1], &c, 1) != 1 || read(versPremier[0], &c, 1) != 1)
            _exit(3);
        Transaction t(*base);
        Recordset rs(*base, Query("SELECT * FROM Hotel WHERE 0 = 1"));
        const bool ok = rs.addNew() && rs.setField("Residence", "Vente apres") && rs.update() && t.commit();
        _exit(ok ? 0 : 1);
    }
    ASSERT_GT(premier, 0);
    char c = 0;
    ASSERT_EQ(read(versSecond[0], &c, 1), 1);
    ASSERT_EQ(c, 'o');
    QString erreur;
    const bool compacte = Maintenance::compacteBase(glb().GlbBase, &erreur);
    EXPECT_TRUE(compacte) << erreur.toStdString();
    c = 'g';
    ASSERT_EQ(write(versPremier[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(premier, &status, 0), premier);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int fd : {versSecond[0], versSecond[1], versPremier[0], versPremier[1]})
        close(fd);

    Database::closeAll();
    EXPECT_EQ(db()->integrity(), "ok");
    Recordset rs(*db(), Query("SELECT Residence FROM Hotel ORDER BY Residence"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.fieldText("Residence"), "Hotel 3");
    rs.moveNext();
    EXPECT_EQ(rs.fieldText("Residence"), "Vente apres");
}

TEST_F(MaintenanceTest, StructurePrint)
{
    auto d = db();
    ASSERT_TRUE(d->exec("CREATE TABLE MSysObjects (Id INTEGER)"));
    ASSERT_TRUE(d->exec("CREATE TABLE msysnotes (Texte TEXT)"));
    // The count names every table, the engine's own bookkeeping too; the print leaves those out.
    QList<Catalogue::Table> tables;
    ASSERT_TRUE(Catalogue::tables(*d, &tables));
    QStringList duMoteur;
    for (const Catalogue::Table& table : tables)
        if (table.duMoteur)
            duMoteur << table.nom;
    dlg().expectMsgBox(vbOK, TexteNumero(598) + " " + QString::number(tables.size()));
    Maintenance::basemnu_Click(menu());
    ASSERT_EQ(printed().documents().size(), 1);
    QStringList t;
    for (const PrintedPage& p : printed().last().pages)
        t << p.textList();
    // The real file, not the settings' Windows name.
    EXPECT_EQ(t.at(0), local(glb().GlbBase));
    EXPECT_TRUE(QFileInfo(t.at(0)).isFile()) << t.at(0).toStdString();
    EXPECT_FALSE(t.contains("MSysObjects"));
    EXPECT_TRUE(t.contains("msysnotes"));
    for (const QString& nom : duMoteur)
        EXPECT_FALSE(t.contains(nom)) << nom.toStdString();
    EXPECT_TRUE(t.contains("---Residence Type :  10 Size :  25 Attributs :  34")) << t.mid(0, 40).join('|').toStdString();
    EXPECT_TRUE(printed().last().ended);
    EXPECT_EQ(printed().last().pages.at(0).texts.at(0).font.size, 5);
    EXPECT_EQ(menu().Panel3D2->text(), TexteNumero(597));
}

TEST_F(MaintenanceTest, CopiesOverTheTestSetAndTheClientSearchBase)
{
    ASSERT_TRUE(db()->exec("INSERT INTO Hotel (Residence) VALUES ('Reelle')"));
    const QString progIni = glb().GlbEmplacementProgramme + "\\Test.ini";
    const QString cible = IniFile::readProfileString(progIni, "BASEDONNEE", "Base");
    ASSERT_FALSE(cible.isEmpty());
    QDir().mkpath(QFileInfo(local(cible)).absolutePath());
    const QString source = IniFile::readProfileString(glb().GlbEmplacementProgramme + "\\Zariri.ini", "BASEDONNEE", "Base");
    const QString ciblePret = IniFile::readProfileString(progIni, "BASEDONNEE", "BasePret");
    const QString sourcePret =
        IniFile::readProfileString(glb().GlbEmplacementProgramme + "\\Zariri.ini", "BASEDONNEE", "BasePret");
    QFile::remove(local(ciblePret));

    // The report names the files where they really are on this machine.
    const QString ligneBase = "Copie de " + WinPath::shown(source) + " vers " + WinPath::shown(cible);
    dlg().expectMsgBox(vbOK, "Détail de la copie :\r\r" + ligneBase + " : faite\rCopie de " + WinPath::shown(sourcePret) +
                                 " vers " + WinPath::shown(ciblePret) + " : faite");
    Maintenance::Command1_Click(menu());
    EXPECT_EQ(dlg().prompts().last().flags, vbOKOnly);
    {
        auto t = Database::open(cible);
        ASSERT_TRUE(t);
        Recordset rs(*t, Query("SELECT * FROM Hotel WHERE Residence = 'Reelle'"));
        EXPECT_EQ(rs.recordCount(), 1);
    }
    EXPECT_TRUE(QFileInfo::exists(local(ciblePret)));

    // A copy that fails is reported as failed, once it has been tried.
    ASSERT_TRUE(IniFile::writeProfileString(progIni, "BASEDONNEE", "BasePret", "c:\\absent\\pret.mdb"));
    dlg().expectMsgBox(vbOK, ligneBase + " : faite\r" + TexteNumero(711).arg(WinPath::shown(sourcePret), "").chopped(1));
    Maintenance::Command1_Click(menu());
    EXPECT_EQ(dlg().prompts().last().flags, vbOKOnly + vbExclamation);
    EXPECT_FALSE(dlg().prompts().last().prompt.contains("Copie de " + WinPath::shown(sourcePret)));

    glb().GlbBaseClientRecherche = "c:\\Velmora\\Data\\Recherche.mdb";
    dlg().expectMsgBox(vbOK, "Copie de la base client vers : " + local(glb().GlbBaseClientRecherche));
    Maintenance::UpClientRech_Click(menu());
    auto r = Database::open(glb().GlbBaseClientRecherche);
    ASSERT_TRUE(r);
    EXPECT_EQ(Recordset(*r, Query("SELECT * FROM Hotel WHERE Residence = 'Reelle'")).recordCount(), 1);
}

}  // namespace
