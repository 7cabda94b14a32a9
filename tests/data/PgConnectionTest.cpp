// The connection to a shop's database server, against a private PostgreSQL cluster of the
// test's own (skipped, saying why, where the server's programs are not installed).
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "ServeurPropre.h"
#include "data/DateSerial.h"
#include "data/PgConnection.h"
#include "core/FCT.h"

#include <cmath>
#include <memory>

namespace {

// ------------------------------------------------------------- without a server

// Parameters are written as for the files ("?" in order, ":name"); the server receives $n
// and every marker inside a text, a quoted name, a cast or a comment stays as it is.
TEST(PgConnectionText, TheQuerysMarkersBecomeTheServersNumberedOnes)
{
    struct Cas {
        Query q;
        const char* texte;
        QVariantList valeurs;
    } cas[] = {
        {Query("SELECT * FROM t WHERE a = ? AND b = ?", {1, "x"}), "SELECT * FROM t WHERE a = $1 AND b = $2", {1, "x"}},
        {Query("SELECT '?', 'l''a?', \"c?\" FROM t WHERE x = ?", {2}),
         "SELECT '?', 'l''a?', \"c?\" FROM t WHERE x = $1", {2}},
        {Query("SELECT x::integer FROM t -- a ?\nWHERE y = ? /* ? :z */", {3}),
         "SELECT x::integer FROM t -- a ?\nWHERE y = $1 /* ? :z */", {3}},
        {Query("SELECT * FROM t WHERE k > :apres AND k <= :jusqua OR k = :apres").bind("apres", 5).bind("jusqua", 9),
         "SELECT * FROM t WHERE k > $1 AND k <= $2 OR k = $1", {5, 9}},
        {Query("SELECT a:b FROM t"), "SELECT a:b FROM t", {}},
    };
    for (const Cas& c : cas) {
        QString texte;
        QVariantList valeurs;
        DataError e;
        ASSERT_TRUE(PgConnection::serverText(c.q, &texte, &valeurs, &e)) << e.text.toStdString();
        EXPECT_EQ(texte, QString::fromUtf8(c.texte));
        EXPECT_EQ(valeurs, c.valeurs) << c.texte;
    }
    // Values and markers that do not match are the program's fault, never guessed at.
    for (const Query& q : {Query("SELECT ? , ?", {1}), Query("SELECT ?", {1, 2}), Query("SELECT :n").bind("m", 1)}) {
        QString texte;
        QVariantList valeurs;
        DataError e;
        EXPECT_FALSE(PgConnection::serverText(q, &texte, &valeurs, &e)) << q.sql().toStdString();
        EXPECT_EQ(e.code, DataCode::Misuse);
    }
}

// A password never stands in the settings' connection string, a password file others may
// read is not read, and a server on another machine is reached encrypted: each is refused
// before anything is sent.
TEST(PgConnectionText, PasswordsAndPlainConnectionsToOtherMachinesAreRefused)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("serveur.motdepasse");
    struct Cas {
        const char* connexion;
        DataCode attendu;
    } cas[] = {
        {"host=/tmp dbname=shop user=caisse password=secret", DataCode::PasswordInConnection},
        {"postgresql://caisse:secret@/shop?host=/tmp", DataCode::PasswordInConnection},
        {"host=db.magasin.example dbname=shop sslmode=disable", DataCode::ServerNeedsTls},
        {"postgresql://db.magasin.example/shop?sslmode=prefer", DataCode::ServerNeedsTls},
        {"host=/tmp dbname='shop", DataCode::ServerUnreachable},
    };
    for (const Cas& c : cas) {
        DataError e;
        EXPECT_EQ(PgConnection::connect(QString::fromUtf8(c.connexion), &e, fichier), nullptr) << c.connexion;
        EXPECT_EQ(e.code, c.attendu) << c.connexion << ": " << e.text.toStdString();
    }
    DataError e;
    PgConnection::connect("host=/tmp dbname=shop password=secret", &e, fichier);
    EXPECT_EQ(RaisonBase(e), QStringLiteral("La chaîne de connexion au serveur /tmp/shop contient un mot de passe : il doit "
                                            "se trouver dans le fichier %1, lisible par son seul propriétaire.")
                                 .arg(fichier));

    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("secret\n");
    f.close();
    for (QFileDevice::Permissions p : {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup,
                                       QFileDevice::ReadOwner | QFileDevice::ReadOther}) {
        ASSERT_TRUE(f.setPermissions(p));
        EXPECT_EQ(PgConnection::connect("host=/tmp dbname=shop", &e, fichier), nullptr);
        EXPECT_EQ(e.code, DataCode::PasswordFileUnsafe);
        EXPECT_EQ(e.path, fichier);
    }
}

// ------------------------------------------------------------- against the private server

class PgConnectionTest : public ServeurPropre {
protected:
    static void SetUpTestSuite() { demarre({"essai"}); }
    void SetUp() override
    {
        ServeurPropre::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(serveur->psql("essai", "DROP TABLE IF EXISTS Vente; CREATE TABLE Vente (Cle integer PRIMARY KEY, "
                                           "Article text, Montant double precision)"))
            << serveur->reason().toStdString();
        DataError e;
        c = PgConnection::connect(serveur->connection("essai"), &e, motDePasse.filePath("aucun"));
        ASSERT_TRUE(c) << e.text.toStdString();
    }
    QStringList ventes()
    {
        QString sortie;
        EXPECT_TRUE(serveur->psql("essai", "SELECT string_agg(Cle || ':' || Article, ',' ORDER BY Cle) FROM Vente", &sortie));
        return sortie.isEmpty() ? QStringList() : sortie.split(u',');
    }

    QTemporaryDir motDePasse;
    std::unique_ptr<PgConnection> c;
};

TEST_F(PgConnectionTest, ValuesComeBackAsTheShopStoresThem)
{
    ASSERT_TRUE(c->exec("CREATE TABLE Valeurs (n bigint, d double precision, t text, b bytea, o integer, v double precision, "
                        "x integer)"))
        << c->reason().text.toStdString();
    const QDate jour(2026, 12, 14);
    const QVariantList valeurs{qlonglong(1) << 40, 0.1 + 0.2, QStringLiteral("Zoë l'Ébéniste ?"),
                               QByteArray("\x00\xff\x01", 3), true, jour, QVariant()};
    ASSERT_TRUE(c->exec("INSERT INTO Valeurs VALUES (?, ?, ?, ?, ?, ?, ?)", valeurs)) << c->reason().text.toStdString();
    PgRows lu;
    ASSERT_TRUE(c->exec("SELECT n, d, t, b, o, v, x, n / 1024 AS petit FROM Valeurs", {}, &lu));
    ASSERT_EQ(lu.rows.size(), 1);
    EXPECT_EQ(lu.columns, QStringList({"n", "d", "t", "b", "o", "v", "x", "petit"}));
    const QVariantList& l = lu.rows.at(0);
    EXPECT_EQ(l[0], QVariant(qlonglong(1) << 40));
    EXPECT_EQ(l[1].toDouble(), 0.1 + 0.2);  // every bit of a double, never a 4-byte REAL
    EXPECT_EQ(l[2], QStringLiteral("Zoë l'Ébéniste ?"));
    EXPECT_EQ(l[3], QByteArray("\x00\xff\x01", 3));
    EXPECT_EQ(l[4], QVariant(-1));  // Yes is stored -1, as the original engine stored it
    EXPECT_EQ(l[5].toDouble(), DateSerial::toSerial(jour));
    EXPECT_TRUE(l[6].isNull());
    EXPECT_EQ(l[7].typeId(), QMetaType::Int);  // 2^30 fits an int, as the files' reader gives it
    EXPECT_EQ(l[7], QVariant(1 << 30));

    ASSERT_TRUE(c->exec("UPDATE Valeurs SET x = ? WHERE n > ?", {3, 0}, &lu));
    EXPECT_EQ(lu.written, 1);
    // A value the column cannot take is refused as such.
    EXPECT_FALSE(c->exec("UPDATE Valeurs SET x = ?", {"trois"}));
    EXPECT_EQ(c->reason().code, DataCode::BadValue);
}

// A save writes all or nothing; inner saves are savepoints; a failed statement spoils the
// save unless it ran through tryExec, and a spoiled save is never reported stored.
TEST_F(PgConnectionTest, ASaveIsWholeAndAFailureInsideItIsToldNotHidden)
{
    const Query vente("INSERT INTO Vente VALUES (?, ?, 10.5)");
    ASSERT_TRUE(c->transaction());
    ASSERT_TRUE(c->exec(Query(vente).bind(1).bind("Ski")));
    ASSERT_TRUE(c->transaction());
    ASSERT_TRUE(c->exec(Query(vente).bind(2).bind("Luge")));
    ASSERT_TRUE(c->rollback());  // the inner save only
    EXPECT_TRUE(ventes().isEmpty());  // nobody else sees a save before its commit
    // The same key again: refused, and the save goes on.
    EXPECT_FALSE(c->tryExec(Query(vente).bind(1).bind("Casque")));
    EXPECT_EQ(c->reason().code, DataCode::Duplicate);
    EXPECT_EQ(c->reason().detail, "vente");
    ASSERT_TRUE(c->exec(Query(vente).bind(3).bind("Bâtons"))) << c->reason().text.toStdString();
    ASSERT_TRUE(c->commit()) << c->reason().text.toStdString();
    EXPECT_EQ(ventes(), QStringList({"1:Ski", "3:Bâtons"}));

    // Without a savepoint the failure ends the save: its commit is refused, nothing stored.
    ASSERT_TRUE(c->transaction());
    ASSERT_TRUE(c->exec(Query(vente).bind(4).bind("Surf")));
    EXPECT_FALSE(c->exec(Query(vente).bind(1).bind("Casque")));
    EXPECT_FALSE(c->exec(Query(vente).bind(5).bind("Gants")));
    EXPECT_FALSE(c->commit());
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(ventes(), QStringList({"1:Ski", "3:Bâtons"}));
    // The connection is whole for the next save.
    EXPECT_TRUE(c->exec(Query(vente).bind(6).bind("Pulka")));
    EXPECT_EQ(ventes(), QStringList({"1:Ski", "3:Bâtons", "6:Pulka"}));
}

// The server goes away in the middle of a save: the save is told lost, naming the server,
// and never reported stored; once it is let go, the next statement connects again.
TEST_F(PgConnectionTest, ALostConnectionIsToldAndTheNextActionConnectsAgain)
{
    PgRows pid;
    ASSERT_TRUE(c->exec("SELECT pg_backend_pid()", {}, &pid));
    ASSERT_TRUE(c->transaction());
    ASSERT_TRUE(c->exec("INSERT INTO Vente VALUES (?, ?, ?)", {7, "Raquettes", 12.0}));
    ASSERT_TRUE(serveur->psql("postgres", QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.rows[0][0].toInt())));
    EXPECT_FALSE(c->commit());
    EXPECT_EQ(c->reason().code, DataCode::ConnectionLost) << c->reason().text.toStdString();
    EXPECT_EQ(c->reason().path, c->server());
    EXPECT_EQ(RaisonBase(c->reason()),
              QStringLiteral("La liaison avec le serveur de bases de données %1 est perdue : ce qui était en cours n'est "
                             "pas enregistré. La prochaine opération rétablit la liaison.")
                  .arg(c->server()));
    // Nothing of the lost save is written on a new connection as if it had been kept.
    EXPECT_FALSE(c->exec("INSERT INTO Vente VALUES (?, ?, ?)", {8, "Skis de fond", 20.0}));
    EXPECT_EQ(c->reason().code, DataCode::ConnectionLost);
    EXPECT_TRUE(c->rollback());
    EXPECT_TRUE(ventes().isEmpty());

    ASSERT_TRUE(c->exec("INSERT INTO Vente VALUES (?, ?, ?)", {9, "Peaux", 4.0})) << c->reason().text.toStdString();
    EXPECT_TRUE(c->isConnected());
    EXPECT_EQ(ventes(), QStringList({"9:Peaux"}));

    // The server itself stops: told the same way, and back once it is.
    ASSERT_TRUE(serveur->stop());
    EXPECT_FALSE(c->exec("SELECT 1"));
    EXPECT_EQ(c->reason().code, DataCode::ConnectionLost);
    ASSERT_TRUE(serveur->start()) << serveur->reason().toStdString();
    EXPECT_TRUE(c->exec("SELECT 1")) << c->reason().text.toStdString();
}

// A role that gives a password finds it in the data root's file its owner alone may read.
TEST_F(PgConnectionTest, ThePasswordComesFromTheFileItsOwnerAloneMayRead)
{
    ASSERT_TRUE(serveur->psql("postgres", "DROP ROLE IF EXISTS caisse; CREATE ROLE caisse LOGIN PASSWORD 'sel et poivre'"));
    const QString connexion = QStringLiteral("host='%1' port=%2 dbname=essai user=caisse")
                                  .arg(serveur->socketFolder())
                                  .arg(serveur->port());
    const QString fichier = motDePasse.filePath("serveur.motdepasse");
    DataError e;
    EXPECT_EQ(PgConnection::connect(connexion, &e, fichier), nullptr);  // no file: no password
    EXPECT_EQ(e.code, DataCode::AccessDenied) << e.text.toStdString();
    for (const auto& [contenu, ok] : {std::pair{"sel et poivre\r\n", true}, std::pair{"poivre", false}}) {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
        f.close();
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        auto caisse = PgConnection::connect(connexion, &e, fichier);
        EXPECT_EQ(caisse != nullptr, ok) << contenu << ": " << e.text.toStdString();
        if (!ok) {
            EXPECT_EQ(e.code, DataCode::AccessDenied);
        }
    }
}

}  // namespace
