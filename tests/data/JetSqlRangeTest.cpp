// A Like prefix read as an index range and a Between written once must find exactly the
// rows that Like itself and the Between of either order find.
#include "DataFixture.h"
#include "data/JetSql.h"
#include "data/Recordset.h"
#include "data/SqliteAccess.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

class JetSqlRangeTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        const QStringList types = {"A1",  "a10", "A1x",   "A2",     "a",   QString::fromUtf8("ä1"),
                                   QString::fromUtf8("Ä10"), QString::fromUtf8("\u212A1"), "k1", "K1",
                                   QString::fromUtf8("\u017Fki"), "ski", "SKI", "Ski-1", "sk", "sl", "s", "",
                                   "9",   "10",  "1",     "1e5",    "@",   "`",   "{",   "~x", "~", QString::fromUtf8("A1é"),
                                   "A1 ", "B",   QString::fromUtf8("é"), "f", "Z"};
        const QList<QVariant> sizes = {-5, -3, 0, 1, 9, 10, 150, 170, 1.5, 99.75, QVariant()};
        for (int i = 0; i < types.size(); ++i) {
            Recordset rs(*db, "Article");
            ASSERT_TRUE(rs.addNew());
            rs.setField("NumArticle", QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')));
            rs.setField("Type", types[i]);
            rs.setField("Grandeur", sizes[i % sizes.size()]);
            ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
        }
    }

    QStringList numbers(const Query& q)
    {
        Recordset rs(*db, q);
        EXPECT_TRUE(rs.isOpen()) << rs.lastError().toStdString() << " " << q.sql().toStdString();
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.fieldText("NumArticle");
        out.sort();
        return out;
    }
};

TEST_F(JetSqlRangeTest, LikePrefixRangeKeepsEveryMatch)
{
    Recordset all(*db, Query("SELECT NumArticle, Type FROM Article"));
    for (const QString& pattern : QStringList{"A1*", "a*", "k*", "K1*", "s*", "sk*", "SKI", "Ski-?*", "~*", "@*", "`*", "z*",
                                  "1*", "A1 *", "A1#*", "k1*", "ä1*", "Ä*", "a1x*", "[ab]*", "*1", QString::fromUtf8("ä*"),
                                  QString::fromUtf8("A1é*"), QString::fromUtf8("a1É*"), "S*", "s?i*", "~x*"}) {
        QStringList expected;
        for (all.moveFirst(); !all.eof(); all.moveNext())
            if (JetSql::likeMatch(all.fieldText("Type"), pattern))
                expected << all.fieldText("NumArticle");
        expected.sort();
        const auto q = JetSql::parseStoredQuery(
            "Select * From Article where (Type like " + JetSql::quote(pattern) + ") order by NumArticle",
            sampleTables());
        ASSERT_TRUE(q) << pattern.toStdString();
        EXPECT_EQ(numbers(*q), expected) << pattern.toStdString();
        // An ASCII prefix reads the index as a range; no prefix, or another letter, cannot.
        const bool range = pattern.front().unicode() < 0x80 && pattern.front() != u'[' && pattern.front() != u'*';
        EXPECT_EQ(q->sql().contains(" < ?"), range) << pattern.toStdString();
        // A plain prefix is decided by the range and a comparison without case; Like only
        // for texts with other characters among the first ones.
        const bool ascii = std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c.unicode() < 0x80; });
        const bool plain = range && ascii && pattern.endsWith('*') && pattern.count('*') == 1 && !pattern.contains('?') &&
                           !pattern.contains('#') && !pattern.contains('[');
        EXPECT_EQ(q->sql().contains("NOCASE"), plain) << pattern.toStdString();
        // The windows' own conditions on a name's beginning find the same rows.
        EXPECT_EQ(numbers(Query("SELECT NumArticle FROM Article").whereLike("Type", pattern)), expected)
            << pattern.toStdString();
    }
    // The range itself: lower case, and the next character up for the last one.
    EXPECT_EQ(JetSql::likePrefixRange("A1*"), std::make_pair(QString("a1"), QString("a2")));
    EXPECT_EQ(JetSql::likePrefixRange("Dupon?"), std::make_pair(QString("dupon"), QString("dupoo")));
    EXPECT_FALSE(JetSql::likePrefixRange("*x"));
    EXPECT_FALSE(JetSql::likePrefixRange(QString::fromUtf8("é*")));
    EXPECT_EQ(JetSql::likePrefixRange(QString::fromUtf8("Mü*")), std::make_pair(QString("m"), QString("n")));
}

// How the engine reads the conditions is SQLite's own business (its query plan): a name's
// beginning, accented or not, is a search in the field's index, never a walk over the table.
TEST_F(JetSqlRangeTest, ANamesBeginningSearchesTheIndex)
{
    SKIP_UNLESS_FILES("the files' query plan");
    for (const QString& pattern : {QString("Ski*"), QString::fromUtf8("Mü*"), QString("A1?")}) {
        const Query q = Query("SELECT NumArticle FROM Article").whereLike("Type", pattern);
        sqlite3_stmt* st = SqliteAccess::prepare(*db, "EXPLAIN QUERY PLAN " + q.sql());
        ASSERT_TRUE(st && SqliteAccess::bind(*db, st, q)) << db->lastError().toStdString();
        QStringList plan;
        while (sqlite3_step(st) == SQLITE_ROW)
            plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        EXPECT_TRUE(plan.join('\n').contains("SEARCH Article USING INDEX Article_Type (Type>? AND Type<?)"))
            << pattern.toStdString() << ": " << plan.join('\n').toStdString();
    }
}

// The values of a field as Group By gives them (each spelling of a name that differs only
// in case once, accents apart, the null first), read one seek per value.
TEST_F(JetSqlRangeTest, GroupedValuesAreThoseOfGroupBy)
{
    Recordset plus(*db, "Article");
    ASSERT_TRUE(plus.addNew());
    plus.setField("NumArticle", "NUL");
    ASSERT_TRUE(plus.update());
    const auto valeurs = [&](const Query& q) {
        Recordset rs(*db, q);
        EXPECT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
        QList<QVariant> out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.field("Type");
        return out;
    };
    const QList<QVariant> groupes = valeurs(Query("SELECT Type FROM Article GROUP BY Type"));
    const QList<QVariant> lus = valeurs(JetSql::groupedValues("Article", "Type"));
    ASSERT_EQ(lus.size(), groupes.size());
    EXPECT_TRUE(lus.first().isNull());
    for (int i = 0; i < lus.size(); ++i)
        EXPECT_EQ(JetSql::compareText(lus[i].toString(), groupes[i].toString()), 0) << i;
    // Within one key: the types of the articles of one size.
    const QList<QVariant> d = valeurs(JetSql::groupedValues("Article", "Type", "Grandeur", 10));
    const QList<QVariant> g = valeurs(Query("SELECT Type FROM Article WHERE Grandeur = 10 GROUP BY Type"));
    ASSERT_EQ(d.size(), g.size());
    for (int i = 0; i < d.size(); ++i)
        EXPECT_EQ(JetSql::compareText(d[i].toString(), g[i].toString()), 0) << i;
}

TEST_F(JetSqlRangeTest, BetweenOnceFindsWhatEitherOrderFinds)
{
    const QList<std::pair<QVariant, QVariant>> ends = {
        {"a", "b"},  {"b", "a"},     {"SKI", "ski"}, {"ski", "SKI"}, {"9", "10"}, {"10", "9"},
        {"A", "a1"}, {QString::fromUtf8("é"), "f"}, {"Z", "a"}, {170, 150},  {150, 170}, {9, 10},
        {10, 9},     {-5, -3},       {-3, -5},       {1.5, 1},     {0, 0},     {99.75, 9},
        {QVariant(), 5}, {"5", 9}};
    for (const QString& column : QStringList{"Type", "Grandeur"})
        for (const auto& [a, b] : ends) {
            // The files compare a value of another type by their order of types (numbers
            // before texts, a number as text in a text field); the server refuses to compare a
            // text field with a number or a number field with a text: only the files are
            // tried with such ends.
            const auto autre = [&](const QVariant& v) {
                return !v.isNull() && (v.typeId() == QMetaType::QString) != (column == "Type");
            };
            if (db->onServer() && (autre(a) || autre(b)))
                continue;
            const Query both = Query("SELECT * FROM Article").where(JetSql::betweenExpr(column), JetSql::betweenParams(a, b));
            const Query once = Query("SELECT * FROM Article").whereBetween(column, a, b);
            const Query outside = Query("SELECT * FROM Article").whereBetween(column, a, b, true);
            const Query bothOutside =
                Query("SELECT * FROM Article").where("NOT " + JetSql::betweenExpr(column), JetSql::betweenParams(a, b));
            const std::string what = column.toStdString() + " " + a.toString().toStdString() + ".." + b.toString().toStdString();
            EXPECT_EQ(numbers(once), numbers(both)) << what;
            EXPECT_EQ(numbers(outside), numbers(bothOutside)) << what;
        }
    // Ends that can be put in order go in once; the others keep both orders.
    EXPECT_EQ(JetSql::orderedBounds(170, 150), std::make_pair(QVariant(150), QVariant(170)));
    EXPECT_EQ(JetSql::orderedBounds("ski", "alp"), std::make_pair(QVariant("alp"), QVariant("ski")));
    EXPECT_FALSE(JetSql::orderedBounds(9, 10));        // "9" sorts after "10" in a text column
    EXPECT_FALSE(JetSql::orderedBounds("9", "10"));
    EXPECT_FALSE(JetSql::orderedBounds("Ski", "sKi"));  // equal without case, not as bytes
    EXPECT_FALSE(JetSql::orderedBounds(QVariant(), 1));
    EXPECT_TRUE(Query("SELECT * FROM Article").whereBetween("Grandeur", 170, 150).sql().count("BETWEEN") == 1);

    // The strict reader orders its literal ends the same way.
    const auto q = JetSql::parseStoredQuery("Select * From Article where Grandeur Between 170 And 150", sampleTables());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->sql().count("BETWEEN"), 1);
    EXPECT_EQ(numbers(*q), numbers(Query("SELECT * FROM Article WHERE Grandeur >= 150 AND Grandeur <= 170")));
}

}  // namespace
