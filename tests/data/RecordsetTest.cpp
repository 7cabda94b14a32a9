/*
 * Exercises Recordset, Query, Lecteur and Transaction against the database of the DataTest
 * fixture. Rows are added through a Recordset on Article, then read back through Query objects
 * with bound values, either whole into a Recordset or a row at a time through Lecteur. The tests
 * check how values are converted when set and stored, that text comparison ignores case, the
 * pattern and range helpers of Query, moving and editing, which selects can be changed, and nested
 * transactions. The counts the tests expect assume Article starts with no rows.
 */
#include "DataFixture.h"

#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"
#include "data/Query.h"
#include "data/Recordset.h"


namespace {

// Two helpers: addArticle writes one Article row through an addNew, setField and update cycle and
// returns its counter, and numbers lists the NumArticle text of each row a query gives, in the
// query's order.
class RecordsetTest : public DataTest {
protected:
    // Adds an article and gives its counter.
    int addArticle(const QString& num, const QString& type, int size = 0, const QVariant& brand = {})
    {
        // Every setField is checked, so a refused value fails the calling test instead of leaving
        // the field unset without notice.
        Recordset rs(*db, "Article");
        EXPECT_TRUE(rs.addNew());
        EXPECT_TRUE(rs.setField("NumArticle", num));
        EXPECT_TRUE(rs.setField("Type", type));
        EXPECT_TRUE(rs.setField("Grandeur", size));
        EXPECT_TRUE(rs.setField("Marque", brand));
        EXPECT_TRUE(rs.update()) << rs.lastError().toStdString();
        // Cle is the table's counter, read from the row that update leaves current.
        return rs.field("Cle").toInt();
    }

    QStringList numbers(const Query& q)
    {
        Recordset rs(*db, q);
        EXPECT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
        QStringList out;
        // Walks from the first row to eof, so the list keeps the query's order and the callers
        // compare lists element by element.
        for (; !rs.eof(); rs.moveNext())
            out << rs.fieldText("NumArticle");
        return out;
    }
};

TEST_F(RecordsetTest, RoundTripOfQuotesNullDateKeyAndYesNo)
{
    const QString text = "l'As \"Pro\"";
    const QDateTime created(QDate(2024, 1, 15), QTime(14, 35, 27));
    Recordset rs(*db, "Article");
    ASSERT_TRUE(rs.isOpen()) << rs.lastError().toStdString();
    // On an empty table eof and bof are both true at once.
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    ASSERT_TRUE(rs.addNew());
    // The name is given in lower case: field lookup ignores case.
    ASSERT_TRUE(rs.setField("numarticle", "A1"));
    ASSERT_TRUE(rs.setField("Marque", text));
    // A null is accepted and stored as null; fieldText below still turns it into empty text.
    ASSERT_TRUE(rs.setField("Remarque", QVariant()));
    ASSERT_TRUE(rs.setField("MiseEnService", created));
    ASSERT_TRUE(rs.setField("Actif", true));
    ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    // The added record is current, its counter read back.
    EXPECT_GT(rs.lastInsertId(), 0);
    EXPECT_EQ(rs.field("Cle").toLongLong(), rs.lastInsertId());
    EXPECT_EQ(rs.recordCount(), 1);

    // The date-time is bound as a parameter, so the stored serial must compare equal to the one
    // bound for the row to be found.
    Recordset back(*db, Query("SELECT * FROM Article WHERE MiseEnService = ?", {created}));
    ASSERT_EQ(back.recordCount(), 1) << back.lastError().toStdString();
    EXPECT_EQ(back.fieldText("Marque"), text);
    EXPECT_TRUE(back.field("Remarque").isNull());
    EXPECT_EQ(back.fieldText("Remarque"), "");
    EXPECT_EQ(back.fieldDate("MiseEnService"), created);
    EXPECT_DOUBLE_EQ(back.field("MiseEnService").toDouble(), DateSerial::toSerial(created));
    // A true Yes/No value comes back as -1, not 1, and fieldBool still reads it as true.
    EXPECT_EQ(back.field("Actif"), QVariant(-1));
    EXPECT_TRUE(back.fieldBool("Actif"));

    // On the server the stored types are checked with its pg_typeof and the test ends there; the
    // file's check below uses typeof.
    if (MoteurEssai::serveur()) {
        // As the server stores it: -1 in a whole number, the serial in a double.
        Lecteur l;
        ASSERT_TRUE(l.ouvre(*db, Query("SELECT Actif, pg_typeof(MiseEnService)::text, pg_typeof(Actif)::text FROM Article")))
            << db->lastError().toStdString();
        ASSERT_TRUE(l.ligne);
        EXPECT_EQ(l.entier(0), -1);
        EXPECT_EQ(l.texte(1), "double precision");
        EXPECT_EQ(l.texte(2), "bigint");
        return;
    }
    // As stored in the file: -1 and a REAL serial.
    Lecteur raw;
    ASSERT_TRUE(raw.ouvre(*db, Query("SELECT Actif, typeof(MiseEnService), typeof(Actif) FROM Article")));
    ASSERT_TRUE(raw.ligne);
    EXPECT_EQ(raw.entier(0), -1);
    EXPECT_EQ(raw.texte(1), "real");
    EXPECT_EQ(raw.texte(2), "integer");
}

TEST_F(RecordsetTest, DateTimeKeyFindsItsSheet)
{
    // A time with seconds, so the serial must keep them exactly for the lookup below to match.
    const QDateTime key(QDate(2023, 12, 24), QTime(23, 59, 59));
    Recordset rs(*db, "FichesCours");
    ASSERT_TRUE(rs.addNew());
    ASSERT_TRUE(rs.setField("DateFiche", key));
    ASSERT_TRUE(rs.setField("Nom", "Muster"));
    ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();

    // The key as read back, converted again, finds the same record.
    const QDateTime read = rs.fieldDate("DateFiche");
    // The value is bound from what was read back, not from key, so converting each way must give
    // the same stored value.
    Recordset found(*db, Query("SELECT Nom FROM FichesCours WHERE DateFiche = ?", {read}));
    ASSERT_EQ(found.recordCount(), 1);
    EXPECT_EQ(found.fieldText("Nom"), "Muster");
}

TEST_F(RecordsetTest, TextComparisonIgnoresCase)
{
    // Two types that differ only in case and one that differs in text; both case variants must
    // match.
    addArticle("A1", "SKI");
    addArticle("A2", "Snowboard");
    addArticle("A3", "ski");
    EXPECT_EQ(numbers(Query("SELECT * FROM Article WHERE Type = ?", {"ski"})), QStringList({"A1", "A3"}));
    // A named parameter bound with bind() follows the same case rule as a positional one.
    EXPECT_EQ(numbers(Query("SELECT * FROM Article WHERE Type = :t").bind("t", "SKI")),
              QStringList({"A1", "A3"}));
    EXPECT_EQ(numbers(Query("SELECT * FROM Article WHERE NumArticle = ?", {"a2"})), QStringList({"A2"}));
    // The same read a row at a time, with true bound as the engine's -1.
    Lecteur l;
    // addArticle never sets Actif, so these rows match through its default of -1, the value bound
    // for true.
    ASSERT_TRUE(l.ouvre(*db, Query("SELECT NumArticle FROM Article WHERE Type = ? AND Actif = ? ORDER BY NumArticle",
                                   {"Ski", true})))
        << db->lastError().toStdString();
    QStringList parLigne;
    for (; l.ligne; l.avance())
        parLigne << l.texte(0);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(parLigne, QStringList({"A1", "A3"}));
    // The unique index on the number follows the same rule.
    Recordset rs(*db, "Article");
    // Adding a1 beside A1 is refused as a duplicate, so the unique index on NumArticle ignores
    // case too; the test reads the error's code, not its text.
    ASSERT_TRUE(rs.addNew());
    rs.setField("NumArticle", "a1");
    EXPECT_FALSE(rs.update());
    EXPECT_EQ(rs.reason().code, DataCode::Duplicate) << rs.lastError().toStdString();
}

TEST_F(RecordsetTest, LikeWildcards)
{
    // The numbers differ in digits against letters, in length, and in a letter in the middle, so
    // each pattern below picks a different set.
    addArticle("123", "Ski");
    addArticle("1X3", "Ski");
    addArticle("12345", "Ski");
    addArticle("ab4", "Ski");
    // In these patterns * stands for any run, ? for one character, # for one digit, [..] for one
    // of a set and [!..] for one outside it; AB# and *x* show that matching ignores case.
    struct Case {
        const char* pattern;
        QStringList expected;
    } cases[] = {
        {"12*", {"123", "12345"}},
        {"1?3", {"123", "1X3"}},
        {"1#3", {"123"}},
        {"AB#", {"ab4"}},
        {"[a1]*", {"123", "1X3", "12345", "ab4"}},
        {"[!a]*", {"123", "1X3", "12345"}},
        {"*x*", {"1X3"}},
    };
    for (const auto& c : cases) {
        Query q("SELECT * FROM Article");
        // Ordering by Cle keeps the order the rows were added in, which is the order of expected.
        q.whereLike("NumArticle", c.pattern).orderBy("Cle");
        EXPECT_EQ(numbers(q), c.expected) << c.pattern;
    }
}

TEST_F(RecordsetTest, BetweenAcceptsEitherEndFirst)
{
    addArticle("S150", "Ski", 150);
    addArticle("S170", "Ski", 170);
    addArticle("S190", "Ski", 190);
    // Each range is given both ways round with the same result expected; a fourth argument of true
    // asks for the rows outside the range.
    for (const auto& [a, b] : {std::pair{160, 180}, std::pair{180, 160}}) {
        Query in("SELECT * FROM Article");
        in.whereBetween("Grandeur", a, b);
        EXPECT_EQ(numbers(in), QStringList({"S170"}));
        Query out("SELECT * FROM Article");
        out.whereBetween("Grandeur", a, b, true).orderBy("Grandeur");
        EXPECT_EQ(numbers(out), QStringList({"S150", "S190"}));
    }
}

TEST_F(RecordsetTest, ValuesAreStoredAsTheEngineStoredThem)
{
    Recordset rs(*db, "Article");
    ASSERT_TRUE(rs.addNew());
    // Cut to the field's width (10).
    ASSERT_TRUE(rs.setField("NumArticle", "ABCDEFGHIJKLMNO"));
    // The value is cut when it is set, before update, as the field shows at once.
    EXPECT_EQ(rs.field("NumArticle"), QVariant("ABCDEFGHIJ"));
    // Any non-zero number in a Yes/No field is -1; numbers in text are converted.
    ASSERT_TRUE(rs.setField("Actif", 1));
    EXPECT_EQ(rs.field("Actif"), QVariant(-1));
    ASSERT_TRUE(rs.setField("Grandeur", "170"));
    EXPECT_EQ(rs.field("Grandeur"), QVariant(170));
    ASSERT_TRUE(rs.setField("MiseEnService", QDate(2024, 1, 15)));
    // A date is stored as its day serial, a double.
    EXPECT_EQ(rs.field("MiseEnService"), QVariant(45306.0));
    ASSERT_TRUE(rs.setField("Prix", 12.345678));
    // Currency keeps four decimals, so 12.345678 is rounded to 12.3457.
    EXPECT_DOUBLE_EQ(rs.field("Prix").toDouble(), 12.3457);
    // Refused as the engine refused them.
    EXPECT_FALSE(rs.setField("Grandeur", "abc"));
    // 40000 is refused as outside the range of Places.
    EXPECT_FALSE(rs.setField("Places", 40000));
    // An unknown field name is refused.
    EXPECT_FALSE(rs.setField("Nothing", 1));
    ASSERT_TRUE(rs.update()) << rs.lastError().toStdString();
    EXPECT_EQ(rs.fieldText("NumArticle"), "ABCDEFGHIJ");
    // fieldSize gives 10 for the text field, its declared width, and 4 for the number field
    // Grandeur.
    EXPECT_EQ(rs.fieldSize("NumArticle"), 10);
    EXPECT_EQ(rs.fieldSize("Grandeur"), 4);

    // Defaults are filled in by the database and read back.
    Recordset line(*db, "DetaiLoc");
    ASSERT_TRUE(line.addNew());
    // Only CleLoc is set; Rendu takes the table's default, which update reads back into the
    // current row.
    line.setField("CleLoc", 7);
    ASSERT_TRUE(line.update()) << line.lastError().toStdString();
    EXPECT_EQ(line.field("Rendu"), QVariant(0));
    // A required field left empty is refused with the reason.
    ASSERT_TRUE(line.addNew());
    line.setField("Article", "X");
    EXPECT_FALSE(line.update());
    EXPECT_TRUE(line.lastError().contains("NOT NULL") || line.lastError().contains("not-null"))
        << line.lastError().toStdString();
}

// toBool counts any non-zero number, the text True and numeric text as true, and null, zero, False
// and empty text as false.
TEST(RecordsetToBool, AnyNonZeroIsTrue)
{
    EXPECT_TRUE(toBool(-1));
    EXPECT_TRUE(toBool(1));
    EXPECT_TRUE(toBool(0.5));
    EXPECT_TRUE(toBool("True"));
    EXPECT_TRUE(toBool("-1"));
    EXPECT_FALSE(toBool(0));
    EXPECT_FALSE(toBool(QVariant()));
    EXPECT_FALSE(toBool("False"));
    EXPECT_FALSE(toBool(""));
}

TEST_F(RecordsetTest, EditRemoveAndMoving)
{
    for (const char* n : {"A1", "A2", "A3", "A4"})
        addArticle(n, "Ski");
    // Opened with a descending order, so the Recordset starts on A4, the highest number.
    Recordset rs(*db, "Article", "NumArticle DESC");
    ASSERT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.fieldText("NumArticle"), "A4");
    rs.moveLast();
    EXPECT_EQ(rs.fieldText("NumArticle"), "A1");
    rs.moveNext();
    // Past the last row eof is set and field gives an invalid QVariant, which differs from a null
    // one.
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.field("NumArticle").isValid());
    rs.moveFirst();
    // Moving before the first row sets bof; moveNext then comes back to A4.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    rs.moveNext();

    // Edit without update is dropped by a move; an update is stored.
    ASSERT_TRUE(rs.edit());
    rs.setField("Type", "Lost");
    rs.moveNext();
    rs.movePrevious();
    EXPECT_EQ(rs.fieldText("Type"), "Ski");
    ASSERT_TRUE(rs.edit());
    ASSERT_TRUE(rs.setField("Type", "Board"));
    EXPECT_FALSE(rs.setField("Cle", 99));  // a counter cannot be changed
    ASSERT_TRUE(rs.update());
    EXPECT_EQ(rs.fieldText("Type"), "Board");
    // A fresh query that matches the lower-case text finds the change, so it reached the table.
    EXPECT_EQ(numbers(Query("SELECT * FROM Article WHERE Type = 'board'")), QStringList({"A4"}));

    // The usual delete loop removes every record.
    rs.moveFirst();
    // Each remove must leave the position so that moveNext lands on the next remaining row, or
    // rows would be skipped or eof never reached.
    while (!rs.eof()) {
        ASSERT_TRUE(rs.remove());
        rs.moveNext();
    }
    // The open Recordset's count follows its removals, as does a fresh one's.
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(Recordset(*db, "Article").recordCount(), 0);
}

TEST_F(RecordsetTest, OneTableSelectCanChangeAJoinCannot)
{
    const int key = addArticle("A1", "Ski", 170);
    {
        // A DetaiLoc line pointing at A1 by number, for the join below.
        Recordset line(*db, "DetaiLoc");
        line.addNew();
        line.setField("CleLoc", 1);
        line.setField("Article", "A1");
        ASSERT_TRUE(line.update());
    }
    // A select on one table can still be changed although it lists only two fields.
    Recordset some(*db, Query("SELECT NumArticle, Grandeur FROM Article WHERE Cle = ?", {key}));
    ASSERT_TRUE(some.isUpdatable());
    EXPECT_EQ(some.fieldCount(), 2);
    ASSERT_TRUE(some.edit());
    ASSERT_TRUE(some.setField("Grandeur", 180));
    ASSERT_TRUE(some.update()) << some.lastError().toStdString();
    EXPECT_EQ(Recordset(*db, "Article").fieldInt("Grandeur"), 180);

    // A join over two tables gives rows but refuses edit and addNew; its fields are found by table
    // and field name in any case, or by position.
    Recordset join(*db, Query("SELECT Article.NumArticle, DetaiLoc.CleLoc FROM Article, DetaiLoc "
                              "WHERE DetaiLoc.Article = Article.NumArticle"));
    ASSERT_EQ(join.recordCount(), 1) << join.lastError().toStdString();
    EXPECT_FALSE(join.isUpdatable());
    EXPECT_FALSE(join.edit());
    EXPECT_FALSE(join.addNew());
    EXPECT_EQ(join.field("detailoc.cleloc"), QVariant(1));
    EXPECT_EQ(join.field(0), QVariant("A1"));

    // Grouped rows cannot be changed either; field(1) is the count of the one Ski row.
    Recordset grouped(*db, Query("SELECT Type, count(*) FROM Article GROUP BY Type"));
    EXPECT_FALSE(grouped.isUpdatable());
    EXPECT_EQ(grouped.field(1), QVariant(1));

    // An empty list query is an empty list.
    Recordset none(*db, Query());
    EXPECT_TRUE(none.isOpen());
    EXPECT_TRUE(none.eof());
}

TEST_F(RecordsetTest, TransactionRolledBackLeavesNothing)
{
    {
        // Leaving the scope without commit rolls back both rows.
        Transaction tx(*db);
        ASSERT_TRUE(tx.isActive());
        addArticle("A1", "Ski");
        addArticle("A2", "Ski");
        EXPECT_EQ(Recordset(*db, "Article").recordCount(), 2);
    }  // not committed
    EXPECT_EQ(Recordset(*db, "Article").recordCount(), 0);

    {
        Transaction outer(*db);
        addArticle("B1", "Ski");
        {
            // Rolling back the inner transaction drops only B2, and the outer commit keeps B1.
            Transaction inner(*db);
            addArticle("B2", "Ski");
            ASSERT_TRUE(inner.rollback());
        }
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(numbers(Query("SELECT * FROM Article")), QStringList({"B1"}));
    // No transaction is left open after the outer commit.
    EXPECT_FALSE(db->inTransaction());
}

}  // namespace
