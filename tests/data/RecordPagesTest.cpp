#include "DataFixture.h"

#include "data/RecordPages.h"

#include <sqlite3.h>

namespace {

using RecordPagesTest = DataTest;

// 1,000 articles whose order by type and number differs from the order they were stored in.
void articles(Database& db)
{
    ASSERT_TRUE(db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                        "INSERT INTO Article (NumArticle, Type) SELECT printf('A%04d', 1001 - i), "
                        "CASE i % 2 WHEN 0 THEN 'ski' ELSE 'SNOW' END FROM n"));
}

// Every row of the list is where the whole query puts it, in every page and in any order
// of asking; the count comes with the first page; a row past the end is none.
TEST_F(RecordPagesTest, RowsComeInTheQuerysOrderPageByPage)
{
    articles(*db);
    const Query q = Query("Select NumArticle, Type from Article where Type <> ?", {"x"}).orderBy("Type, NumArticle");
    Recordset tout(*db, q);
    ASSERT_EQ(tout.recordCount(), 1000);
    RecordPages pages;
    ASSERT_TRUE(pages.open(db, q)) << pages.lastError().toStdString();
    EXPECT_EQ(pages.recordCount(), 1000);
    EXPECT_EQ(pages.fieldIndex("type"), 1);
    for (int row : {0, 255, 256, 999, 511, 1, 700, 300, 999, 0}) {
        tout.setPosition(row);
        const Recordset* r = pages.at(row);
        ASSERT_TRUE(r) << row;
        EXPECT_EQ(r->field(0).toString(), tout.field(0).toString()) << row;
    }
    // More pages than are kept, then the first again.
    for (int row = 0; row < 1000; row += 37)
        ASSERT_TRUE(pages.at(row)) << row;
    EXPECT_EQ(pages.at(0)->field(0).toString(), "A0001");  // "ski" before "SNOW", whatever the case
    EXPECT_FALSE(pages.at(1000));
    EXPECT_FALSE(pages.at(-1));

    RecordPages vide;
    ASSERT_TRUE(vide.open(db, Query("Select NumArticle from Article where Type = ?", {"luge"})));
    EXPECT_EQ(vide.recordCount(), 0);
    EXPECT_FALSE(vide.at(0));

    RecordPages refusee;
    EXPECT_FALSE(refusee.open(db, Query("Select Nothing from Article")));
    EXPECT_FALSE(refusee.lastError().isEmpty());
}

// Between two pages nothing is left reading the file: another workstation saves at once.
TEST_F(RecordPagesTest, NoReadStaysOpenBetweenPages)
{
    articles(*db);
    RecordPages pages;
    ASSERT_TRUE(pages.open(db, Query("Select * from Article").orderBy("NumArticle")));
    ASSERT_TRUE(pages.at(600));
    sqlite3* autre = nullptr;
    ASSERT_EQ(sqlite3_open(db->path().toUtf8().constData(), &autre), SQLITE_OK);
    char* erreur = nullptr;
    EXPECT_EQ(sqlite3_exec(autre, "UPDATE Article SET Marque = 'Rossignol'", nullptr, nullptr, &erreur), SQLITE_OK)
        << (erreur ? erreur : "");
    sqlite3_free(erreur);
    sqlite3_close(autre);
}

}  // namespace
