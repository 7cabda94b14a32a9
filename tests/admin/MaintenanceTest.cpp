#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Fixture.h"
#include "MoteurEssai.h"
#include "PrivatePostgres.h"
#include "admin/Maintenance.h"
#include "admin/SelectArchive.h"
#include "data/Catalogue.h"
#include "data/PgConnection.h"
#include "data/Recordset.h"
#include "data/SeasonArchives.h"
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

// Each pair is an archive setting and the folder dossierArchive must give for it. A path that
// already holds zaririion's archive folder keeps its prefix, with the last two parts written as
// Zaririon\Archive. D:\Zaririon\Data\... and E:\Zaririons give their drive's Zaririon\Archive. An
// empty or unrelated setting gives the relative Zaririon\Archive.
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
    // The setting is streamed on failure so the failing case is named.
    for (const auto& c : cas)
        EXPECT_EQ(SelectArchive::dossierArchive(c[0]), c[1]) << c[0];
}

TEST_F(SelectArchiveTest, ListsChoosesAndKeepsTheSettingsFile)
{
    // dossierArchive maps this setting to c:\shop\Zaririon\Archive; the next line builds that
    // folder's local form under root().
    setSetting("BASEDONNEE", "BaseArchive", "c:\\shop\\zaririon\\archive\\2016.mdb");
    const QString dossier = root() + "/c/shop/Zaririon/Archive";
    QDir().mkpath(dossier);
    // The season databases (on the server schemas of the shop's database), beside other files.
    for (const char* f : {"2015.mdb", "2016.MDB"})
        ASSERT_TRUE(Database::create(QStringLiteral("c:\\shop\\Zaririon\\Archive\\") + QLatin1String(f)));
    // A plain file and a folder named like an archive sit beside the two seasons, so the list can
    // be checked to hold only season files.
    QFile(dossier + "/notes.txt").open(QIODevice::WriteOnly);
    QDir().mkpath(dossier + "/old.mdb");  // a folder is no archive
    // The archive setting and the settings file's bytes are kept before any window opens, for the
    // checks after each opening.
    const QString avant = glb().GlbBaseArchive;
    const QByteArray ini = [] {
        QFile f(WinPath::toLocal(glb().GlbCheminIni));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    QStringList items;
    // First opening: record the list, check that the label shows the current archive's file name,
    // then leave through Command1 with nothing chosen.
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
    // Leaving without a choice keeps the archive setting as it was.
    EXPECT_EQ(glb().GlbBaseArchive, avant);

    // The row current at Unload is the one taken. Selecting 1 then 0 ends with 2015.mdb, and the
    // label follows each selection.
    queueModalScript<SelectArchive>([&](SelectArchive& w) {
        w.List1->setCurrentRow(1);
        EXPECT_EQ(w.Label1->text(), items.at(1));
        w.List1->setCurrentRow(0);  // the last selection holds
        EXPECT_EQ(w.Label1->text(), items.at(0));
        w.Unload();
    });
    ASSERT_TRUE(Openers::show("SelectArchive"));
    // The chosen name is joined to the folder in its Windows form, not to the local path.
    EXPECT_EQ(glb().GlbBaseArchive, "c:\\shop\\Zaririon\\Archive\\2015.mdb");

    // Third opening: the label shows the new choice and the list still has the same two files.
    queueModalScript<SelectArchive>([&](SelectArchive& w) {
        EXPECT_EQ(w.Label1->text(), items.at(0));
        EXPECT_EQ(w.List1->count(), 2);
        w.Unload();
    });
    ASSERT_TRUE(Openers::show("SelectArchive"));
    // The choice changes glb() but not the settings file, whose bytes match those read before the
    // first opening.
    QFile f(WinPath::toLocal(glb().GlbCheminIni));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), ini);
}

// ---------------------------------------------------------------- maintenance

class MaintenanceTest : public ShopFixture {
protected:
    MENU1& menu() { return menu1(); }
    // Writes a key of the current settings file. The actions read it at each click, so the test
    // can change a setting between two clicks.
    void ini(const QString& section, const QString& key, const QString& value)
    {
        IniFile::writeProfileString(glb().GlbIniCourant, section, key, value);
    }
};

TEST_F(MaintenanceTest, BackupCommandLine)
{
    // The backup setting holds a program, an argument and a comma-separated extra. Only /tout
    // reaches the arguments; the extra after the comma is dropped.
    ini("BASEDONNEE", "Sauvegarde", "c:\\outils\\backup.exe /tout,extra");
    // An UpdateExe is set here, yet the backup click still makes a single request, the backup
    // program's.
    ini("UPDATE", "UpdateExe", "ab");
    ini("UPDATE", "UpdateFile", "c:\\maj\\liste.txt");
    Process::setTestStandIn([](const Process::Request& r) { return !r.program.isEmpty(); });
    Maintenance::Sauvemnu_Click(menu());
    ASSERT_EQ(Process::requests().size(), 1);
    EXPECT_EQ(Process::requests().at(0).program, "c:\\outils\\backup.exe");
    EXPECT_EQ(Process::requests().at(0).args, QStringList({"/tout"}));

    // Command3d4 starts the update program with the UpdateFile path as its only argument.
    ini("UPDATE", "UpdateExe", "c:\\maj\\maj.exe");
    Maintenance::Command3d4_Click(menu());
    ASSERT_EQ(Process::requests().size(), 2);
    EXPECT_EQ(Process::requests().at(1).program, "c:\\maj\\maj.exe");
    EXPECT_EQ(Process::requests().at(1).args, QStringList({"c:\\maj\\liste.txt"}));

    // With no backup program set, the click raises a message naming the key's expected form
    // instead of starting anything.
    ini("UPDATE", "UpdateExe", "");
    ini("BASEDONNEE", "Sauvegarde", "");
    dlg().expectMsgBox(vbOK, "Sauvegarde=<Programme de sauvegarde>");
    Maintenance::Sauvemnu_Click(menu());
}

TEST_F(MaintenanceTest, CompactionKeepsTheRowsAndTheFile)
{
    auto d = db();
    // 300 rows added and all but Hotel 7 deleted leave free space for the compaction to reclaim,
    // and one row that must survive it.
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(d->exec("INSERT INTO Hotel (Residence) VALUES (?)", {QString("Hotel %1").arg(i)}));
    ASSERT_TRUE(d->exec("DELETE FROM Hotel WHERE Residence <> 'Hotel 7'"));
    const QString base = local(glb().GlbBase);
    // Inode of the database file, 0 when stat fails. An unchanged inode means the file was
    // compacted in place, not replaced by another file.
    auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(base).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const ino_t avant = inode();
    Maintenance::MnuOptimise_Click(menu());
    // Text 626 in the status panel reports a finished compaction, and the mouse pointer is set
    // back to 0.
    EXPECT_EQ(menu().Panel3D2->text(), TexteNumero(626));
    EXPECT_EQ(menu().MousePointer(), 0);
    if (MoteurEssai::serveur()) {
        // Told done because the server's VACUUM went over the schema's tables.
        Recordset v(*db(), Query("SELECT last_vacuum IS NOT NULL AS fait FROM pg_stat_user_tables "
                                 "WHERE schemaname = ? AND relname = 'hotel'",
                                 {db()->schema()}));
        // Exactly one statistics row for the schema's table, named in lower case as the server
        // stores unquoted names, with last_vacuum set.
        ASSERT_EQ(v.recordCount(), 1);
        EXPECT_TRUE(v.field("fait").toBool());
    } else {
        EXPECT_EQ(inode(), avant);  // the same file, not a copy renamed over it
        EXPECT_FALSE(QFileInfo::exists(base + ".compact"));
    }
    // The kept row is still there afterwards, and the integrity check reports ok.
    Recordset rs(*db(), Query("SELECT Residence FROM Hotel"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldText("Residence"), "Hotel 7");
    EXPECT_EQ(db()->integrity(), "ok");

    // A main database that is not there: nothing made, the failure told.
    glb().GlbBase = "c:\\Velmora\\Data\\Absente.mdb";
    dlg().expectMsgBox(vbOK, "pas été optimisée");
    Maintenance::MnuOptimise_Click(menu());
    // The pointer is reset on the failure path too.
    EXPECT_EQ(menu().MousePointer(), 0);
    EXPECT_FALSE(QFileInfo::exists(local(glb().GlbBase)));
}

// Two workstations on one data root: the first has the main database open and has read
// from it, the second compacts it, then the first records a sale. The sale is in the file.
TEST_F(MaintenanceTest, CompactionUnderAnotherWorkstationLosesNothing)
{
    // 200 rows added and all but Hotel 3 deleted give the compaction space to reclaim. The parent
    // then drops its connections, so during the compaction only the child's connection has the
    // base open.
    auto d = db();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(d->exec("INSERT INTO Hotel (Residence) VALUES (?)", {QString("Hotel %1").arg(i)}));
    ASSERT_TRUE(d->exec("DELETE FROM Hotel WHERE Residence <> 'Hotel 3'"));
    d.reset();
    Database::closeAll();

    // versSecond carries the child's read result to the parent; versPremier tells the child that
    // the compaction is over.
    int versSecond[2], versPremier[2];
    ASSERT_EQ(pipe(versSecond), 0);
    ASSERT_EQ(pipe(versPremier), 0);
    // Because every connection was closed before fork, the child inherits none and opens its own.
    const pid_t premier = fork();
    if (premier == 0) {
        // The first workstation, in its own process with its own connection.
        char c = 0;
        auto base = Database::open(glb().GlbBase);
        const bool lu = base && Recordset(*base, Query("SELECT * FROM Hotel")).recordCount() == 1;
        // 'o' tells the parent that the child opened the base and saw exactly one row; 'x' makes
        // the parent's check fail.
        c = lu ? 'o' : 'x';
        // A failed pipe read or write ends the child with status 3, which the parent's exit-status
        // check reports.
        if (write(versSecond[1], &c, 1) != 1 || read(versPremier[0], &c, 1) != 1)
            _exit(3);
        Transaction t(*base);
        // WHERE 0 = 1 opens an empty recordset on Hotel, used only to add the sale through the
        // connection opened before the compaction.
        Recordset rs(*base, Query("SELECT * FROM Hotel WHERE 0 = 1"));
        const bool ok = rs.addNew() && rs.setField("Residence", "Vente apres") && rs.update() && t.commit();
        // _exit ends the child without running atexit handlers or static destructors inherited
        // from the test program. Status 0 only if addNew, setField, update and commit all
        // succeeded.
        _exit(ok ? 0 : 1);
    }
    ASSERT_GT(premier, 0);
    char c = 0;
    // The parent compacts only after the child has read, so the compaction runs while another
    // connection holds the file open.
    ASSERT_EQ(read(versSecond[0], &c, 1), 1);
    ASSERT_EQ(c, 'o');
    QString erreur;
    const bool compacte = Maintenance::compacteBase(glb().GlbBase, &erreur);
    EXPECT_TRUE(compacte) << erreur.toStdString();
    // 'g' releases the child to record its sale after the compaction.
    c = 'g';
    ASSERT_EQ(write(versPremier[1], &c, 1), 1);
    int status = 0;
    // The child must have exited normally with 0, meaning its write after the compaction was
    // committed.
    ASSERT_EQ(waitpid(premier, &status, 0), premier);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int fd : {versSecond[0], versSecond[1], versPremier[0], versPremier[1]})
        close(fd);

    // Fresh connections must see both Hotel 3 and the child's sale, ordered by name, in a file
    // that passes the integrity check.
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
    // The print is expected to leave out MSysObjects but keep msysnotes.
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
    // Exactly one document is printed. Its pages' texts are gathered in order, the first one being
    // where the database is.
    ASSERT_EQ(printed().documents().size(), 1);
    QStringList t;
    for (const PrintedPage& p : printed().last().pages)
        t << p.textList();
    // The real file, not the settings' Windows name; on the server, the server and the schema.
    if (MoteurEssai::serveur()) {
        EXPECT_EQ(t.at(0), Database::serverShown() + "/" + d->schema());
    } else {
        EXPECT_EQ(t.at(0), local(glb().GlbBase));
        EXPECT_TRUE(QFileInfo(t.at(0)).isFile()) << t.at(0).toStdString();
    }
    EXPECT_FALSE(t.contains("MSysObjects"));
    EXPECT_TRUE(t.contains("msysnotes"));
    for (const QString& nom : duMoteur)
        EXPECT_FALSE(t.contains(nom)) << nom.toStdString();
    // A field's line gives name, type, size and attributes with this fixed spacing; on failure the
    // first 40 texts are shown.
    EXPECT_TRUE(t.contains("---Residence Type :  10 Size :  25 Attributs :  34")) << t.mid(0, 40).join('|').toStdString();
    // The document is ended, its first text uses a 5-point font, and the status panel shows text
    // 597.
    EXPECT_TRUE(printed().last().ended);
    EXPECT_EQ(printed().last().pages.at(0).texts.at(0).font.size, 5);
    EXPECT_EQ(menu().Panel3D2->text(), TexteNumero(597));
}

TEST_F(MaintenanceTest, CopiesOverTheTestSetAndTheClientSearchBase)
{
    // A row only in the live base lets the copy be recognised in the target.
    ASSERT_TRUE(db()->exec("INSERT INTO Hotel (Residence) VALUES ('Reelle')"));
    // Targets come from Test.ini and sources from Zariri.ini, both in the program folder, each
    // with a Base and a BasePret key. The old BasePret target is removed, so finding it afterwards
    // shows the copy made it.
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
    // The report gives one line per copy, lines separated by \r, each ending with ": faite".
    dlg().expectMsgBox(vbOK, "Détail de la copie :\r\r" + ligneBase + " : faite\rCopie de " + WinPath::shown(sourcePret) +
                                 " vers " + WinPath::shown(ciblePret) + " : faite");
    Maintenance::Command1_Click(menu());
    // When every copy is done, the report box uses plain vbOKOnly.
    EXPECT_EQ(dlg().prompts().last().flags, vbOKOnly);
    {
        auto t = Database::open(cible);
        ASSERT_TRUE(t);
        Recordset rs(*t, Query("SELECT * FROM Hotel WHERE Residence = 'Reelle'"));
        EXPECT_EQ(rs.recordCount(), 1);
    }
    // The BasePret copy is found by Database::stored at its local path.
    EXPECT_TRUE(Database::stored(local(ciblePret)));

    // A copy that fails is reported as failed, once it has been tried: a target whose folder
    // is missing (on the server, where no folder is needed, a source that is not there).
    const QString iniModifie = MoteurEssai::serveur() ? glb().GlbEmplacementProgramme + "\\Zariri.ini" : progIni;
    ASSERT_TRUE(IniFile::writeProfileString(iniModifie, "BASEDONNEE", "BasePret", "c:\\absent\\pret.mdb"));
    const QString sourcePret2 = MoteurEssai::serveur() ? QString("c:\\absent\\pret.mdb") : sourcePret;
    // The failure line is text 711 filled with the source and an empty reason, with its last
    // character dropped so that it matches the start of the reported line.
    dlg().expectMsgBox(vbOK, ligneBase + " : faite\r" + TexteNumero(711).arg(WinPath::shown(sourcePret2), "").chopped(1));
    Maintenance::Command1_Click(menu());
    // A failed copy adds vbExclamation to the flags, and that copy is not also reported with the
    // success wording.
    EXPECT_EQ(dlg().prompts().last().flags, vbOKOnly + vbExclamation);
    EXPECT_FALSE(dlg().prompts().last().prompt.contains("Copie de " + WinPath::shown(sourcePret2)));

    // The client search base is copied to GlbBaseClientRecherche, the message names its local
    // path, and the copy holds the live base's row.
    glb().GlbBaseClientRecherche = "c:\\Velmora\\Data\\Recherche.mdb";
    dlg().expectMsgBox(vbOK, "Copie de la base client vers : " + local(glb().GlbBaseClientRecherche));
    Maintenance::UpClientRech_Click(menu());
    auto r = Database::open(glb().GlbBaseClientRecherche);
    ASSERT_TRUE(r);
    EXPECT_EQ(Recordset(*r, Query("SELECT * FROM Hotel WHERE Residence = 'Reelle'")).recordCount(), 1);
}

// ---------------------------------------------------------------- on the server

class MaintenanceServeurTest : public MaintenanceTest {
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        // The server's own client and a stop of the server need the test program's own
        // cluster, not the one a whole run shares.
        if (MoteurEssai::serveur() && !MoteurEssai::cluster())
            GTEST_SKIP() << "the test program's own cluster (run it alone)";
    }
    // The test's database of the cluster, by its name.
    static QString base() { return Database::server().section("dbname=", 1).section(' ', 0, 0).remove('\''); }
    // The indexes of a schema as the server states them, without the schema's name.
    static QStringList indexes(const QString& schema)
    {
        // Runs psql on the test database and returns one line per index, ordered by index name, so
        // the lists of two schemas compare line by line.
        QString out;
        EXPECT_TRUE(MoteurEssai::cluster()->psql(
            base(), QString("SELECT replace(indexdef, '%1.', '') FROM pg_indexes WHERE schemaname = '%1' ORDER BY indexname")
                        .arg(schema),
            &out))
            << MoteurEssai::cluster()->reason().toStdString();
        return out.split('\n');
    }
    // Inserts a client named Suivant inside a transaction and returns the Cle the counter gave it,
    // or -1 if no row is read back.
    static qint64 prochainClient(Database& d)
    {
        Transaction t(d);
        EXPECT_TRUE(d.exec("INSERT INTO Client (Nom) VALUES ('Suivant')"));
        Recordset rs(d, Query("SELECT Cle FROM Client WHERE Nom = 'Suivant'"));
        return rs.eof() ? -1 : rs.field("Cle").toLongLong();
    }
};

// The copy of a schema over another: the rows in their order, the counters where the
// source's stand (a number given then deleted is not given again), the layout version and
// the indexes as the source's, the target's own rows gone.
TEST_F(MaintenanceServeurTest, ACopyIsTheSourceWholeWithItsCounters)
{
    SKIP_UNLESS_SERVER("a copy of a schema into another");
    auto d = db();
    for (const char* nom : {"Alpha", "Beta", "Gamma"})
        ASSERT_TRUE(d->exec("INSERT INTO Client (Nom) VALUES (?)", {QString(nom)}));
    // Gamma is deleted after taking its key, so the counter stands past the last kept row; three
    // inserts make dernier at least 3.
    ASSERT_TRUE(d->exec("DELETE FROM Client WHERE Nom = 'Gamma'"));
    const qint64 dernier = Catalogue::dernierCompteur(*d, "Client");
    ASSERT_GE(dernier, 3);
    const QString cible = "c:\\Velmora\\Test\\Copie.mdb";
    {
        // The target is made a full main schema with a row of its own, Ancienne, which the copy
        // must remove.
        auto c = Database::create(cible);
        ASSERT_TRUE(c);
        ASSERT_TRUE(Schema::create(*c, DbKind::Main));
        ASSERT_TRUE(c->exec("INSERT INTO Hotel (Residence) VALUES ('Ancienne')"));
    }
    QString erreur;
    ASSERT_TRUE(Maintenance::copieBase(glb().GlbBase, cible, &erreur)) << erreur.toStdString();
    auto c = Database::open(cible);
    ASSERT_TRUE(c);
    // The copy has the source's layout version and drops the target's row. It keeps Alpha and Beta
    // in rowid order, and its counter gives dernier + 1 next, never Gamma's number again.
    EXPECT_EQ(c->version(), d->version());
    EXPECT_EQ(Recordset(*c, Query("SELECT * FROM Hotel WHERE Residence = 'Ancienne'")).recordCount(), 0);
    QStringList noms;
    for (Recordset rs(*c, Query("SELECT Nom FROM Client ORDER BY rowid")); !rs.eof(); rs.moveNext())
        noms << rs.fieldText("Nom");
    EXPECT_EQ(noms, QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(Catalogue::dernierCompteur(*c, "Client"), dernier);
    EXPECT_EQ(prochainClient(*c), dernier + 1);
    EXPECT_EQ(indexes(c->schema()), indexes(d->schema()));
    // Tables are compared in catalogue order; for each field, the name, type, size, required flag
    // and default value must match.
    QList<Catalogue::Table> de, vers;
    ASSERT_TRUE(Catalogue::tables(*d, &de));
    ASSERT_TRUE(Catalogue::tables(*c, &vers));
    ASSERT_EQ(vers.size(), de.size());
    for (int i = 0; i < de.size(); ++i) {
        EXPECT_EQ(vers.at(i).nom, de.at(i).nom);
        const QList<FieldDef> a = d->fields(de.at(i).nom), b = c->fields(de.at(i).nom);
        ASSERT_EQ(a.size(), b.size()) << de.at(i).nom.toStdString();
        for (int j = 0; j < a.size(); ++j)
            EXPECT_TRUE(a.at(j).name == b.at(j).name && a.at(j).type == b.at(j).type && a.at(j).size == b.at(j).size &&
                        a.at(j).required == b.at(j).required && a.at(j).defaultValue == b.at(j).defaultValue)
                << de.at(i).nom.toStdString() << "." << a.at(j).name.toStdString();
    }
}

// Whole or not at all: a workstation that holds a table of the target keeps the copy from
// going in; the target stays as it was, and the failure is told.
TEST_F(MaintenanceServeurTest, ACopyThatCannotGoInLeavesTheTargetAsItWas)
{
    SKIP_UNLESS_SERVER("a copy of a schema into another");
    const QString cible = "c:\\Velmora\\Test\\Copie.mdb";
    {
        auto c = Database::create(cible);
        ASSERT_TRUE(c);
        ASSERT_TRUE(Schema::create(*c, DbKind::Main));
        ASSERT_TRUE(c->exec("INSERT INTO Hotel (Residence) VALUES ('Ancienne')"));
    }
    ASSERT_TRUE(db()->exec("INSERT INTO Hotel (Residence) VALUES ('Nouvelle')"));
    DataError pourquoi;
    // A second connection, opened outside the Database layer, plays the other workstation.
    auto autre = PgConnection::connect(Database::server(), &pourquoi);
    ASSERT_TRUE(autre) << pourquoi.text.toStdString();
    // serverSchema gives the schema that the target's file name maps to on the server.
    const QString schema = Database::serverSchema(local(cible));
    ASSERT_TRUE(autre->transaction());
    // ACCESS SHARE, held until the rollback, conflicts only with ACCESS EXCLUSIVE. A copy that
    // needs that lock on the target's hotel table cannot go in while it is held.
    ASSERT_TRUE(autre->exec(QString("LOCK TABLE \"%1\".hotel IN ACCESS SHARE MODE").arg(schema)));
    QString erreur;
    EXPECT_FALSE(Maintenance::copieBase(glb().GlbBase, cible, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    // Rolling back releases the lock before the target is reopened and checked.
    ASSERT_TRUE(autre->rollback());
    auto c = Database::open(cible);
    ASSERT_TRUE(c);
    QStringList residences;
    for (Recordset rs(*c, Query("SELECT Residence FROM Hotel")); !rs.eof(); rs.moveNext())
        residences << rs.fieldText("Residence");
    // The target still has only its own row and the current layout version.
    EXPECT_EQ(residences, QStringList({"Ancienne"}));
    EXPECT_EQ(c->version(), Schema::kVersion);
}

// The backup on the server first writes each database as a SQL file beside its setting's
// path; the file restores the schema with its rows and counters.
TEST_F(MaintenanceServeurTest, TheBackupWritesEachDatabaseAsAFileThatRestores)
{
    SKIP_UNLESS_SERVER("the databases as files for the backup program");
    auto d = db();
    // Names with a tab, a newline and a backslash check that the SQL file's escaping brings them
    // back unchanged.
    for (const char* nom : {"Tab\tulé", "Ligne\nsuivante", "Barre \\ oblique"})
        ASSERT_TRUE(d->exec("INSERT INTO Client (Nom) VALUES (?)", {QString(nom)}));
    // A row with a NULL Npa, then deleted, checks the NULL insert and moves the counter past the
    // last kept row.
    ASSERT_TRUE(d->exec("INSERT INTO Client (Nom, Npa) VALUES ('Vide', NULL)"));
    ASSERT_TRUE(d->exec("DELETE FROM Client WHERE Nom = 'Vide'"));
    const qint64 dernier = Catalogue::dernierCompteur(*d, "Client");
    // A season archive is the shop's as much as the live base: it is written out too.
    const QString saison = SeasonArchives::fichier(SeasonArchives::dossier(glb().GlbBaseArchive), 2024);
    SeasonArchives::Creation echec;
    ASSERT_TRUE(SeasonArchives::cree(saison, &echec)) << echec.detail.toStdString();
    {
        const std::shared_ptr<Database> archive = Database::open(saison);
        ASSERT_TRUE(archive);
        ASSERT_TRUE(archive->exec("INSERT INTO Zaririon (Cle, Nom) VALUES (7, 'Archivée 2024')")) << archive->reason().text.toStdString();
    }
    ini("BASEDONNEE", "Sauvegarde", "c:\\outils\\backup.exe");
    Process::setTestStandIn([](const Process::Request&) { return true; });
    Maintenance::Sauvemnu_Click(menu());
    ASSERT_EQ(Process::requests().size(), 1);
    // fichierSauvegarde gives the SQL file's path for a database setting. The main base, the
    // BasePret base and the season must each have one.
    const QString fichier = local(Maintenance::fichierSauvegarde(glb().GlbBase));
    ASSERT_TRUE(QFileInfo(fichier).isFile()) << fichier.toStdString();
    EXPECT_TRUE(QFileInfo::exists(local(Maintenance::fichierSauvegarde(glb().GlbBasePret))));
    QFile fichierSaison(local(Maintenance::fichierSauvegarde(saison)));
    ASSERT_TRUE(fichierSaison.open(QIODevice::ReadOnly)) << fichierSaison.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(fichierSaison.readAll()).contains("Archivée 2024"));

    // The main schema gone, then restored from its file by the server's own client.
    const QString schema = d->schema();
    const QStringList avant = indexes(schema);
    // Every connection is dropped first, so none holds the schema while DROP SCHEMA CASCADE runs.
    d.reset();
    Database::closeAll();
    PrivatePostgres* pp = MoteurEssai::cluster();
    ASSERT_TRUE(pp->psql(base(), QString("DROP SCHEMA \"%1\" CASCADE").arg(schema))) << pp->reason().toStdString();
    // psql's \i runs the written file, which must recreate the whole schema.
    ASSERT_TRUE(pp->psql(base(), "\\i " + fichier)) << pp->reason().toStdString();
    d = db();
    ASSERT_TRUE(d);
    // The restored schema has the current version and the same indexes. Its rows are in insertion
    // order with their special characters intact, and its counter gives dernier + 1 next.
    EXPECT_EQ(d->version(), Schema::kVersion);
    EXPECT_EQ(indexes(schema), avant);
    QStringList noms;
    for (Recordset rs(*d, Query("SELECT Nom FROM Client ORDER BY rowid")); !rs.eof(); rs.moveNext())
        noms << rs.fieldText("Nom");
    EXPECT_EQ(noms, QStringList({"Tab\tulé", "Ligne\nsuivante", "Barre \\ oblique"}));
    EXPECT_EQ(prochainClient(*d), dernier + 1);
}

// A server that does not answer is named by each maintenance step, which reports nothing
// done: no compaction told, no backup started, no structure printed.
TEST_F(MaintenanceServeurTest, AServerThatDoesNotAnswerIsNamedAndNothingIsToldDone)
{
    SKIP_UNLESS_SERVER("the server stopped");
    ini("BASEDONNEE", "Sauvegarde", "c:\\outils\\backup.exe");
    Process::setTestStandIn([](const Process::Request&) { return true; });
    db();
    Database::closeAll();
    PrivatePostgres* pp = MoteurEssai::cluster();
    ASSERT_TRUE(pp->stop());
    // Redemarre restarts the server however the test leaves, a failed ASSERT included, so later
    // tests find it running.
    struct Redemarre {
        PrivatePostgres* pp;
        ~Redemarre() { pp->start(); }
    } redemarre{pp};
    // The server is named as socket folder:port/database. Text 3870 is filled with that name and
    // an empty reason, and only the part before " : " is expected.
    const QString serveur = QString("%1:%2/%3").arg(pp->socketFolder()).arg(pp->port()).arg(base());
    const QString nePasRepond = TexteNumero(3870).arg(serveur, "");

    dlg().expectMsgBox(vbOK, nePasRepond.left(nePasRepond.indexOf(" : ")));
    Maintenance::MnuOptimise_Click(menu());
    // The panel must not show the done text 626.
    EXPECT_NE(menu().Panel3D2->text(), TexteNumero(626));
    EXPECT_EQ(menu().MousePointer(), 0);

    // Backup, structure print and copy each raise a message naming the server. No program is
    // started and nothing is printed.
    dlg().expectMsgBox(vbOK, serveur);
    Maintenance::Sauvemnu_Click(menu());
    EXPECT_TRUE(Process::requests().isEmpty());

    dlg().expectMsgBox(vbOK, serveur);
    Maintenance::basemnu_Click(menu());
    EXPECT_TRUE(printed().documents().isEmpty());
    EXPECT_EQ(menu().MousePointer(), 0);

    dlg().expectMsgBox(vbOK, serveur);
    Maintenance::Command1_Click(menu());
}

}  // namespace
