#include "DataFixture.h"

#include "data/Recordset.h"

#include <QFile>

namespace {

using DatabaseTest = DataTest;

TEST_F(DatabaseTest, SameFileIsOneConnection)
{
    QString error;
    // The file is found whatever the case of the path.
    auto again = Database::open("C:\\USERDAT\\Magasin.MDB", &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again.get(), db.get());
    EXPECT_TRUE(db->exists("article"));
    EXPECT_FALSE(db->exists("Nothing"));
    EXPECT_EQ(db->version(), Schema::kVersion);

    Database::close(kPath);
    EXPECT_FALSE(db->isOpen());
    Recordset rs(*db, "Article");
    EXPECT_FALSE(rs.isOpen());
    auto reopened = Database::open(kPath, &error);
    ASSERT_TRUE(reopened) << error.toStdString();
    EXPECT_NE(reopened.get(), db.get());
    EXPECT_TRUE(Recordset(*reopened, "Article").isOpen());
}

TEST_F(DatabaseTest, OpenRefusesMissingFilesAndPathsOutsideTheRoot)
{
    QString error;
    EXPECT_FALSE(Database::open("c:\\userdat\\absent.mdb", &error));
    EXPECT_TRUE(error.contains("not found")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + "/c/userdat/absent.mdb"));
    EXPECT_FALSE(Database::open("c:\\..\\..\\etc\\passwd", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Database::create("c:\\..\\..\\x.mdb", &error));
}

TEST_F(DatabaseTest, AnotherVersionIsRefusedAndLeftAlone)
{
    ASSERT_TRUE(db->setVersion(Schema::kVersion + 6));
    Database::closeAll();
    QString error;
    EXPECT_FALSE(Database::open(kPath, &error));
    EXPECT_EQ(error, QString("%1 was made by another version of the program (version %2); expected %3")
                         .arg(kPath)
                         .arg(Schema::kVersion + 6)
                         .arg(Schema::kVersion));
    // Still refused: nothing was changed by the attempt.
    EXPECT_FALSE(Database::open(kPath, &error));
    EXPECT_FALSE(Database::create(kPath, &error));
}

TEST_F(DatabaseTest, NonDatabaseFileIsRefused)
{
    QFile f(dir.path() + "/c/userdat/texte.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is not a database, only some text that fills the first page of the file.\n");
    f.close();
    QString error;
    EXPECT_FALSE(Database::open("c:\\userdat\\texte.mdb", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DatabaseTest, CompactedCopyHoldsTheRows)
{
    Recordset rs(*db, "Article");
    rs.addNew();
    rs.setField("NumArticle", "A1");
    ASSERT_TRUE(rs.update());
    const QString copy = dir.path() + "/c/temp.mdb";
    ASSERT_TRUE(db->compactInto(copy)) << db->lastError().toStdString();
    EXPECT_FALSE(db->compactInto(copy));  // never over an existing file
    QString error;
    auto compacted = Database::openLocal(copy, &error);
    ASSERT_TRUE(compacted) << error.toStdString();
    Recordset back(*compacted, "Article");
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.fieldText("NumArticle"), "A1");
}

}  // namespace
