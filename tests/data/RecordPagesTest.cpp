#include "DataFixture.h"

#include "data/RecordPages.h"

#include "data/JetSql.h"
#include "data/SqliteAccess.h"

#include <sqlite3.h>

#include <QSet>

#include <numeric>
#include <random>

namespace {

using RecordPagesTest = DataTest;

// 1,000 articles whose order by type and number differs from the order they were stored in.
void articles(Database& db)
{
    Transaction tx(db);
    for (int i = 1; i <= 1000; ++i)
        ASSERT_TRUE(db.exec("INSERT INTO Article (NumArticle, Type) VALUES (?, ?)",
                            {QStringLiteral("A%1").arg(1001 - i, 4, 10, QLatin1Char('0')), i % 2 == 0 ? "ski" : "SNOW"}))
            << db.lastError().toStdString();
    ASSERT_TRUE(tx.commit());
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
    SKIP_UNLESS_FILES("a second connection to the file");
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

// A list sorted on fields with long runs of equal values (equal also when only their case
// differs) and with nulls in them: read forwards, backwards, or from a page in the middle
// outwards, every row comes once, where the whole query puts it.
void pelesMeles(Database& db)
{
    const QVariant types[] = {QVariant(), "ski", "SKI", "snow", "snow"};
    Transaction tx(db);
    for (int i = 1; i <= 4000; ++i)
        ASSERT_TRUE(db.exec("INSERT INTO Article (NumArticle, Type, Marque, Grandeur) VALUES (?, ?, ?, ?)",
                            {QStringLiteral("A%1").arg((i * 7919) % 4001, 5, 10, QLatin1Char('0')), types[i % 5],
                             i % 7 < 3 ? QVariant() : QVariant(QStringLiteral("M%1").arg(i % 4)),
                             i % 11 == 0 ? QVariant() : QVariant(i % 3)}))
            << db.lastError().toStdString();
    ASSERT_TRUE(tx.commit());
}

QList<int> cles(Database& db, const Query& q)
{
    QList<int> r;
    for (Recordset rs(db, q); !rs.eof(); rs.moveNext())
        r << rs.field("Cle").toInt();
    return r;
}

TEST_F(RecordPagesTest, RunsOfEqualValuesAndNullsReadOnceEitherWay)
{
    pelesMeles(*db);
    // Rows of equal marks come in the order of this index's next field, as read whole.
    ASSERT_TRUE(db->exec("CREATE INDEX Article_MarqueGrandeur ON Article (Marque, Grandeur)"));
    struct Cas {
        const char* ordre;
        const char* total;  // the same order made total, as the pages read it
    };
    const Cas cas[] = {
        {"Type, Marque", "Type, Marque, rowid"},
        {"Type DESC", "Type DESC, rowid DESC"},
        {"Marque DESC, Type", "Marque DESC, Type, rowid"},
        {"Grandeur, Type DESC, Marque", "Grandeur, Type DESC, Marque, rowid"},
        {"Article.Marque, \"Type\" ASC", "Marque, Type, rowid"},
        {"", "rowid"},
        {"Marque", "Marque, Grandeur, rowid"},
        {"Marque DESC", "Marque DESC, Grandeur DESC, rowid DESC"},
    };
    const Query base("Select Cle, Type, Marque from Article where Grandeur is null or Grandeur <> ?", {2});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ordre);
        const QList<int> attendu = cles(*db, Query(base).orderBy(c.total));
        ASSERT_GT(attendu.size(), 3 * RecordPages::kPageRows);
        auto lit = [&](RecordPages& pages, int row) {
            const Recordset* r = pages.at(row);
            return r ? r->field(0).toInt() : -1;
        };
        RecordPages avant, arriere, milieu, sauts;
        for (RecordPages* p : {&avant, &arriere, &milieu, &sauts}) {
            ASSERT_TRUE(p->open(db, Query(base).orderBy(c.ordre)));
            EXPECT_TRUE(p->byKey());
            EXPECT_EQ(p->recordCount(), attendu.size());
        }
        QList<int> vus(attendu.size()), vusArriere(attendu.size()), vusMilieu(attendu.size());
        for (int row = 0; row < attendu.size(); ++row)
            vus[row] = lit(avant, row);
        for (int row = attendu.size() - 1; row >= 0; --row)
            vusArriere[row] = lit(arriere, row);
        const int centre = attendu.size() / 2;
        for (int d = 0; d <= attendu.size() + 1; ++d) {
            const int row = d % 2 ? centre + (d + 1) / 2 : centre - d / 2;
            if (row >= 0 && row < attendu.size())
                vusMilieu[row] = lit(milieu, row);
        }
        // Jumps here and there, as the scroll bar's thumb goes, each from the nearest page read.
        QList<int> ordre(attendu.size()), vusSauts(attendu.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        std::shuffle(ordre.begin(), ordre.end(), std::mt19937(7));
        for (int row : ordre)
            vusSauts[row] = lit(sauts, row);
        EXPECT_EQ(vus, attendu);
        EXPECT_EQ(vusArriere, attendu);
        EXPECT_EQ(vusMilieu, attendu);
        EXPECT_EQ(vusSauts, attendu);
    }
}

// Another workstation adds and removes rows while the list is open: the next page, read
// forwards or backwards, goes on from the row the page beside it ended on.
TEST_F(RecordPagesTest, RowsAddedOrRemovedElsewhereShiftNoPage)
{
    SKIP_UNLESS_FILES("a second connection to the file");
    articles(*db);
    const Query q = Query("Select Cle, NumArticle from Article").orderBy("NumArticle");
    const QList<int> avant = cles(*db, q);
    sqlite3* autre = nullptr;
    ASSERT_EQ(sqlite3_open(db->path().toUtf8().constData(), &autre), SQLITE_OK);
    ASSERT_TRUE(JetSql::install(autre));
    auto ecrit = [&](const char* sql) {
        char* erreur = nullptr;
        EXPECT_EQ(sqlite3_exec(autre, sql, nullptr, nullptr, &erreur), SQLITE_OK) << (erreur ? erreur : "");
        sqlite3_free(erreur);
    };

    RecordPages pages;
    ASSERT_TRUE(pages.open(db, q));
    ASSERT_EQ(pages.at(10)->field(0).toInt(), avant[10]);
    // Two rows more and one less among the first page's.
    ecrit("INSERT INTO Article (NumArticle) VALUES ('A0010b'), ('A0000')");
    ecrit("DELETE FROM Article WHERE NumArticle = 'A0020'");
    for (int row = 256; row < 512; ++row)
        ASSERT_EQ(pages.at(row)->field(0).toInt(), avant[row]) << row;

    RecordPages fin;
    ASSERT_TRUE(fin.open(db, q));
    const QList<int> ensuite = cles(*db, q);
    ASSERT_EQ(fin.at(ensuite.size() - 1)->field(0).toInt(), ensuite.back());
    ecrit("DELETE FROM Article WHERE NumArticle IN ('A0005', 'A0006', 'A0990')");
    ecrit("INSERT INTO Article (NumArticle) VALUES ('A0995b')");
    const int page = (ensuite.size() - 1) / RecordPages::kPageRows;
    for (int row = page * RecordPages::kPageRows - 1; row >= (page - 1) * RecordPages::kPageRows; --row)
        ASSERT_EQ(fin.at(row)->field(0).toInt(), ensuite[row]) << row;
    sqlite3_close(autre);
}

// Queries the reading by key cannot cut apart are read by their place, rows unchanged; a
// condition with an Or of its own keeps its meaning under the page's own condition.
TEST_F(RecordPagesTest, EveryFormOfQueryGivesItsRows)
{
    pelesMeles(*db);
    struct Cas {
        const char* sql;
        const char* ordre;
        bool parCle;
    };
    const Cas cas[] = {
        {"Select * from Article where Type = 'snow' or Type is null", "NumArticle", true},
        {"select Cle, NumArticle from Article where Grandeur = 1 order by NumArticle desc", "", true},
        {"Select a.Cle from Article a where a.Type = 'ski'", "a.NumArticle", false},
        {"Select Cle, NumArticle AS n from Article", "n, Cle", false},
        // The server reads no name of the select list in a condition.
        {MoteurEssai::serveur() ? "Select Cle, Grandeur * 2 AS g from Article where Grandeur * 2 > 0"
                                : "Select Cle, Grandeur * 2 AS g from Article where g > 0",
         "Cle", MoteurEssai::serveur()},
        {"Select Cle from Article where Cle in (select Cle from Article where Type = 'ski')", "lower(NumArticle), Cle", false},
        {"Select Cle, count(*) AS n from Article group by Cle", "Cle", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.sql);
        const Query q = Query(c.sql).orderBy(c.ordre);
        const QList<int> attendu = cles(*db, q);
        ASSERT_GT(attendu.size(), RecordPages::kPageRows);
        RecordPages pages;
        ASSERT_TRUE(pages.open(db, q)) << pages.lastError().toStdString();
        EXPECT_EQ(pages.byKey(), c.parCle);
        QSet<int> vus;
        for (int row = attendu.size() - 1; row >= 0; --row) {
            const Recordset* r = pages.at(row);
            ASSERT_TRUE(r) << row;
            vus.insert(r->field("Cle").toInt());
        }
        EXPECT_EQ(vus.size(), attendu.size());
        for (int row : {0, int(attendu.size()) / 2, int(attendu.size()) - 1})
            EXPECT_EQ(pages.at(row)->field("Cle").toInt(), attendu[row]) << row;
    }
}

}  // namespace
