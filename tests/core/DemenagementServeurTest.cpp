// A shop that kept its databases as files moves them to a database server: every record of
// every file (the test copies and the season archives too) arrives with its amounts and
// counters, the settings then name the server, and a move stopped anywhere leaves the shop
// working on its files and can be made again.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

#include "ServeurPropre.h"
#include "admin/Archivage.h"
#include "core/DataRoot.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "data/Catalogue.h"
#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/Lecteur.h"
#include "data/Recordset.h"
#include "data/SeasonArchives.h"
#include "platform/IniFile.h"
#include "platform/LegacyText.h"
#include "platform/SysInfo.h"
#include "platform/WinPath.h"

namespace {

// The environment variable that makes the test program the moving process of a kill test.
const char* const kEnfant = "VELMORA_TEST_DEMENAGEMENT";
const QString kMarqueLigne = QStringLiteral("DEMENAGEMENT: ");

struct Lance {
    int statut = -1;
    QStringList lignes;
    QString erreurs;
};

Lance demenage(const QString& racine, const QString& connexion)
{
    Lance l;
    l.statut = DataRoot::demenageEnLigneDeCommande(racine, connexion, [&](const QString& s) { l.lignes << s; }, &l.erreurs);
    return l;
}

// Each database file of a root, as the live and test settings name them and the archive
// folders hold them, by its local path.
QStringList fichiers(const QString& racine)
{
    QStringList out;
    WinPath::setRoot(racine);
    for (bool test : {false, true}) {
        resetGlobals();
        Settings::readAll(test);
        Database::setServer(QString());
        for (const DataRoot::BaseReglee& b : DataRoot::basesReglees()) {
            const QString local = b.chemin.isEmpty() ? QString() : WinPath::toLocal(b.chemin);
            if (!local.isEmpty() && QFileInfo::exists(local) && !out.contains(QFileInfo(local).canonicalFilePath()))
                out << QFileInfo(local).canonicalFilePath();
        }
        for (const SeasonArchives::Fichier& f : SeasonArchives::presentes(SeasonArchives::dossier(glb().GlbBaseArchive)))
            if (!out.contains(QFileInfo(f.local).canonicalFilePath()))
                out << QFileInfo(f.local).canonicalFilePath();
    }
    resetGlobals();
    out.sort();
    return out;
}

// The bytes of every file, to tell whether anything of the shop changed.
QMap<QString, QByteArray> empreintes(const QStringList& chemins)
{
    QMap<QString, QByteArray> out;
    for (const QString& c : chemins) {
        QFile f(c);
        if (f.open(QIODevice::ReadOnly))
            out.insert(c, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

// Every table of a database with its records, the sums of its amount fields and its
// counter's last number: "table: records; field=sum ...; #counter".
QStringList chiffres(Database& db)
{
    QStringList out;
    QList<Catalogue::Table> tables;
    if (!Catalogue::tables(db, &tables))
        return {QStringLiteral("unreadable: ") + db.lastError()};
    for (const Catalogue::Table& t : std::as_const(tables)) {
        if (t.duMoteur)
            continue;
        QStringList exprs{QStringLiteral("COUNT(*)")};
        QStringList noms;
        bool compteur = false;
        for (const FieldDef& f : db.fields(t.nom)) {
            if (f.type == FieldType::Currency || f.type == FieldType::Double || f.type == FieldType::Single) {
                exprs << QStringLiteral("SUM(\"%1\")").arg(f.name);
                noms << f.name;
            }
            compteur = compteur || f.type == FieldType::Counter;
        }
        Lecteur l;
        if (!l.ouvre(db, Query(QStringLiteral("SELECT %1 FROM \"%2\"").arg(exprs.join(", "), t.nom))) || !l.ligne) {
            out << t.nom.toLower() + QStringLiteral(": unreadable");
            continue;
        }
        QString ligne = t.nom.toLower() + QStringLiteral(": ") + QString::number(l.entier(0));
        for (int i = 0; i < noms.size(); ++i)
            ligne += QStringLiteral("; %1=%2").arg(noms[i].toLower(), QString::number(l.nombre(i + 1), 'f', 4));
        if (compteur)
            ligne += QStringLiteral("; #") + QString::number(Catalogue::dernierCompteur(db, t.nom));
        out << ligne;
    }
    out.sort();
    return out;
}

// The figures of each file, read from the files or, with a connection, from the server.
QMap<QString, QStringList> chiffresDe(const QStringList& chemins, const QString& connexion = {})
{
    Database::setServer(connexion);
    QMap<QString, QStringList> out;
    for (const QString& c : chemins) {
        DataError why;
        auto db = Database::openLocal(c, &why);
        out.insert(c, db ? chiffres(*db) : QStringList{QStringLiteral("not opened: ") + why.text});
    }
    Database::setServer(QString());
    return out;
}

// The server a root's settings name (live, then test), as the program reads them.
std::pair<QString, QString> serveurDesReglages(const QString& racine)
{
    WinPath::setRoot(racine);
    std::pair<QString, QString> out;
    for (bool test : {false, true}) {
        resetGlobals();
        Database::setServer(QString());
        Settings::readAll(test);
        (test ? out.second : out.first) = glb().GlbServeur;
    }
    Database::setServer(QString());
    resetGlobals();
    return out;
}

void copieDossier(const QString& de, const QString& vers)
{
    QDirIterator it(de, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QDir().mkpath(vers);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString cible = vers + p.mid(de.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(cible);
        else
            QFile::copy(p, cible);
    }
}

class DemenagementServeur : public ServeurPropre {
protected:
    static void SetUpTestSuite()
    {
        demarre();
        if (!serveur->running())
            return;
        // A demo shop with two seasons archived, laid out once and copied for each test.
        modele = new QTemporaryDir;
        magasinDemo(modele->path());
    }
    static void TearDownTestSuite()
    {
        delete modele;
        modele = nullptr;
        ServeurPropre::TearDownTestSuite();
    }

    static void magasinDemo(const QString& racine)
    {
        QString sortie, erreurs;
        ASSERT_EQ(DataRoot::initEnLigneDeCommande(racine, true, &sortie, &erreurs), 0) << erreurs.toStdString();
        WinPath::setRoot(racine);
        resetGlobals();
        Settings::readAll(false);
        auto live = Database::open(glb().GlbBase);
        ASSERT_TRUE(live);
        const QString prefixe = Archivage::prefixeArchive(glb().GlbBaseArchive);
        // Finished and paid contracts of two past seasons, with their lines; a high contract
        // number, so that the live database's counter stands above its remaining contracts.
        int cle = 9001;
        for (int annee : {2023, 2024}) {
            for (int n = 0; n < 3; ++n, ++cle) {
                const double debut = DateSerial::dayNumber(QDate(annee, 12, 20 + n));
                ASSERT_TRUE(live->exec(QStringLiteral("INSERT INTO Zaririon (Cle, Nom, Prenom, DateD, DateF, NbreArtL, NbreArtR, "
                                                      "AEncaisse, Encaissement, PasArchiver, RezudazFlag, Etatloc) "
                                                      "VALUES (?,?,?,?,?,1,1,0,?,0,0,0)"),
                                       {cle, QStringLiteral("Saison%1").arg(annee), QStringLiteral("Nº%1").arg(n), debut,
                                        debut + 6, 55.35 + n}))
                    << live->lastError().toStdString();
                ASSERT_TRUE(live->exec(QStringLiteral("INSERT INTO DetaiLoc (CleLoc, Article, Montant, NbreJours, Test, Rendu, "
                                                      "Loc) VALUES (?,?,?,?,0,-1,-1)"),
                                       {cle, QStringLiteral("S-%1").arg(n), 55.35 + n, 6.0}))
                    << live->lastError().toStdString();
            }
            const Archivage::ResultatSaison r =
                Archivage::archiveSaison(*live, Archivage::fichierSaison(prefixe, annee), annee, false);
            ASSERT_TRUE(r.erreur.isEmpty()) << r.erreur.toStdString();
            ASSERT_EQ(r.contrats, 3);
        }
        live.reset();
        Database::closeAll();
        resetGlobals();
    }

    // A fresh copy of the demo shop, and a fresh database of the server for it.
    QString nouveauMagasin(QTemporaryDir& dir)
    {
        const QString racine = dir.path() + "/racine";
        copieDossier(modele->path(), racine);
        return racine;
    }
    QString nouvelleBase()
    {
        const QString nom = QStringLiteral("magasin%1").arg(++bases);
        EXPECT_TRUE(serveur->createDatabase(nom)) << serveur->reason().toStdString();
        return serveur->connection(nom);
    }

    static inline QTemporaryDir* modele = nullptr;
    static inline int bases = 0;
};

TEST_F(DemenagementServeur, EveryRecordOfEveryFileArrivesAndTheSettingsNameTheServer)
{
    QTemporaryDir dir;
    const QString racine = nouveauMagasin(dir);
    const QString connexion = nouvelleBase();
    const QStringList chemins = fichiers(racine);
    // Live and test databases and the two seasons with the current one.
    ASSERT_GE(chemins.size(), 12);
    for (const char* saison : {"2023.mdb", "2024.mdb"})
        EXPECT_EQ(chemins.filter(QString::fromLatin1(saison)).size(), 1) << saison;
    const QMap<QString, QByteArray> avant = empreintes(chemins);
    const QMap<QString, QStringList> attendus = chiffresDe(chemins);
    for (const QString& c : chemins)
        for (const QString& t : attendus.value(c))
            ASSERT_FALSE(t.contains("unreadable") || t.contains("not opened")) << c.toStdString() << ": " << t.toStdString();

    const Lance l = demenage(racine, connexion);
    ASSERT_EQ(l.statut, 0) << l.erreurs.toStdString() << l.lignes.join("\n").toStdString();
    // One line per database copied and per database checked, then the settings and the end,
    // which names where the files stay.
    EXPECT_EQ(l.lignes.filter(QString::fromUtf8("Copie (")).size(), chemins.size());
    EXPECT_EQ(l.lignes.filter(QString::fromUtf8("Contrôle sur le serveur (")).size(), chemins.size());
    EXPECT_TRUE(l.lignes.last().contains(QDir::toNativeSeparators(QFileInfo(chemins.first()).absolutePath())))
        << l.lignes.last().toStdString();

    EXPECT_EQ(empreintes(chemins), avant);  // the files as they were
    EXPECT_EQ(serveurDesReglages(racine), std::make_pair(connexion, connexion));
    const QMap<QString, QStringList> arrives = chiffresDe(chemins, connexion);
    for (const QString& c : chemins)
        EXPECT_EQ(arrives.value(c), attendus.value(c)) << c.toStdString();

    // The shop works on the server: a new contract takes the number after the last one the
    // files gave (the archived 9006), though no contract of the live database has it.
    WinPath::setRoot(racine);
    resetGlobals();
    Settings::readAll(false);
    ASSERT_EQ(Database::server(), connexion);
    auto live = Database::open(glb().GlbBase);
    ASSERT_TRUE(live);
    Recordset rs(*live, "Zaririon");
    ASSERT_TRUE(rs.addNew());
    rs.setField("Nom", QStringLiteral("Après le déménagement"));
    ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    Lecteur cle;
    ASSERT_TRUE(cle.ouvre(*live, Query("SELECT Cle FROM Zaririon WHERE Nom = ?", {QStringLiteral("après le déménagement")})));
    ASSERT_TRUE(cle.ligne);
    EXPECT_EQ(cle.entier(0), 9007);
}

// The settings files of a root, by their local paths.
QStringList fichiersReglages(const QString& racine)
{
    WinPath::setRoot(racine);
    resetGlobals();
    Settings::readWorkstation();
    const QString prog = glb().GlbEmplacementProgramme;
    resetGlobals();
    return {WinPath::toLocal(prog + "\\Zariri.INI"), WinPath::toLocal(prog + "\\TEST.INI")};
}

QMap<QString, QByteArray> contenus(const QStringList& chemins)
{
    QMap<QString, QByteArray> out;
    for (const QString& c : chemins) {
        QFile f(c);
        if (f.open(QIODevice::ReadOnly))
            out.insert(c, f.readAll());
    }
    return out;
}

void remet(const QMap<QString, QByteArray>& contenu)
{
    for (auto it = contenu.cbegin(); it != contenu.cend(); ++it) {
        QFile f(it.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(it.value());
    }
}

// The clients the server's copy of the live main database holds under a name.
qint64 clientsSurServeur(PrivatePostgres& serveur, const QString& base, const QString& nom)
{
    QString out;
    if (!serveur.psql(base, QStringLiteral("SELECT count(*) FROM c_velmora_data_zaririon_mdb.client WHERE nom = '%1'").arg(nom), &out))
        return -1;
    return out.trimmed().toLongLong();
}

// A move that found a server it must not write to, or no server at all, or a root it
// cannot move, says why and leaves the shop, its settings and the server as they were.
TEST_F(DemenagementServeur, RefusedWithNothingChanged)
{
    QTemporaryDir dir;
    const QString racine = nouveauMagasin(dir);
    const QStringList chemins = fichiers(racine);
    const QMap<QString, QByteArray> avant = empreintes(chemins);

    // Another shop laid out on a database of the server, which has written a client.
    const QString occupee = nouvelleBase();
    QTemporaryDir autre;
    QString sortie, erreurs;
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(autre.path(), false, occupee, &sortie, &erreurs), 0) << erreurs.toStdString();
    Database::setServer(QString());
    const QString occupeeNom = QStringLiteral("magasin%1").arg(bases);
    ASSERT_TRUE(serveur->psql(occupeeNom, "INSERT INTO c_velmora_data_zaririon_mdb.client (nom) VALUES ('Autre magasin')"))
        << serveur->reason().toStdString();

    struct Cas {
        const char* nom;
        QString connexion;
        QString motif;
    };
    const QList<Cas> cas = {
        {"a server that does not answer", QString("postgresql:///magasin?host=%1/nulle-part").arg(serveur->socketFolder()),
         QString::fromUtf8("ne répond pas")},
        {"a password in the connection string", "postgresql://velmora:secret@localhost/magasin",
         QString::fromUtf8("contient un mot de passe")},
        {"another shop's databases on the server", occupee, QString::fromUtf8("bases d'un autre magasin")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Lance l = demenage(racine, c.connexion);
        EXPECT_EQ(l.statut, 1);
        EXPECT_TRUE(l.erreurs.contains(c.motif)) << l.erreurs.toStdString();
        EXPECT_FALSE(l.erreurs.contains("secret")) << l.erreurs.toStdString();
        EXPECT_EQ(serveurDesReglages(racine), std::make_pair(QString(), QString()));
        EXPECT_EQ(empreintes(chemins), avant);
    }
    EXPECT_EQ(clientsSurServeur(*serveur, occupeeNom, "Autre magasin"), 1);

    // Once moved, a shop is on its server: a second move is refused.
    const QString connexion = nouvelleBase();
    ASSERT_EQ(demenage(racine, connexion).statut, 0);
    const Lance encore = demenage(racine, nouvelleBase());
    EXPECT_EQ(encore.statut, 1);
    EXPECT_TRUE(encore.erreurs.contains(QString::fromUtf8("a déjà les bases du magasin sur le serveur") + " " + connexion))
        << encore.erreurs.toStdString();
    EXPECT_EQ(serveurDesReglages(racine), std::make_pair(connexion, connexion));

    const Lance rien = demenage(dir.path() + "/rien", connexion);
    EXPECT_EQ(rien.statut, 1);
    EXPECT_TRUE(rien.erreurs.contains("Aucune installation")) << rien.erreurs.toStdString();
}

// A move stopped after the server stored the copy but before the settings named it leaves
// the shop on its files: the next move makes the copy again, never twice; a copy written to
// since is not overwritten.
TEST_F(DemenagementServeur, ACopyLeftByAStoppedMoveIsMadeAgainUnlessWrittenToSince)
{
    QTemporaryDir dir;
    const QString racine = nouveauMagasin(dir);
    const QString connexion = nouvelleBase();
    const QString nom = QStringLiteral("magasin%1").arg(bases);
    const QStringList chemins = fichiers(racine);
    const QMap<QString, QStringList> attendus = chiffresDe(chemins);
    const QMap<QString, QByteArray> reglages = contenus(fichiersReglages(racine));
    ASSERT_EQ(reglages.size(), 2);

    ASSERT_EQ(demenage(racine, connexion).statut, 0);
    remet(reglages);
    const Lance encore = demenage(racine, connexion);
    ASSERT_EQ(encore.statut, 0) << encore.erreurs.toStdString();
    EXPECT_EQ(encore.lignes.filter(QString::fromUtf8("elle a été refaite")).size(), 1) << encore.lignes.join("\n").toStdString();
    EXPECT_EQ(chiffresDe(chemins, connexion), attendus);
    EXPECT_EQ(serveurDesReglages(racine), std::make_pair(connexion, connexion));

    // The shop worked on the server meanwhile (here a client written there): the copy is its
    // data now.
    remet(reglages);
    ASSERT_TRUE(serveur->psql(nom, "INSERT INTO c_velmora_data_zaririon_mdb.client (nom) VALUES ('Sur le serveur')"))
        << serveur->reason().toStdString();
    const Lance refus = demenage(racine, connexion);
    EXPECT_EQ(refus.statut, 1);
    EXPECT_TRUE(refus.erreurs.contains(QString::fromUtf8("modifiée depuis"))) << refus.erreurs.toStdString();
    EXPECT_EQ(clientsSurServeur(*serveur, nom, "Sur le serveur"), 1);
    EXPECT_EQ(serveurDesReglages(racine), std::make_pair(QString(), QString()));
}

// The live settings file of a root as the program names it, the root made the current one.
QString zaririDe(const QString& racine)
{
    WinPath::setRoot(racine);
    resetGlobals();
    Settings::readWorkstation();
    const QString f = glb().GlbEmplacementProgramme + "\\Zariri.INI";
    resetGlobals();
    return f;
}

// A further machine joins right after the move, before the first machine ever started on the
// server: it gets the shop's settings, pick lists and label files as the moved shop has them
// (those of the last run, when a stopped move was made again), its own machine keys, and a till
// number the moving machine does not have.
TEST_F(DemenagementServeur, AMachineJoinsRightAfterTheMove)
{
    QTemporaryDir dir, second;
    const QString racine = nouveauMagasin(dir);
    const QString connexion = nouvelleBase();
    const QStringList ini = fichiersReglages(racine);
    const QString libelles = "c:\\userdat\\magasin\\zaririon\\impFrn.txt";
    const QString zariri = zaririDe(racine);
    ASSERT_TRUE(IniFile::writeProfileString(libelles, "IMPRESSION", "FichedeLoc", "Contrat du Col"));
    ASSERT_TRUE(IniFile::writeProfileString(zariri, "CONFIGURATION", "ImprimanteLoc", "Laser du fond"));
    {
        QFile pays(QFileInfo(ini[0]).absolutePath() + "/pays.dat");
        ASSERT_TRUE(pays.open(QIODevice::Append) && pays.write("ISLANDE\r\n") > 0);
    }
    const QMap<QString, QByteArray> reglages = contenus(ini);

    SysInfo::setNomPosteForTest("caisse-1");
    ASSERT_EQ(demenage(racine, connexion).statut, 0);
    // Stopped before its settings named the server, then the shop renamed on its files: the
    // move made again puts the new name there, not the first run's.
    remet(reglages);
    ASSERT_EQ(zaririDe(racine), zariri);
    ASSERT_TRUE(IniFile::writeProfileString(zariri, "CONFIGURATION", "NomPlace", "Sports du Col"));
    const Lance l = demenage(racine, connexion);
    ASSERT_EQ(l.statut, 0) << l.erreurs.toStdString();
    EXPECT_EQ(l.lignes.filter(QString::fromUtf8("caisse numéro 1 de ce poste")).size(), 1) << l.lignes.join("\n").toStdString();

    QString sortie, erreurs;
    SysInfo::setNomPosteForTest("caisse-2");
    ASSERT_EQ(DataRoot::rejointEnLigneDeCommande(second.path(), connexion, 1, &sortie, &erreurs), 1);
    EXPECT_TRUE(erreurs.contains("caisse-1")) << erreurs.toStdString();
    ASSERT_EQ(DataRoot::rejointEnLigneDeCommande(second.path(), connexion, 0, &sortie, &erreurs), 0) << erreurs.toStdString();
    EXPECT_TRUE(sortie.contains(QString::fromUtf8("caisse numéro 2"))) << sortie.toStdString();
    SysInfo::setNomPosteForTest(QString());

    // The joined root's files as the joining left them, before any start.
    const QString zariri2 = zaririDe(second.path());
    EXPECT_EQ(IniFile::readProfileString(zariri2, "CONFIGURATION", "NomPlace"), "Sports du Col");
    EXPECT_EQ(IniFile::readProfileString(libelles, "IMPRESSION", "FichedeLoc"), "Contrat du Col");
    EXPECT_TRUE(LegacyText::readLines(WinPath::toLocal(QString(zariri2).replace("Zariri.INI", "pays.dat"))).contains("ISLANDE"));
    EXPECT_NE(IniFile::readProfileString(zariri2, "CONFIGURATION", "ImprimanteLoc"), "Laser du fond");
    for (const QString& f : {zariri2, QString(zariri2).replace("Zariri.INI", "TEST.INI")})
        EXPECT_EQ(IniFile::readProfileString(f, "CAISSE", "NumCaisse"), "2") << f.toStdString();
    resetGlobals();
}

// What the move puts on the server beside the databases goes with them or not at all: a place
// for the shop's settings that the server holds but the program did not make stops the move,
// told, with nothing of the copy left there.
TEST_F(DemenagementServeur, TheShopsSettingsThatCannotGoStopTheMove)
{
    QTemporaryDir dir;
    const QString racine = nouveauMagasin(dir);
    const QString connexion = nouvelleBase();
    ASSERT_TRUE(serveur->psql(QStringLiteral("magasin%1").arg(bases),
                              "CREATE SCHEMA c_userdat_magasin_commun_du_magasin; "
                              "CREATE TABLE c_userdat_magasin_commun_du_magasin.autre (x int)"))
        << serveur->reason().toStdString();

    const Lance l = demenage(racine, connexion);
    EXPECT_EQ(l.statut, 1);
    EXPECT_TRUE(l.erreurs.contains(QString::fromUtf8("ne vont pas sur le serveur"))) << l.erreurs.toStdString();
    EXPECT_TRUE(l.erreurs.contains(QString::fromUtf8("Rien n'est gardé sur le serveur"))) << l.erreurs.toStdString();
    EXPECT_EQ(serveurDesReglages(racine), std::make_pair(QString(), QString()));
    QString schemas;
    ASSERT_TRUE(serveur->psql(QStringLiteral("magasin%1").arg(bases),
                              "SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'c\\_%' "
                              "AND nspname <> 'c_userdat_magasin_commun_du_magasin'",
                              &schemas))
        << serveur->reason().toStdString();
    EXPECT_EQ(schemas.trimmed(), "0");
}

// The moving process of the kill test: does nothing in an ordinary run.
TEST(DemenagementEnfant, MovesTheShopItIsGiven)
{
    const QStringList donne = QString::fromUtf8(qgetenv(kEnfant)).split(u'\n');
    if (donne.size() != 2)
        GTEST_SKIP() << "the moving process of DemenagementServeur.KilledAnywhere...";
    QString erreurs;
    const int statut = DataRoot::demenageEnLigneDeCommande(donne[0], donne[1], [](const QString& s) {
        std::printf("%s%s\n", qPrintable(kMarqueLigne), s.toUtf8().constData());
        std::fflush(stdout);
    }, &erreurs);
    EXPECT_EQ(statut, 0) << erreurs.toStdString();
}

// The move killed at many points, as a power cut or a closed terminal would stop it: each
// time the shop is whole either on its files (the files and the live settings as they were)
// or on the server (every record there and the settings naming it), and a second move then
// completes.
TEST_F(DemenagementServeur, KilledAnywhereTheShopIsWholeOnItsFilesOrOnTheServer)
{
    struct Point {
        int lignes = 0;  // killed once that many steps were told
        int ms = 0;      // or after that long
    };
    // The steps: the start, each database copied, each checked, the shop's settings and this
    // till put on the server, the settings, the end.
    const int n = int(fichiers(modele->path()).size());
    QList<Point> points;
    for (int k : {1, n / 3, n + 1, n + n / 2, 2 * n + 1, 2 * n + 2, 2 * n + 3})
        points << Point{k, 0};
    QRandomGenerator hasard(59);
    for (int i = 0; i < 2; ++i)
        points << Point{0, int(hasard.bounded(500, 3500))};
    int surFichiers = 0, surServeur = 0;
    for (const Point& point : std::as_const(points)) {
        SCOPED_TRACE(point.lignes > 0 ? QString("after %1 steps").arg(point.lignes).toStdString()
                                      : QString("after %1 ms").arg(point.ms).toStdString());
        QTemporaryDir dir;
        const QString racine = nouveauMagasin(dir);
        const QString connexion = nouvelleBase();
        const QStringList chemins = fichiers(racine);
        const QMap<QString, QByteArray> avant = empreintes(chemins);
        const QMap<QString, QStringList> attendus = chiffresDe(chemins);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kEnfant), racine + u'\n' + connexion);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DemenagementEnfant.*"});
        ASSERT_TRUE(p.waitForStarted());
        QElapsedTimer montre;
        montre.start();
        int lignes = 0;
        QByteArray tampon;
        while (p.state() != QProcess::NotRunning) {
            if (point.ms > 0 && montre.elapsed() >= point.ms)
                break;
            p.waitForReadyRead(point.ms > 0 ? 20 : 200);
            tampon += p.readAllStandardOutput();
            for (qsizetype n; (n = tampon.indexOf('\n')) >= 0; tampon.remove(0, n + 1))
                lignes += tampon.left(n).startsWith(kMarqueLigne.toUtf8()) ? 1 : 0;
            if (point.lignes > 0 && lignes >= point.lignes)
                break;
        }
        p.kill();
        p.waitForFinished();

        const auto [live, test] = serveurDesReglages(racine);
        if (live.isEmpty()) {
            ++surFichiers;
            EXPECT_EQ(empreintes(chemins), avant);
            // The test settings are named first: a move stopped just after them leaves them
            // on a whole copy, the live shop on its files.
            EXPECT_TRUE(test.isEmpty() || test == connexion) << test.toStdString();
            const Lance encore = demenage(racine, connexion);
            ASSERT_EQ(encore.statut, 0) << encore.erreurs.toStdString();
        } else {
            ++surServeur;
            EXPECT_EQ(live, connexion);
        }
        EXPECT_EQ(serveurDesReglages(racine), std::make_pair(connexion, connexion));
        EXPECT_EQ(chiffresDe(chemins, connexion), attendus);
        EXPECT_EQ(empreintes(chemins), avant);
    }
    EXPECT_GT(surFichiers, 0);
    EXPECT_GT(surServeur, 0);
}

}  // namespace
