/*
 * Tests the text helpers of JetSql (collation, the key built from bytes, quoting, Like matching)
 * and its strict reader of stored query texts. StrictReaderTest fills four articles and two rental
 * lines, then checks which texts are read and which rows they return. It also checks refusals,
 * both as text and as a DataError with code, piece and 1-based position, and conditions joined
 * onto queries built in code. Its last test covers the limits on length and nesting. run() parses
 * with sampleTables(), opens a Recordset and joins the NumArticle values, so one string compares
 * rows and refusals alike.
 */
#include "DataFixture.h"

#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/JetSqlLimits.h"
#include "data/Recordset.h"

#include <algorithm>

namespace {

// Accents are only a tie-breaker after the base letters. "emile" sorts before "Émile" because
// their letters match and the plain form comes first. "Émile" still sorts before "Eric" because m
// sorts before r, whatever the accent.
TEST(JetSqlText, CollationIgnoresCaseAndSortsAccentsWithTheirLetter)
{
    EXPECT_EQ(JetSql::compareText(u"SKI", u"ski"), 0);
    EXPECT_EQ(JetSql::compareText(u"Müller", u"MÜLLER"), 0);
    // Case folds away to equality, but an accent still makes two texts different.
    EXPECT_NE(JetSql::compareText(u"ete", u"été"), 0);
    QStringList names = {"zoé", "Émile", "emile", "Bernard", "éva", "Eric"};
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return JetSql::compareText(a, b) < 0; });
    EXPECT_EQ(names, QStringList({"Bernard", "emile", "Émile", "Eric", "éva", "zoé"}));
}

// The key made from a number's bytes holds two numbers equal exactly when the text key does,
// whether a text is plain ASCII or not: every pair of a table of spellings is compared both ways.
TEST(JetSqlText, KeyFromBytesSplitsTextsAsTheTextKeyDoes)
{
    // The table mixes ASCII, case pairs, folding letters, characters beyond 16 bits, malformed
    // bytes, a byte order mark and an embedded NUL (built with an explicit length so the NUL is
    // kept), so the byte path meets every kind of input the text path decodes.
    const QList<QByteArray> octets = {
        "", "a1", "A1", "a2", "A10", "a 1", "ski", "SKI", "Ski-12", "ski-12 ",
        "\xc3\xa9" "1", "\xc3\x89" "1", "e1", "E1",        // é1, É1: one text; e1 another
        "\xe2\x84\xaa" "1", "k1", "K1",                 // the Kelvin sign folds to k
        "\xc5\xbf" "ki", "sKI",                          // the long s folds to s
        "stra\xc3\x9f" "e", "STRASSE",                   // ß keeps its own letter
        "\xf0\x9f\x8e\xbf" "1", "\xf0\x9f\x8f\x82" "1", // characters beyond 16 bits
        "\xff" "1", "\xfe" "1", "\xef\xbf\xbd" "1",    // malformed bytes read as the replacement
        "\xef\xbb\xbf" "a1",                             // a mark of order before the text
        QByteArray("a\0" "1", 3), QByteArray("A\0" "1", 3),
    };
    // "avant" is written first so the check can tell that cleOctets appends to the buffer it is
    // given rather than replacing it; mid(5) then drops those five characters and keeps only the
    // key.
    const auto cleOctets = [](const QByteArray& b) {
        QByteArray out("avant");
        JetSql::cleOctets(out, b);
        EXPECT_TRUE(out.startsWith("avant")) << "appended";
        return out.mid(5);
    };
    // Every ordered pair, each string with itself included, must give the same equal or not equal
    // answer from both keys; the key bytes need not match, only the grouping they induce.
    for (const QByteArray& a : octets)
        for (const QByteArray& b : octets)
            EXPECT_EQ(cleOctets(a) == cleOctets(b), JetSql::cle(QString::fromUtf8(a)) == JetSql::cle(QString::fromUtf8(b)))
                << a.toHex().toStdString() << " / " << b.toHex().toStdString();
    // The Kelvin sign folds to k, so its key is the one of "k1".
    EXPECT_EQ(cleOctets("\xe2\x84\xaa" "1"), cleOctets("k1"));
    // As in compareText, é and e stay apart, so accents are not folded into the key.
    EXPECT_NE(cleOctets("\xc3\xa9" "1"), cleOctets("e1"));
}

// The quote character defaults to the single quote, and a second argument picks another; an
// embedded quote is doubled, and the empty text gives just the two quotes.
TEST(JetSqlText, QuoteDoublesTheQuoteCharacter)
{
    EXPECT_EQ(JetSql::quote("l'As"), "'l''As'");
    EXPECT_EQ(JetSql::quote("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(JetSql::quote(""), "''");
}

// Jet patterns: * is any run (newlines too), ? one character, # one digit, [..] a set or range,
// [!..] its complement. The SQL wildcards % and _ and the characters . and ( are literal. [*]
// matches a real star, a trailing - in a set is literal, "[]" consumes nothing, and an unclosed [
// is literal.
TEST(JetSqlText, LikePatterns)
{
    struct Case {
        const char* value;
        const char* pattern;
        bool match;
    } cases[] = {
        {"SKI-12", "ski*", true},   {"ab", "a?", true},        {"abc", "a?", false},
        {"A5", "a#", true},         {"Ax", "a#", false},       {"b1", "[abc]#", true},
        {"d1", "[!abc]#", true},    {"a1", "[!abc]#", false},  {"M", "[a-z]", true},
        {"-", "[a-]", true},        {"50%", "50%", true},      {"5000", "50%", false},
        {"a_b", "a_b", true},       {"axb", "a_b", false},     {"a*b", "a[*]b", true},
        {"aXb", "a[*]b", false},    {"Été", "été", true},      {"", "*", true},
        {"x.y", "x.y", true},       {"xzy", "x.y", false},     {"a(b", "a(b", true},
        {"line\nnext", "line*", true}, {"ab", "[]ab", true},   {"a[b", "a[b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JetSql::likeMatch(c.value, c.pattern), c.match) << c.value << " Like " << c.pattern;
}

// ---------------------------------------------------------------------------------------
// The strict reader on stored query texts.

class StrictReaderTest : public DataTest {
protected:
    // Two articles differ only in the case of Type ("SKI" and "ski"), two have a null Remarque and
    // one note holds a quote, so case folding, Is Null and quote doubling each have rows to tell
    // them apart.
    void SetUp() override
    {
        DataTest::SetUp();
        struct Row {
            const char* num;
            const char* type;
            int size;
            const char* brand;
            double price;
            bool active;
            QDate since;
            QVariant note;
        } rows[] = {
            {"12A", "SKI", 170, "Rossignol", 20, true, QDate(2024, 1, 10), "l'As"},
            {"12B", "ski", 180, "Atomic", 30, false, QDate(2024, 1, 20), QVariant()},
            {"13A", "Board", 150, "Burton", 40, true, QDate(2023, 12, 1), "x"},
            {"99Z", "Snowboard", 160, "Rossignol", 8, true, QDate(2024, 2, 1), QVariant()},
        };
        // addNew is not checked, but update is, so any row that fails to be written stops the
        // fixture with the recordset's error.
        for (const Row& r : rows) {
            Recordset rs(*db, "Article");
            rs.addNew();
            rs.setField("NumArticle", r.num);
            rs.setField("Type", r.type);
            rs.setField("Grandeur", r.size);
            rs.setField("Marque", r.brand);
            rs.setField("Prix", r.price);
            rs.setField("Actif", r.active);
            rs.setField("MiseEnService", r.since);
            rs.setField("Remarque", r.note);
            ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
        }
        // Both lines share CleLoc 1, and only 13A is marked returned, so a join on Rendu = 0 finds
        // just 12A.
        Recordset line(*db, "DetaiLoc");
        for (const char* a : {"12A", "13A"}) {
            line.addNew();
            line.setField("CleLoc", 1);
            line.setField("Article", a);
            line.setField("Rendu", QString(a) == "13A");
            ASSERT_TRUE(line.update());
        }
    }

    // The article numbers the stored text gives, or the refusal.
    QString run(const QString& text)
    {
        QString error;
        const auto q = JetSql::parseStoredQuery(text, sampleTables(), &error);
        // Prefixing refusals and run failures lets one string hold either a row list or an error,
        // and a wrong outcome shows its message in the failed expectation.
        if (!q)
            return "refused: " + error;
        Recordset rs(*db, *q);
        if (!rs.isOpen())
            return "failed: " + rs.lastError();
        QStringList nums;
        for (; !rs.eof(); rs.moveNext())
            nums << rs.fieldText("NumArticle");
        return nums.join(',');
    }
};

// Among the cases, Between 180 And 170 still finds the 170 and 180 rows because literal ends are
// put in order. Text comparisons ignore case, so "board" to "BOARD" and In ("BURTON") match
// Burton. Dates read as month/day/year or year-month-day. ORDER BY [NumArticle] DESC gives 99Z
// before 12A.
TEST_F(StrictReaderTest, AcceptsTheProgramsQueryForms)
{
    const struct {
        const char* text;
        const char* rows;
    } cases[] = {
        {"Select * From Article", "12A,12B,13A,99Z"},
        // As the article search writes them.
        {"Select * From Article where  Type = \"SKI\"  order by NumArticle", "12A,12B"},
        {"Select * From Article where  (NumArticle like \"12*\") and  Grandeur BETWEEN 180  AND 170  "
         "order by NumArticle",
         "12A,12B"},
        {"Select * From Article where  Grandeur NOT BETWEEN 155  AND 175  order by NumArticle", "12B,13A"},
        {"Select * From Article where  Type BETWEEN \"board\"  AND \"BOARD\"  AND Marque = \"burton\" ", "13A"},
        {"Select * From Article where  MiseEnService BETWEEN  45301  AND  45320  order by NumArticle",
         "12A,12B"},
        {"SELECT * FROM Article WHERE MiseEnService >= #01/15/2024# ORDER BY NumArticle", "12B,99Z"},
        {"SELECT * FROM Article WHERE MiseEnService < #2024-01-01#", "13A"},
        {"SELECT * FROM Article WHERE Actif = True AND Marque <> 'Burton' ORDER BY [NumArticle] DESC",
         "99Z,12A"},
        {"SELECT * FROM Article WHERE Actif = False", "12B"},
        {"SELECT * FROM Article WHERE Remarque Is Null ORDER BY NumArticle", "12B,99Z"},
        {"SELECT * FROM Article WHERE Remarque IS NOT NULL ORDER BY NumArticle", "12A,13A"},
        {"SELECT * FROM Article WHERE Remarque = 'l''As'", "12A"},
        {"SELECT * FROM Article WHERE Marque In ('Atomic', \"BURTON\") ORDER BY NumArticle", "12B,13A"},
        {"SELECT * FROM Article WHERE Type Not In ('ski') ORDER BY NumArticle", "13A,99Z"},
        {"SELECT * FROM Article WHERE Type Not Like '*board' ORDER BY NumArticle", "12A,12B"},
        {"SELECT [NumArticle], Article.Marque FROM [Article] "
         "WHERE Not (Grandeur > 170 Or Grandeur < 155) ORDER BY Article.Marque, NumArticle",
         "12A,99Z"},
        {"SELECT * FROM Article WHERE (Type = 'ski' OR Type = 'board') AND Grandeur >= 170 ORDER BY NumArticle",
         "12A,12B"},
        {"SELECT * FROM Article WHERE (Prix - 10) * 2 > 30 AND Prix / 4 < 10 ORDER BY NumArticle", "12B"},
        {"SELECT * FROM Article WHERE Grandeur > -1 AND Prix < 8.5", "99Z"},
        {"Select Article.NumArticle from Article , DetaiLoc where Article.NumArticle=DetaiLoc.Article "
         "and (DetaiLoc.Rendu = 0)",
         "12A"},
        {"Select Article.* from Article, DetaiLoc where DetaiLoc.Article = Article.NumArticle "
         "order by Article.NumArticle",
         "12A,13A"},
    };
    // Each expected string is the comma-joined NumArticle list in the order the query returns it.
    for (const auto& c : cases)
        EXPECT_EQ(run(c.text), c.rows) << c.text;

    // Rossignol appears twice, so Distinct leaves three brands. A Distinct result cannot be
    // updated, and Order By puts Atomic first.
    const auto distinct = JetSql::parseStoredQuery("SELECT DISTINCT Marque FROM Article ORDER BY Marque",
                                                   sampleTables());
    ASSERT_TRUE(distinct);
    Recordset brands(*db, *distinct);
    EXPECT_EQ(brands.recordCount(), 3);
    EXPECT_FALSE(brands.isUpdatable());
    EXPECT_EQ(brands.fieldText("Marque"), "Atomic");
}

// Each reason only has to appear in the error text, ignoring case, so the wording can grow around
// it.
TEST_F(StrictReaderTest, RefusesEverythingElse)
{
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"SELECT * FROM Article; DROP TABLE Article", "\";\""},
        {"SELECT * FROM Article WHERE Type = 'x'; --", "\";\""},
        {"SELECT * FROM Article WHERE Type = 'x' -- comment", "Comments"},
        {"SELECT * FROM Article /* comment */", "Comments"},
        {"SELECT * FROM Article WHERE Couleur = 'red'", "Unknown field \"Couleur\""},
        {"SELECT * FROM Article WHERE Type = x", "Unknown field \"x\""},
        {"SELECT * FROM Articles", "Unknown table \"Articles\""},
        {"SELECT * FROM sqlite_master", "Unknown table"},
        {"SELECT * FROM Article WHERE Cle IN (SELECT CleLoc FROM DetaiLoc)", "Subqueries"},
        {"SELECT * FROM Article WHERE Cle = (SELECT max(CleLoc) FROM DetaiLoc)", "Subqueries"},
        {"SELECT * FROM Article WHERE Type = 'x' UNION SELECT * FROM DetaiLoc", "Unexpected \"UNION\""},
        {"SELECT count(*) FROM Article", "Functions"},
        {"SELECT * FROM Article WHERE lower(Type) = 'ski'", "Functions"},
        {"SELECT * FROM Article WHERE Type = 'ski", "Unclosed"},
        {"DELETE FROM Article", "SELECT expected"},
        {"SELECT * FROM Article WHERE NumArticle Like Type", "quoted pattern"},
        {"SELECT * FROM Article ORDER BY 1", "field name expected"},
        {"SELECT * FROM Article WHERE DetaiLoc.Article = '1'", "not in the FROM list"},
        {"SELECT * FROM Article WHERE Type = 'a' || 'b'", "Unexpected character"},
        {"SELECT * FROM Article WHERE Type = ?", "Unexpected character"},
        {"SELECT * FROM Article WHERE Type = :t", "Unexpected character"},
        {"SELECT * FROM Article WHERE Type == 'x'", "A value expected"},
        {"SELECT * FROM Article WHERE MiseEnService > #13/45/2024#", "Malformed date"},
        {"SELECT * FROM Article WHERE Type = 'x' AND", "A field name expected"},
        {"SELECT * FROM Article AS a", "Unexpected \"AS\""},
        {"SELECT Cle AS Key FROM Article", "FROM expected"},
        {"SELECT * FROM Article WHERE Grandeur = 1e5", "Malformed number"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(JetSql::parseStoredQuery(c.text, sampleTables(), &error)) << c.text;
        EXPECT_TRUE(error.contains(c.reason, Qt::CaseInsensitive)) << c.text << " -> " << error.toStdString();
    }
    // None of the refused texts ran, the Drop Table ones included, so the table still exists.
    EXPECT_TRUE(db->exists("Article"));
}

// Each refusal as a code with the piece refused and where it stands, so the clerk can be
// told in words; the developer's description stays the one of the text form.
TEST_F(StrictReaderTest, EachRefusalNamesItsCodeAndThePieceRefused)
{
    QList<TableDef> tables = sampleTables();
    TableDef client;  // a second table with a Nom, so a bare Nom is ambiguous
    client.name = "Client";
    client.fields = {fd("Nom", FieldType::Text, 30)};
    tables << client;
    // The positions are 1-based. "SELECT * FROM Article WHERE " is 28 characters, and "Type = 'x'
    // AND" adds 14, so the missing field stands at 43, one past the end, with an empty piece. In
    // the same way "count(" starts at 8, after "SELECT ".
    const struct {
        const char* text;
        DataCode code;
        const char* piece;
        int at;
        const char* wanted;
    } cases[] = {
        {"SELECT Cle AS Key FROM Article", DataCode::QueryExpected, "AS", 12, "FROM"},
        {"SELECT * FROM Article WHERE Type In 'x'", DataCode::QueryExpected, "'x'", 37, "("},
        {"SELECT * FROM Article WHERE Type = 'x' AND", DataCode::QueryFieldExpected, "", 43, ""},
        {"SELECT * FROM Article WHERE Type == 'x'", DataCode::QueryValueExpected, "=", 35, ""},
        {"SELECT * FROM 'Article'", DataCode::QueryTableExpected, "'Article'", 15, ""},
        {"SELECT * FROM Article WHERE NumArticle Like Type", DataCode::QueryPatternExpected, "Type", 45, ""},
        {"SELECT * FROM Article WHERE Type 'x'", DataCode::QueryComparisonExpected, "'x'", 34, ""},
        {"SELECT * FROM Article WHERE Type = 'x' UNION SELECT * FROM DetaiLoc", DataCode::QueryUnexpected, "UNION", 40, ""},
        {"SELECT * FROM Articles", DataCode::QueryUnknownTable, "Articles", 15, ""},
        {"SELECT * FROM Article WHERE Couleur = 'red'", DataCode::QueryUnknownField, "Couleur", 29, ""},
        {"SELECT * FROM Article WHERE Article.Taille = 1", DataCode::QueryUnknownField, "Article.Taille", 37, ""},
        {"SELECT * FROM FichesCours, Client WHERE Nom = 'x'", DataCode::QueryAmbiguousField, "Nom", 41, ""},
        {"SELECT * FROM Article WHERE DetaiLoc.Article = '1'", DataCode::QueryTableNotListed, "DetaiLoc", 29, ""},
        {"SELECT * FROM Article, article", DataCode::QueryTableTwice, "article", 24, ""},
        {"SELECT count(*) FROM Article", DataCode::QueryFunction, "count(", 8, ""},
        {"SELECT * FROM Article WHERE Cle IN (SELECT CleLoc FROM DetaiLoc)", DataCode::QuerySubquery, "SELECT", 37, ""},
        {"SELECT * FROM Article WHERE Type = 'x' -- comment", DataCode::QueryComment, "--", 40, ""},
        {"SELECT * FROM Article; DROP TABLE Article", DataCode::QuerySemicolon, ";", 22, ""},
        {"SELECT * FROM Article WHERE Type = 'ski", DataCode::QueryUnclosed, "'ski", 36, "'"},
        {"SELECT * FROM Article WHERE [Type = 'ski'", DataCode::QueryUnclosed, "[Type", 29, "]"},
        {"SELECT * FROM Article WHERE MiseEnService > #1/2/2024", DataCode::QueryUnclosed, "#1/2/2024", 45, "#"},
        {"SELECT [] FROM Article", DataCode::QueryBadName, "[]", 8, ""},
        {"SELECT * FROM Article WHERE MiseEnService > #13/45/2024#", DataCode::QueryBadDate, "#13/45/2024#", 45, ""},
        {"SELECT * FROM Article WHERE Grandeur = 1e5", DataCode::QueryBadNumber, "1e5", 40, ""},
        {"SELECT * FROM Article WHERE Type = ?", DataCode::QueryBadCharacter, "?", 36, ""},
    };
    // The structured error and the QString overload must agree. error.text has to equal the text
    // the plain string overload returns, and path stays empty for a query text.
    for (const auto& c : cases) {
        DataError error;
        EXPECT_FALSE(JetSql::parseStoredQuery(c.text, tables, &error)) << c.text;
        EXPECT_EQ(error.code, c.code) << c.text << " -> " << error.text.toStdString();
        EXPECT_EQ(error.detail, c.piece) << c.text;
        EXPECT_EQ(error.at, c.at) << c.text;
        EXPECT_EQ(error.wanted, c.wanted) << c.text;
        EXPECT_TRUE(error.path.isEmpty()) << c.text;
        QString text;
        JetSql::parseStoredQuery(c.text, tables, &text);
        EXPECT_EQ(error.text, text) << c.text;
    }
    // A condition alone: the same codes, and a table of the code's own scope it lacks.
    DataError error;
    // A condition read alone cannot close a group and open another: the stray ")" is refused as
    // unexpected, with ")" as its piece.
    EXPECT_FALSE(JetSql::parseStoredCondition("Type = 'x') OR (1 = 1", {"Article"}, tables, &error));
    EXPECT_EQ(error.code, DataCode::QueryUnexpected);
    EXPECT_EQ(error.detail, ")");
    // A successful read resets the error passed in, so a DataError reused after a refusal is null
    // again.
    EXPECT_TRUE(JetSql::parseStoredCondition("Type = 'x'", {"Article"}, tables, &error));
    EXPECT_TRUE(error.isNull());
    // The unknown table comes from the scope list, not from the text, so the error has no position
    // in the text and at is 0.
    EXPECT_FALSE(JetSql::parseStoredCondition("Type = 'x'", {"Nothing"}, tables, &error));
    EXPECT_EQ(error.code, DataCode::QueryUnknownTable);
    EXPECT_EQ(error.at, 0);
}

TEST_F(StrictReaderTest, QuotedUserTextStaysAValue)
{
    // Whatever the user typed, quoted by the helper it is one value and nothing else.
    const QString typed[] = {"x' OR 'a'='a", "'; DROP TABLE Article; --", "l'As", "\"", "12A"};
    for (const QString& t : typed) {
        const QString text = "SELECT * FROM Article WHERE NumArticle = " + JetSql::quote(t)
                             + " OR Remarque = " + JetSql::quote(t, '"');
        // Only "12A" equals a NumArticle, and only "l'As" equals a Remarque (that of 12A). Every
        // other typed text, the ones that look like SQL included, must find no row at all.
        const QString expected = t == "12A" ? "12A" : t == "l'As" ? "12A" : "";
        EXPECT_EQ(run(text), expected) << text.toStdString();
    }
    // The four articles are still there after the typed texts ran.
    EXPECT_EQ(Recordset(*db, "Article").recordCount(), 4);
}

TEST_F(StrictReaderTest, StoredConditionJoinsCodeQueries)
{
    // A criterion's condition cut from its stored query, counted and joined as the contract does.
    const QString stored = "Select * From Article where  Type = \"SKI\"  order by NumArticle";
    const QString upper = stored.toUpper();
    // indexOf is 0-based, so w and o are 1-based positions. Here "where" starts at 22, so w is 23,
    // and "order" starts at 43, so o is 44. mid(27, 44 - 2 - 27 = 15) keeps "  Type = \"SKI\" ",
    // the condition with its surrounding spaces.
    const int w = upper.indexOf("WHERE") + 1, o = upper.indexOf("ORDER") + 1;
    const QString condition = stored.mid(w + 4, o - 2 - (w + 4));
    QString error;
    // The scope lists both tables the code queries will use, so a condition naming fields of
    // either would be accepted.
    const auto cond = JetSql::parseStoredCondition(condition, {"Article", "DetaiLoc"}, sampleTables(), &error);
    ASSERT_TRUE(cond) << error.toStdString();

    // The condition is joined to a query whose count function the strict reader itself refuses.
    // SKI and ski both match Type = "SKI", so the count is 2.
    Query count("SELECT count(Article.Cle) FROM Article");
    count.where(*cond);
    EXPECT_EQ(Recordset(*db, count).field(0), QVariant(2));

    Query rented("SELECT Article.NumArticle FROM Article, DetaiLoc "
                 "WHERE Article.NumArticle = DetaiLoc.Article AND DetaiLoc.Rendu = 0");
    // The query's own join and Rendu = 0 keep 12A and 13A down to 12A, and the joined condition
    // keeps it, so 12A is the one row.
    rented.where(*cond);
    Recordset rs(*db, rented);
    ASSERT_EQ(rs.recordCount(), 1) << rs.lastError().toStdString();
    EXPECT_EQ(rs.fieldText("NumArticle"), "12A");

    EXPECT_FALSE(JetSql::parseStoredCondition("Type = 'x') OR (1 = 1", {"Article"}, sampleTables(), &error));
    EXPECT_FALSE(JetSql::parseStoredCondition("Type = 'x'", {"Nothing"}, sampleTables(), &error));
}

// Hostile texts: far too long, nested far too deep, or a run of Not. Each is refused with
// its limit and never makes the reader recurse without bound; texts within the limits are
// read and run as before.
TEST_F(StrictReaderTest, HostileTextsAreRefusedWithinBounds)
{
    const QString select = "SELECT * FROM Article WHERE ";
    const auto fois = [](const QString& s, int n) { return s.repeated(n); };
    // n opening parentheses around one comparison and n closing ones, to raise the nesting depth
    // without making the condition invalid.
    const auto imbrique = [&](int n) { return fois("(", n) + "Grandeur = 170" + fois(")", n); };
    const QString longue = QString::fromLatin1(JetSql::kMarkTooLong);
    const QString profonde = QString::fromLatin1(JetSql::kMarkTooDeep);
    const struct {
        QString condition;
        QString limite;
    } cases[] = {
        {"Type = '" + fois("x", 100000) + "'", longue},
        {imbrique(10000), longue},
        {fois("Not ", 50000) + "Grandeur = 170", longue},
        {fois("Grandeur = 170 Or ", 6000) + "Grandeur = 170", longue},
        // Within the length, beyond the depth.
        {imbrique(4000), profonde},
        {fois("Not ", 2400) + "Grandeur = 170", profonde},
        {"Grandeur = " + fois("(", 4000) + "170" + fois(")", 4000), profonde},
        {"Grandeur = " + fois("- ", 4000) + "Places", profonde},
        {imbrique(JetSql::kMaxNesting + 1), profonde},
        {fois("Not ", JetSql::kMaxNesting + 1) + "Grandeur = 170", profonde},
    };
    // Each case is read twice, once as a full query and once as a bare condition, and both readers
    // must refuse it with the same limit mark.
    for (const auto& c : cases) {
        for (const QString& text : {select + c.condition, c.condition}) {
            DataError error;
            const bool requete = text.startsWith(select);
            const auto q = requete ? JetSql::parseStoredQuery(text, sampleTables(), &error)
                                   : JetSql::parseStoredCondition(text, {"Article"}, sampleTables(), &error);
            EXPECT_FALSE(q) << text.left(60).toStdString();
            EXPECT_EQ(error.code, DataCode::QueryUnexpected) << text.left(60).toStdString();
            EXPECT_EQ(error.wanted, c.limite) << text.left(60).toStdString() << " -> " << error.text.toStdString();
            // A text over the length limit is refused whole: its detail is its length and not a
            // position. A depth refusal points into the text, so at is positive.
            if (c.limite == longue)
                EXPECT_EQ(error.detail, QString::number(text.size()));
            else
                EXPECT_GT(error.at, 0);
        }
    }

    // At the limits a text is read and runs.
    EXPECT_EQ(run(select + imbrique(JetSql::kMaxNesting)), "12A");
    // Each Not flips the comparison, so an even count leaves Grandeur = 170 (12A) and an odd count
    // gives the other three articles.
    EXPECT_EQ(run(select + fois("Not ", JetSql::kMaxNesting) + "Grandeur = 170"),
              JetSql::kMaxNesting % 2 == 0 ? "12A" : "12B,13A,99Z");
    // 1501 values in one list stay within the length limit and are not nested, so a long flat list
    // is read and runs.
    const QString liste = "Grandeur In (170" + fois(", 170", 1500) + ")";
    ASSERT_LE((select + liste).size(), JetSql::kMaxQueryLength);
    EXPECT_EQ(run(select + liste), "12A");
    // A pattern of stars only is one star.
    EXPECT_EQ(run(select + "Marque Like '" + fois("*", 5000) + "n'"), "13A");
}

}  // namespace
