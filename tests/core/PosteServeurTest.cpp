// Further machines of a shop whose databases are on a server: each joins with a till number of
// its own, the shop's settings and pick lists are the same on every machine, a machine's own
// settings (its till, its printers, its language) stay its own.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ServeurPropre.h"
#include "core/DataRoot.h"
#include "core/ElementsListe.h"
#include "core/FichierPartage.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/MotDePasse.h"
#include "core/ReglagesMagasin.h"
#include "core/Settings.h"
#include "data/Database.h"
#include "data/MagasinServeur.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/LegacyText.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SysInfo.h"
#include "platform/WinPath.h"

namespace {

class PosteServeur : public ServeurPropre {
protected:
    // A shop of its own for each test.
    static void SetUpTestSuite() { demarre({"boutique", "partage", "deplace", "vide", "relance"}); }
    void SetUp() override
    {
        ServeurPropre::SetUp();
        if (IsSkipped())
            return;
        auto d = std::make_unique<ScriptedDialogs>();
        dlg = d.get();
        setDialogs(std::move(d));
    }
    void TearDown() override
    {
        SysInfo::setNomPosteForTest(QString());
        ServeurPropre::TearDown();
    }
    static QString zariri() { return glb().GlbEmplacementProgramme + QStringLiteral("\\Zariri.INI"); }
    int rejoint(const QString& racine, int caisse, QString* sortie, QString* erreurs, const QString& poste,
                const QString& base = "boutique")
    {
        SysInfo::setNomPosteForTest(poste);
        sortie->clear();
        erreurs->clear();
        return DataRoot::rejointEnLigneDeCommande(racine, serveur->connection(base), caisse, sortie, erreurs);
    }
    ScriptedDialogs* dlg = nullptr;
};

// The shop on its server, a first machine laid out by --init --server; then further machines.
TEST_F(PosteServeur, JoiningGivesTheNextFreeTillAndRefusesATakenOne)
{
    QTemporaryDir premier, deux, trois, quatre;
    QString sortie, erreurs;
    // A server holding no shop yet is refused before anything is made.
    EXPECT_EQ(DataRoot::rejointEnLigneDeCommande(deux.path() + "/r", serveur->connection("vide"), 0, &sortie, &erreurs), 1);
    EXPECT_TRUE(erreurs.contains("aucun magasin")) << erreurs.toStdString();
    EXPECT_FALSE(DataRoot::isLaidOut(deux.path() + "/r"));

    SysInfo::setNomPosteForTest("caisse-1");
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(premier.path(), true, serveur->connection("boutique"), &sortie, &erreurs), 0)
        << erreurs.toStdString();

    ASSERT_EQ(rejoint(deux.path(), 0, &sortie, &erreurs, "caisse-2"), 0) << erreurs.toStdString();
    EXPECT_TRUE(sortie.contains("caisse numéro 2")) << sortie.toStdString();
    // A number another machine has is refused, naming that machine, and lays out nothing.
    EXPECT_EQ(rejoint(trois.path(), 2, &sortie, &erreurs, "caisse-3"), 1);
    EXPECT_TRUE(erreurs.contains("caisse numéro 2") && erreurs.contains("caisse-2")) << erreurs.toStdString();
    EXPECT_FALSE(DataRoot::isLaidOut(trois.path()));
    ASSERT_EQ(rejoint(trois.path(), 5, &sortie, &erreurs, "caisse-5"), 0) << erreurs.toStdString();
    ASSERT_EQ(rejoint(quatre.path(), 0, &sortie, &erreurs, "caisse-3"), 0) << erreurs.toStdString();
    EXPECT_TRUE(sortie.contains("caisse numéro 3")) << sortie.toStdString();
    // A root laid out before is never laid out again over its own settings.
    EXPECT_EQ(rejoint(deux.path(), 0, &sortie, &erreurs, "caisse-2"), 1);
    EXPECT_TRUE(erreurs.contains("déjà préparé")) << erreurs.toStdString();
    // A password in the connection string is refused, and not repeated.
    {
        QTemporaryDir neuf;
        erreurs.clear();
        EXPECT_EQ(DataRoot::rejointEnLigneDeCommande(neuf.path() + "/r", "postgresql://velmora:secret@localhost/boutique", 0,
                                                     &sortie, &erreurs),
                  1);
        EXPECT_FALSE(erreurs.isEmpty());
        EXPECT_FALSE(erreurs.contains("secret")) << erreurs.toStdString();
        EXPECT_FALSE(DataRoot::isLaidOut(neuf.path() + "/r"));
    }

    // Each machine's settings hold its own till, name the shop's server and open the shop's
    // databases there, demo included.
    for (const auto& [racine, caisse] : {std::pair{premier.path(), 1}, {deux.path(), 2}, {trois.path(), 5}, {quatre.path(), 3}}) {
        lit(racine);
        EXPECT_EQ(glb().GlbNumCaisse.trimmed().toInt(), caisse) << racine.toStdString();
        EXPECT_EQ(Database::server(), serveur->connection("boutique"));
        EXPECT_TRUE(Database::open(glb().GlbBase)) << racine.toStdString();
        EXPECT_EQ(IniFile::readProfileString(glb().GlbEmplacementProgramme + "\\TEST.INI", "CAISSE", "NumCaisse").toInt(),
                  caisse);
    }
    // The demo's pick lists came with the shop.
    lit(deux.path());
    EXPECT_TRUE(LegacyText::readLines(WinPath::toLocal(glb().GlbEmplacementProgramme + "\\pays.dat")).contains("SUISSE"));

    // A joining killed half way (its till 7 taken, its settings laid out, the end not reached)
    // is finished by running the command again: with its number, which no other machine got.
    QTemporaryDir coupe;
    {
        SysInfo::setNomPosteForTest("caisse-7");
        Database::setServer(serveur->connection("boutique"));
        DataError pourquoi;
        auto store = MagasinServeur::ouvre(false, &pourquoi);
        ASSERT_TRUE(store);
        bool prise = true;
        ASSERT_EQ(MagasinServeur::prendCaisse(*store, 7, "caisse-7", &prise, &pourquoi), 7);
        store.reset();
        ASSERT_TRUE(DataRoot::init(coupe.path(), false, serveur->connection("boutique")).ok);
        QFile marque(coupe.path() + "/jonction.en-cours");
        ASSERT_TRUE(marque.open(QIODevice::WriteOnly) && marque.write("7") == 1);
    }
    ASSERT_EQ(rejoint(coupe.path(), 0, &sortie, &erreurs, "caisse-7"), 0) << erreurs.toStdString();
    EXPECT_TRUE(sortie.contains("caisse numéro 7")) << sortie.toStdString();
    EXPECT_FALSE(QFileInfo::exists(coupe.path() + "/jonction.en-cours"));
    lit(coupe.path());
    EXPECT_EQ(glb().GlbNumCaisse.trimmed(), "7");
    EXPECT_EQ(rejoint(coupe.path(), 0, &sortie, &erreurs, "caisse-7"), 1);
}

// What one machine changes of the shop's settings and lists, the other reads; what it changes of
// its own settings, the other does not. A shop key changed on both sides is refused.
TEST_F(PosteServeur, TheShopsSettingsAreSharedAMachinesAreItsOwn)
{
    QTemporaryDir premier, second;
    QString sortie, erreurs;
    SysInfo::setNomPosteForTest("caisse-1");
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(premier.path(), false, serveur->connection("partage"), &sortie, &erreurs), 0)
        << erreurs.toStdString();
    ASSERT_EQ(rejoint(second.path(), 0, &sortie, &erreurs, "caisse-2", "partage"), 0) << erreurs.toStdString();

    // The second machine loads its configuration window's keys before the first saves.
    lit(second.path());
    const QString ini2 = zariri();
    FichierPartage::Reglages charges2;
    charges2.charge({{ini2, {{"CONFIGURATION", "NomPlace", IniFile::readProfileString(ini2, "CONFIGURATION", "NomPlace")}}}});
    const QString imprimante2 = glb().GlbImprimanteLoc;

    lit(premier.path());
    const QString ini1 = zariri();
    const QString libelles = "c:\\userdat\\magasin\\zaririon\\impFrn.txt";
    // One save of the print configuration's kind: the settings file and a label file together.
    const QList<IniFile::FileEntries> avant = {
        {ini1,
         {{"CONFIGURATION", "NomPlace", IniFile::readProfileString(ini1, "CONFIGURATION", "NomPlace")},
          {"CAISSE", "NumCaisse", "1"},
          {"CONFIGURATION", "ImprimanteLoc", glb().GlbImprimanteLoc},
          {"IMPRESSIONFICHE", "NomMaj", IniFile::readProfileString(ini1, "IMPRESSIONFICHE", "NomMaj")}}},
        {libelles, {{"IMPRESSION", "FichedeLoc", IniFile::readProfileString(libelles, "IMPRESSION", "FichedeLoc")}}}};
    FichierPartage::Reglages reglages;
    reglages.charge(avant);
    ASSERT_TRUE(reglages.enregistre({{ini1,
                                      {{"CONFIGURATION", "NomPlace", "Sports du Col"},
                                       {"CAISSE", "NumCaisse", "9"},
                                       {"CONFIGURATION", "ImprimanteLoc", "Laser du fond"},
                                       {"IMPRESSIONFICHE", "NomMaj", "0"}}},
                                     {libelles, {{"IMPRESSION", "FichedeLoc", "Contrat de location"}}}}));
    // The manager sets the passwords anew on the first machine.
    ASSERT_EQ(MotDePasse::definitDeuxFois("Col", "Col", "Pic", "Pic"), QString());
    // The first machine's pick list gains a country.
    const QString pays1 = glb().GlbEmplacementProgramme + "\\pays.dat";
    const QStringList pays = ElementsListe(LegacyText::decode([&] {
        QFile f(WinPath::toLocal(pays1));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }()));
    ASSERT_TRUE(FichierPartage::EnregistreListe(pays1, pays, pays + QStringList{"ISLANDE"},
                                                [](const QString& t) { return ElementsListe(t); }));

    lit(second.path());
    EXPECT_EQ(glb().GlbNomPlace.trimmed(), "Sports du Col");
    EXPECT_EQ(glb().GlbNomMaj, 0);
    EXPECT_EQ(glb().GlbNumCaisse.trimmed(), "2");
    EXPECT_EQ(glb().GlbImprimanteLoc, imprimante2);
    EXPECT_TRUE(LegacyText::readLines(WinPath::toLocal(glb().GlbEmplacementProgramme + "\\pays.dat")).contains("ISLANDE"));
    EXPECT_EQ(LitCleIni(libelles, "IMPRESSION", "FichedeLoc"), "Contrat de location");
    EXPECT_TRUE(MotDePasse::correspond("COL", MotDePasse::lit(MotDePasse::CleGerant)));

    // The second machine's window loaded the name before the first changed it: its own change
    // of the name is refused, with the offer to show what the shop has now.
    dlg->expectMsgBox(vbNo, "modifié sur un autre poste");
    EXPECT_FALSE(charges2.enregistre({{ini2, {{"CONFIGURATION", "NomPlace", "Chez Paul"}}}}));
    lit(premier.path());
    EXPECT_EQ(glb().GlbNomPlace.trimmed(), "Sports du Col");
    EXPECT_EQ(glb().GlbNumCaisse.trimmed(), "9");
    EXPECT_EQ(glb().GlbImprimanteLoc, "Laser du fond");
}

// A shop whose settings were pointed at its server by another road than --init --server (its
// databases moved there): its first reading of its settings puts the shop's keys, lists and till
// on the server, and a machine joins it after.
TEST_F(PosteServeur, AShopPointedAtItsServerIsJoinedAfterItsFirstStart)
{
    QTemporaryDir premier, second;
    QString sortie, erreurs;
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(premier.path(), true, &sortie, &erreurs), 0) << erreurs.toStdString();
    lit(premier.path());
    for (const char* f : {"\\Zariri.INI", "\\TEST.INI"})
        ASSERT_TRUE(IniFile::writeProfileString(glb().GlbEmplacementProgramme + f, "BASEDONNEE", "Serveur",
                                                serveur->connection("deplace")));
    EXPECT_EQ(rejoint(second.path(), 0, &sortie, &erreurs, "caisse-2", "deplace"), 1);
    EXPECT_TRUE(erreurs.contains("aucun magasin")) << erreurs.toStdString();

    SysInfo::setNomPosteForTest("caisse-1");
    lit(premier.path());
    ASSERT_EQ(rejoint(second.path(), 0, &sortie, &erreurs, "caisse-2", "deplace"), 0) << erreurs.toStdString();
    EXPECT_TRUE(sortie.contains("caisse numéro 2")) << sortie.toStdString();
    lit(second.path());
    EXPECT_TRUE(LegacyText::readLines(WinPath::toLocal(glb().GlbEmplacementProgramme + "\\pays.dat")).contains("SUISSE"));
}

// A root laid out with --init --server on the server of a shop that has a machine already is a
// further machine: it takes the lowest free till number, says so, and keeps it when laid out
// again; a machine joining after it gets the next one.
TEST_F(PosteServeur, ARootLaidOutAnewOnAShopsServerTakesAFreeTill)
{
    QTemporaryDir premier, second, troisieme;
    QString sortie, erreurs;
    const QString connexion = serveur->connection("relance");
    SysInfo::setNomPosteForTest("caisse-1");
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(premier.path(), false, connexion, &sortie, &erreurs), 0) << erreurs.toStdString();
    SysInfo::setNomPosteForTest("caisse-2");
    for (int fois = 0; fois < 2; ++fois) {
        sortie.clear();
        ASSERT_EQ(DataRoot::initEnLigneDeCommande(second.path(), false, connexion, &sortie, &erreurs), 0) << erreurs.toStdString();
        EXPECT_EQ(sortie.contains(QString::fromUtf8("déjà celle d'un autre poste du magasin (caisse-1) : ce poste prend la caisse numéro 2")),
                  fois == 0)
            << sortie.toStdString();
    }
    ASSERT_EQ(rejoint(troisieme.path(), 0, &sortie, &erreurs, "caisse-3", "relance"), 0) << erreurs.toStdString();
    for (const auto& [racine, caisse] : {std::pair{premier.path(), 1}, {second.path(), 2}, {troisieme.path(), 3}}) {
        lit(racine);
        EXPECT_EQ(glb().GlbNumCaisse.trimmed().toInt(), caisse) << racine.toStdString();
        EXPECT_EQ(IniFile::readProfileString(glb().GlbEmplacementProgramme + "\\TEST.INI", "CAISSE", "NumCaisse").toInt(),
                  caisse);
    }
    DataError pourquoi;
    auto store = MagasinServeur::ouvre(false, &pourquoi);
    ASSERT_TRUE(store);
    QList<MagasinServeur::Poste> postes;
    ASSERT_TRUE(MagasinServeur::postes(*store, &postes, &pourquoi));
    QStringList vus;
    for (const MagasinServeur::Poste& p : std::as_const(postes))
        vus << QStringLiteral("%1 %2").arg(p.caisse).arg(p.nom);
    EXPECT_EQ(vus.join(", "), "1 caisse-1, 2 caisse-2, 3 caisse-3");
}

// Which keys are the machine's: the rest of the main settings, and every key of the label, stock
// and invoicing files, are the shop's; a file that is not the shop's is the machine's whole.
TEST(ReglagesMagasin, AMachinesKeysAndTheShops)
{
    resetGlobals();
    glb().GlbEmplacementProgramme = "c:\\Velmora";
    struct Cas {
        const char* fichier;
        const char* section;
        const char* cle;
        bool poste;
    };
    for (const Cas& c : {Cas{"Zariri.INI", "CAISSE", "NumCaisse", true}, Cas{"TEST.INI", "caisse", "numstock", true},
                         Cas{"Zariri.INI", "CONFIGURATION", "ImprimanteCaisse", true},
                         Cas{"Zariri.INI", "PREFERENCES", "Langue", true}, Cas{"Zariri.INI", "BASEDONNEE", "Serveur", true},
                         Cas{"Zariri.INI", "UPDATE", "UpdateExe", true}, Cas{"Zariri.INI", "SERVICEPASS", "EchecsSuite", true},
                         Cas{"Zariri.INI", "CONFIGURATION", "NomPlace", false},
                         Cas{"Zariri.INI", "SERVICEPASS", "MotPasseGerant", false},
                         Cas{"Zariri.INI", "BASEDONNEE", "Base", false}, Cas{"Zariri.INI", "CAISSE", "TicketAuto", false},
                         Cas{"impFrn.txt", "IMPRESSION", "FichedeLoc", false},
                         Cas{"francais.txt", "CODELANGUE", "MsgQuesImpFich", false},
                         Cas{"Facture.ini", "CONFIGURATION", "BaseDonneeFacture", false},
                         Cas{"Rezedif.ini", "CONFIGURATION", "EmplacementProgramme", true}})
        EXPECT_EQ(ReglagesMagasin::cleDuPoste(c.fichier, c.section, c.cle), c.poste)
            << c.fichier << " " << c.section << " " << c.cle;
    resetGlobals();
}

}  // namespace
