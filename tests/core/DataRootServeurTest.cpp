// A shop laid out on a database server: each workstation's data root names the server, and
// what one workstation writes the other reads.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ServeurPropre.h"
#include "core/DataRoot.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "data/Database.h"
#include "data/Lecteur.h"
#include "data/Recordset.h"
#include "platform/IniFile.h"
#include "platform/WinPath.h"

namespace {

class DataRootServeur : public ServeurPropre {
protected:
    static void SetUpTestSuite() { demarre({"magasin"}); }
    static qint64 compte(const QString& sql)
    {
        auto db = Database::open(glb().GlbBase);
        Lecteur l;
        if (!db || !l.ouvre(*db, Query(sql)) || !l.ligne)
            return -1;
        return l.entier(0);
    }
};

TEST_F(DataRootServeur, TwoWorkstationsOfOneShopReadWhatTheOtherWrote)
{
    const QString connexion = serveur->connection("magasin");
    QTemporaryDir premier, second;
    QString sortie, erreurs;
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(premier.path(), true, connexion, &sortie, &erreurs), 0)
        << erreurs.toStdString();
    EXPECT_TRUE(sortie.contains(connexion)) << sortie.toStdString();
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(second.path(), false, connexion, &sortie, &erreurs), 0)
        << erreurs.toStdString();
    // Laying out the same root again is harmless.
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(second.path(), false, connexion, &sortie, &erreurs), 0)
        << erreurs.toStdString();
    Database::setServer(QString());

    // Each workstation's settings name the server: no database file is made under either root.
    lit(premier.path());
    EXPECT_EQ(Database::server(), connexion);
    for (const QString& p : DataRoot::databasePaths())
        EXPECT_FALSE(QFileInfo::exists(WinPath::toLocal(p))) << p.toStdString();
    const qint64 contrats = compte("SELECT COUNT(*) FROM Zaririon");
    EXPECT_GT(contrats, 0);  // the demo went to the server
    {
        auto db = Database::open(glb().GlbBase);
        ASSERT_TRUE(db);
        Recordset rs(*db, "Client");
        ASSERT_TRUE(rs.addNew());
        rs.setField("Nom", "Écrit au premier poste");
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    }
    Database::setServer(QString());
    lit(second.path());
    EXPECT_EQ(Database::server(), connexion);
    EXPECT_EQ(compte("SELECT COUNT(*) FROM Zaririon"), contrats);
    EXPECT_EQ(compte("SELECT COUNT(*) FROM Client WHERE Nom = 'écrit au premier poste'"), 1);
    // Bringing the server's databases up finds them of this layout.
    for (const DataRoot::MiseAJour& m : DataRoot::metAJour(true))
        EXPECT_EQ(m.etat, DataRoot::MiseAJour::Etat::AJour) << m.fichier.toStdString() << m.raison.toStdString();
}

// A root keeps where its databases are; a server that does not answer or a connection string
// holding a password stops the laying out before anything is made.
TEST_F(DataRootServeur, RefusedBeforeAnythingIsMade)
{
    const QString connexion = serveur->connection("magasin");
    QTemporaryDir fichiers;
    QString sortie, erreurs;
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(fichiers.path(), false, &sortie, &erreurs), 0) << erreurs.toStdString();
    erreurs.clear();
    EXPECT_EQ(DataRoot::initEnLigneDeCommande(fichiers.path(), false, connexion, &sortie, &erreurs), 1);
    EXPECT_TRUE(erreurs.contains("en fichiers")) << erreurs.toStdString();

    QTemporaryDir ailleurs;
    ASSERT_EQ(DataRoot::initEnLigneDeCommande(ailleurs.path(), false, connexion, &sortie, &erreurs), 0)
        << erreurs.toStdString();
    erreurs.clear();
    const QString autre = serveur->connection("postgres");
    EXPECT_EQ(DataRoot::initEnLigneDeCommande(ailleurs.path(), false, autre, &sortie, &erreurs), 1);
    EXPECT_TRUE(erreurs.contains(connexion)) << erreurs.toStdString();
    lit(ailleurs.path());
    EXPECT_EQ(Database::server(), connexion);  // its settings untouched
    Database::setServer(QString());

    for (const QString& refuse : {QString("postgresql:///magasin?host=%1/nulle-part").arg(serveur->socketFolder()),
                                  QString("postgresql://velmora:secret@localhost/magasin")}) {
        QTemporaryDir neuf;
        const QString racine = neuf.path() + "/racine";
        erreurs.clear();
        EXPECT_EQ(DataRoot::initEnLigneDeCommande(racine, false, refuse, &sortie, &erreurs), 1) << refuse.toStdString();
        EXPECT_FALSE(erreurs.isEmpty());
        EXPECT_FALSE(erreurs.contains("secret")) << erreurs.toStdString();
        EXPECT_FALSE(DataRoot::isLaidOut(racine)) << refuse.toStdString();
    }
}

}  // namespace
