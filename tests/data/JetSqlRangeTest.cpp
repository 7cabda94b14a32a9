// A Like prefix read as an index range and a Between written once must find exactly the
// rows that Like itself and the Between of either order find.
#include "DataFixture.h"
#include "data/JetSql.h"
#include "data/Recordset.h"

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
                                  "1*", "A1 *", "A1#*", "k1*", "ä1*", "Ä*", "a1x*", "[ab]*", "*1", QString::fromUtf8("ä*")}) {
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
        const bool plain = range && pattern.endsWith('*') && pattern.count('*') == 1 && !pattern.contains('?') &&
                           !pattern.contains('#') && !pattern.contains('[');
        EXPECT_EQ(q->sql().contains("NOCASE"), plain) << pattern.toStdString();
    }
    // The range itself: lower case, and the next character up for the last one.
    EXPECT_EQ(JetSql::likePrefixRange("A1*"), std::make_pair(QString("a1"), QString("a2")));
    EXPECT_EQ(JetSql::likePrefixRange("Dupon?"), std::make_pair(QString("dupon"), QString("dupoo")));
    EXPECT_FALSE(JetSql::likePrefixRange("*x"));
    EXPECT_FALSE(JetSql::likePrefixRange(QString::fromUtf8("é*")));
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
