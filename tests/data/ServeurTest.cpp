// What the server's road keeps of the files' behaviour where the server works otherwise:
// each file a schema of its own, counters that never give a used number, the layout's
// names, and a save cut by a lost connection never told stored.
#include "DataFixture.h"

#include "PrivatePostgres.h"
#include <QFile>
#include "data/Lecteur.h"
#include "data/Recordset.h"

namespace {

using ServeurTest = DataTest;

TEST_F(ServeurTest, EachFileIsASchemaWithItsOwnTablesAndVersion)
{
    SKIP_UNLESS_SERVER("the files' schemas on the server");
    QString error;
    auto autre = Database::create("c:\\userdat\\Archives\\2024.mdb", &error);
    ASSERT_TRUE(autre) << error.toStdString();
    EXPECT_NE(autre->schema(), db->schema());
    EXPECT_EQ(Database::serverSchema(WinPath::toLocal("C:\\USERDAT\\MAGASIN.MDB")), db->schema());
    EXPECT_TRUE(autre->tableNames().isEmpty());
    EXPECT_EQ(autre->version(), 0);
    ASSERT_TRUE(autre->setVersion(7));
    EXPECT_EQ(autre->version(), 7);
    EXPECT_EQ(db->version(), Schema::kVersion);
    // A file that was never laid out is not found, and nothing is made for it.
    EXPECT_FALSE(Database::open("c:\\userdat\\absent.mdb", &error));
    EXPECT_EQ(Database::fileVersion(WinPath::toLocal("c:\\userdat\\absent.mdb")), -1);
    EXPECT_EQ(Database::fileVersion(WinPath::toLocal("c:\\userdat\\Archives\\2024.mdb")), 7);
}

TEST_F(ServeurTest, CompactionVacuumsTheSchemaOutsideASaveAndTheCheckSaysOk)
{
    SKIP_UNLESS_SERVER("the server's maintenance");
    Recordset rs(*db, "Article");
    ASSERT_TRUE(rs.addNew());
    rs.setField("NumArticle", "A1");
    ASSERT_TRUE(rs.update());
    EXPECT_TRUE(db->compact()) << db->lastError().toStdString();
    EXPECT_EQ(db->integrity(), "ok");
    {
        Transaction tx(*db);
        EXPECT_FALSE(db->compact());
        EXPECT_EQ(db->reason().code, DataCode::InASave);
    }
    // A compacted copy on the server is the schema written whole as the server's own file.
    EXPECT_TRUE(db->compactInto(dir.path() + "/copie.mdb")) << db->lastError().toStdString();
    EXPECT_TRUE(QFile::exists(dir.path() + "/copie.mdb"));
    EXPECT_EQ(Recordset(*db, "Article").recordCount(), 1);
}

TEST_F(ServeurTest, ACounterNeverGivesANumberAlreadyUsed)
{
    SKIP_UNLESS_SERVER("the server's counters");
    Recordset rs(*db, "Article");
    // Rows written with their counter given (a copy, an archive), then one that takes the next.
    for (int cle : {5, 100, 40}) {
        ASSERT_TRUE(rs.addNew());
        rs.setField("Cle", cle);
        rs.setField("NumArticle", QStringLiteral("G%1").arg(cle));
        ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
        EXPECT_EQ(rs.lastInsertId(), cle);
    }
    ASSERT_TRUE(rs.addNew());
    rs.setField("NumArticle", "NEUF");
    ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    EXPECT_EQ(rs.lastInsertId(), 101);
    EXPECT_EQ(rs.field("Cle").toInt(), 101);
    // A number given once is never given again, also after its row went.
    ASSERT_TRUE(rs.remove());
    ASSERT_TRUE(rs.addNew());
    rs.setField("NumArticle", "NEUF2");
    ASSERT_TRUE(rs.update());
    EXPECT_EQ(rs.lastInsertId(), 102);
}

TEST_F(ServeurTest, FieldsComeBackUnderTheLayoutsNamesWithoutTheRowId)
{
    SKIP_UNLESS_SERVER("the server's names in lower case");
    Recordset rs(*db, "Article");
    ASSERT_TRUE(rs.addNew());
    rs.setField("NumArticle", "A1");
    ASSERT_TRUE(rs.update());
    QStringList noms;
    for (int i = 0; i < rs.fieldCount(); ++i)
        noms << rs.fieldName(i);
    EXPECT_EQ(noms, QStringList({"Cle", "NumArticle", "Type", "Marque", "Grandeur", "Places", "Prix", "Actif",
                                 "MiseEnService", "Remarque"}));
    EXPECT_EQ(rs.fieldType("Prix"), FieldType::Currency);
    EXPECT_EQ(rs.fieldSize("NumArticle"), 10);
    // A name the statement gives is spelled as it gives it; the row id only when asked for.
    Recordset compte(*db, Query("SELECT Count(*) AS NombreArticles, Max(rowid) AS DernierRang FROM Article"));
    ASSERT_TRUE(compte.isOpen()) << compte.lastError().toStdString();
    EXPECT_EQ(compte.fieldName(0), "NombreArticles");
    EXPECT_EQ(compte.fieldName(1), "DernierRang");
    EXPECT_EQ(compte.field("NombreArticles").toInt(), 1);
    const QList<FieldDef> champs = db->fields("ARTICLE");
    ASSERT_EQ(champs.size(), 10);
    EXPECT_EQ(champs[0].type, FieldType::Counter);
    EXPECT_EQ(champs[1].name, "NumArticle");
    EXPECT_TRUE(champs[1].required);
    EXPECT_EQ(champs[7].defaultValue, QVariant(-1));
}

// The server goes away and comes back: on a cluster of the test's own.
class ServeurArreteTest : public DataTest {
protected:
    void SetUp() override
    {
        MoteurEssai::clusterAPart(true);
        DataTest::SetUp();
    }
    void TearDown() override
    {
        DataTest::TearDown();
        MoteurEssai::clusterAPart(false);
    }
};

TEST_F(ServeurArreteTest, ASaveCutByALostConnectionIsNotStoredAndTheNextActionConnectsAgain)
{
    SKIP_UNLESS_SERVER("a server that goes away");
    PrivatePostgres* serveur = MoteurEssai::cluster();
    ASSERT_TRUE(serveur);
    {
        Transaction tx(*db);
        ASSERT_TRUE(tx.isActive());
        Recordset rs(*db, "Article");
        ASSERT_TRUE(rs.addNew());
        rs.setField("NumArticle", "PERDU");
        ASSERT_TRUE(rs.update());
        ASSERT_TRUE(serveur->stop());
        EXPECT_FALSE(tx.commit());
        EXPECT_EQ(db->reason().code, DataCode::ConnectionLost);
        EXPECT_TRUE(db->reason().path.contains("socket")) << db->reason().path.toStdString();
        ASSERT_TRUE(serveur->start());
    }
    // The next action connects again and finds nothing of the lost save.
    Recordset apres(*db, Query("SELECT NumArticle FROM Article"));
    ASSERT_TRUE(apres.isOpen()) << apres.lastError().toStdString();
    EXPECT_EQ(apres.recordCount(), 0);
    Recordset rs(*db, "Article");
    ASSERT_TRUE(rs.addNew());
    rs.setField("NumArticle", "GARDE");
    ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
}

}  // namespace
