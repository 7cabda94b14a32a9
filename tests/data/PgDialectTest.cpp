// The statements the program writes for the files, as the database server receives them.
#include <gtest/gtest.h>

#include "data/JetSql.h"
#include "data/PgDialect.h"

namespace {

// Each shape the program writes, and its server form. What the server reads alike stays
// as it is, texts and comments above all.
TEST(PgDialect, TheProgramsStatementShapesInTheServersForm)
{
    const struct {
        const char* files;
        const char* server;
    } cases[] = {
        // Names: quoted ones fold to lower case as the server folds unquoted ones (ASCII only).
        {"SELECT * FROM \"DetaiLoc\" WHERE [CleLoc] = ? AND `Nom` = 'Été \"X\" [Y]'",
         "SELECT * FROM \"detailoc\" WHERE \"cleloc\" = ? AND \"nom\" = 'Été \"X\" [Y]'"},
        {"SELECT \"a\"\"b\", [Prénom É] FROM t", "SELECT \"a\"\"b\", \"prénom É\" FROM t"},
        {"SELECT 1 FROM \"%1\" LIMIT 1", "SELECT 1 FROM \"%1\" LIMIT 1"},
        // Statements the server reads as the files do.
        {"UPDATE Zaririon SET FicheOuverte = CASE WHEN EXISTS (SELECT 1 FROM FicheOuvertePoste WHERE CleLoc = ?) "
         "THEN -1 ELSE 0 END WHERE Cle = ?",
         "UPDATE Zaririon SET FicheOuverte = CASE WHEN EXISTS (SELECT 1 FROM FicheOuvertePoste WHERE CleLoc = ?) "
         "THEN -1 ELSE 0 END WHERE Cle = ?"},
        {"SELECT k.Cle FROM t k WHERE k.Cle > :apres AND x::text = 'a -- b' -- a IS b\n/* LIKE */",
         "SELECT k.Cle FROM t k WHERE k.Cle > :apres AND x::text = 'a -- b' -- a IS b\n/* LIKE */"},
        // Collations: the shop's stays; NOCASE is the shop's, BINARY the server's plain one.
        {"SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE", "SELECT 1 FROM sqlite_master WHERE name = ? COLLATE jet"},
        {"SELECT x FROM t WHERE a = b COLLATE BINARY", "SELECT x FROM t WHERE a = b COLLATE \"C\""},
        // IS with a value is the comparison where either side may be null.
        {"SELECT 1 FROM a WHERE a.DateD IS z.DateD AND b IS NOT ? AND c IS NULL AND d IS NOT NULL",
         "SELECT 1 FROM a WHERE a.DateD IS NOT DISTINCT FROM z.DateD AND b IS DISTINCT FROM ? AND c IS NULL AND d IS NOT NULL"},
        {"SELECT 1 WHERE a IS NOT DISTINCT FROM b", "SELECT 1 WHERE a IS NOT DISTINCT FROM b"},
        // SQL LIKE: ASCII case ignored, no escape character unless one is named.
        {"SELECT name FROM m WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
         "SELECT name FROM m WHERE name COLLATE \"C\" NOT ILIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"},
        {"SELECT * FROM t WHERE (a || b LIKE ? OR c = 1) AND d LIKE 'x\\%'",
         "SELECT * FROM t WHERE (a || b COLLATE \"C\" ILIKE ? ESCAPE '' OR c = 1) AND d COLLATE \"C\" ILIKE 'x\\%' ESCAPE ''"},
        // Orders: NULLs first going up, last going down.
        {"SELECT * FROM Article ORDER BY Type, Grandeur DESC, 3 ASC LIMIT 20",
         "SELECT * FROM Article ORDER BY Type NULLS FIRST, Grandeur DESC NULLS LAST, 3 ASC NULLS FIRST LIMIT 20"},
        {"SELECT (SELECT x FROM t WHERE x > v.x ORDER BY x COLLATE JET LIMIT 1) FROM v ORDER BY lower(a), b NULLS LAST",
         "SELECT (SELECT x FROM t WHERE x > v.x ORDER BY x COLLATE JET NULLS FIRST LIMIT 1) FROM v ORDER BY lower(a) NULLS "
         "FIRST, b NULLS LAST"},
        {"SELECT 0, Sum(p) FROM g GROUP BY a UNION ALL SELECT 1, Sum(p) FROM g GROUP BY b ORDER BY 1, 2",
         "SELECT 0, Sum(p) FROM g GROUP BY a UNION ALL SELECT 1, Sum(p) FROM g GROUP BY b ORDER BY 1 NULLS FIRST, 2 NULLS FIRST"},
        // A grouped list comes in its groups' order, as the files give it: ordered by its
        // items where it has no order of its own (before a LIMIT, inside a sub-select too).
        {"SELECT [Type], Count(*) FROM Article GROUP BY [Type], lower(Marque) HAVING Count(*) > 1",
         "SELECT \"type\", Count(*) FROM Article GROUP BY \"type\", lower(Marque) HAVING Count(*) > 1 "
         "ORDER BY \"type\" NULLS FIRST, lower(Marque) NULLS FIRST"},
        {"SELECT * FROM (SELECT a FROM t GROUP BY a LIMIT 5) x WHERE a IN (SELECT b FROM u GROUP BY b)",
         "SELECT * FROM (SELECT a FROM t GROUP BY a ORDER BY a NULLS FIRST LIMIT 5) x WHERE a IN (SELECT b FROM u "
         "GROUP BY b ORDER BY b NULLS FIRST)"},
        // Not where it has an order, feeds an insert's conflict or is a member of a compound,
        // nor by an item holding a value (it would be bound twice).
        {"SELECT a FROM t GROUP BY a ORDER BY Count(*) DESC", "SELECT a FROM t GROUP BY a ORDER BY Count(*) DESC NULLS LAST"},
        {"SELECT substr(a, 1, ?) FROM t GROUP BY substr(a, 1, ?)", "SELECT substr(a, 1, ?) FROM t GROUP BY substr(a, 1, ?)"},
        // A name from the select list sorted in a collation of its own.
        {"SELECT j.cle FROM (Select key As cle, value As numero From json_each(?) Order By numero Collate JET) j",
         "SELECT j.cle FROM (Select key As cle, value As numero From json_each(?) Order By (value) Collate JET NULLS FIRST) j"},
        {"SELECT ? AS n FROM t ORDER BY n COLLATE JET", "SELECT ? AS n FROM t ORDER BY n COLLATE JET NULLS FIRST"},
        // A rowid is never null.
        {"SELECT * FROM t d ORDER BY ListDate, d.rowid DESC", "SELECT * FROM t d ORDER BY ListDate NULLS FIRST, d.rowid DESC"},
        // No limit, and a name for a select read as a table.
        {"SELECT * FROM t LIMIT -1 OFFSET 5", "SELECT * FROM t LIMIT ALL OFFSET 5"},
        {"SELECT count(*) FROM (SELECT * FROM t WHERE a = ?)", "SELECT count(*) FROM (SELECT * FROM t WHERE a = ?) AS sub1"},
        {"SELECT j.cle FROM (SELECT key AS cle FROM json_each(?)) j JOIN (SELECT 1) ON 1 = 1",
         "SELECT j.cle FROM (SELECT key AS cle FROM json_each(?)) j JOIN (SELECT 1) AS sub1 ON 1 = 1"},
        // Rows whose key is taken are left out.
        {"INSERT OR IGNORE INTO t (a, b) VALUES (?, (SELECT 1))", "INSERT INTO t (a, b) VALUES (?, (SELECT 1)) ON CONFLICT DO NOTHING"},
        {"INSERT OR IGNORE INTO t SELECT * FROM u;", "INSERT INTO t SELECT * FROM u ON CONFLICT DO NOTHING;"},
        {"INSERT OR ABORT INTO t VALUES (1)", "INSERT INTO t VALUES (1)"},
        // A taken key's row updated: its bare names are the row's own.
        {"INSERT INTO temp.s (num, t, a) SELECT d.Article, TOTAL(d.Montant), 1 FROM main.DetaiLoc d GROUP BY d.Article "
         "ON CONFLICT (num) DO UPDATE SET t = t + excluded.t, a = CASE WHEN a IS NULL THEN excluded.a ELSE Abs(a) END",
         "INSERT INTO pg_temp.s (num, t, a) SELECT d.Article, TOTAL(d.Montant), 1 FROM DetaiLoc d GROUP BY d.Article "
         "ON CONFLICT (num) DO UPDATE SET t = \"s\".t + excluded.t, a = CASE WHEN \"s\".a IS NULL THEN excluded.a ELSE "
         "Abs(\"s\".a) END"},
        // The files' casts.
        {"SELECT CAST(MIN(DateD) AS INTEGER) FROM main.Zaririon WHERE DateD IS NOT NULL",
         "SELECT public.cast_integer(MIN(DateD)) FROM Zaririon WHERE DateD IS NOT NULL"},
        {"SELECT x FROM t WHERE Trim(a) <> '' AND CAST(Trim(a) AS REAL) = ? AND CAST(b AS TEXT) = ?",
         "SELECT x FROM t WHERE Trim(a) <> '' AND public.cast_real(Trim(a)) = ? AND CAST(b AS TEXT) = ?"},
        // The file's own schema and the connection's temporary one.
        {"UPDATE temp.archivage_cles SET Deja = 1 WHERE EXISTS (SELECT 1 FROM main.Zaririon a WHERE a.Cle = "
         "archivage_cles.Cle)",
         "UPDATE pg_temp.archivage_cles SET Deja = 1 WHERE EXISTS (SELECT 1 FROM Zaririon a WHERE a.Cle = archivage_cles.Cle)"},
        // Layouts: 8-byte integers, doubles, a rowid on every table, indexes ordered as the lists.
        {"CREATE TEMP TABLE archivage_sommes (num TEXT COLLATE JET PRIMARY KEY, t REAL NOT NULL, n INTEGER, b BLOB)",
         "CREATE TEMP TABLE archivage_sommes (num text COLLATE JET PRIMARY KEY, t double precision NOT NULL, n bigint, b bytea"
         ", rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE)"},
        {"CREATE TABLE t (a INTEGER, rowid bigint)", "CREATE TABLE t (a bigint, rowid bigint)"},
        {"CREATE TABLE IF NOT EXISTS \"Article\" (\"Cle\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Nom\" TEXT(50) COLLATE JET "
         "NOT NULL DEFAULT 'x', \"Note\" MEMO TEXT COLLATE JET, \"Qte\" SMALLINT DEFAULT -1, \"Prix\" CURRENCY REAL, "
         "\"Du\" DATETIME REAL, \"Taux\" SINGLE REAL, \"Poids\" DOUBLE, \"Actif\" YESNO INTEGER, \"N\" LONG INTEGER, "
         "\"B\" BYTE INTEGER, \"Photo\" BLOB, UNIQUE (\"Nom\", \"Du\"))",
         "CREATE TABLE IF NOT EXISTS \"article\" (\"cle\" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, \"nom\" text "
         "COLLATE JET NOT NULL DEFAULT 'x', \"note\" text COLLATE JET, \"qte\" bigint DEFAULT -1, \"prix\" double precision, "
         "\"du\" double precision, \"taux\" double precision, \"poids\" double precision, \"actif\" bigint, \"n\" bigint, "
         "\"b\" bigint, \"photo\" bytea, UNIQUE (\"nom\", \"du\"), rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE)"},
        {"ALTER TABLE Article ADD COLUMN VentePrix CURRENCY REAL DEFAULT 0", "ALTER TABLE Article ADD COLUMN VentePrix double precision DEFAULT 0"},
        {"CREATE UNIQUE INDEX IF NOT EXISTS Article_Tailles ON Article (NumArticle, Type DESC, Grandeur) WHERE Type IS NOT NULL",
         "CREATE UNIQUE INDEX IF NOT EXISTS Article_Tailles ON Article (NumArticle NULLS FIRST, Type DESC NULLS LAST, "
         "Grandeur NULLS FIRST) WHERE Type IS NOT NULL"},
        {"CREATE INDEX archive.\"DetaiLoc_Du\" ON \"DetaiLoc\" (\"Du\")",
         "CREATE INDEX \"detailoc_du\" ON archive.\"detailoc\" (\"du\" NULLS FIRST)"},
        {"CREATE UNIQUE INDEX IF NOT EXISTS main.i ON t (a)", "CREATE UNIQUE INDEX IF NOT EXISTS i ON t (a NULLS FIRST)"},
        {"SELECT a FROM t WHERE a == ?", "SELECT a FROM t WHERE a = ?"},
        // A condition that may be null, taken as false: a truth value on the server.
        {"SELECT 1 FROM z WHERE NOT COALESCE((z.A = z.B AND z.C >= :debut), 0) AND IfNull((x IS NULL), 1) AND "
         "COALESCE((a + 1), 0) > 0",
         "SELECT 1 FROM z WHERE NOT COALESCE((z.A = z.B AND z.C >= :debut), FALSE) AND IfNull((x IS NULL), TRUE) AND "
         "COALESCE((a + 1), 0) > 0"},
        // A division by zero is null, as in the files.
        {"SELECT a / b, (CAST(a AS REAL) / ?), a / -t.b * 2, a / (b - 1), a / Abs(b), a / 2.5 FROM t",
         "SELECT a / NULLIF(b, 0), (public.cast_real(a) / NULLIF(?, 0)), a / NULLIF(-t.b, 0) * 2, a / NULLIF((b - 1), 0), "
         "a / NULLIF(Abs(b), 0), a / 2.5::double precision FROM t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PgDialect::serverSql(QString::fromUtf8(c.files)).toStdString(), c.server);
}

// A Like on a name's beginning keeps its range, with an upper end the server's order
// bounds the prefix with; a range that is no Like's stays as written.
TEST(PgDialect, ANamesBeginningKeepsItsRangeWithTheServersUpperEnd)
{
    for (const QString& operand : {QStringLiteral("Type"), QStringLiteral("Article.Type"), QStringLiteral("\"Type\"")}) {
        const QString files = JetSql::likeCondition(operand, QStringLiteral("Z*")).body();
        const QString server = PgDialect::serverSql(files);
        EXPECT_EQ(server.count(QStringLiteral("public.jet_prefix_end(?)")), 1) << server.toStdString();
        EXPECT_EQ(server.count(u'?'), files.count(u'?'));
    }
    EXPECT_EQ(PgDialect::serverSql("SELECT 1 FROM t WHERE a >= ? AND a < ? AND JETLIKE(b, ?)"),
              "SELECT 1 FROM t WHERE a >= ? AND a < ? AND JETLIKE(b, ?)");
    EXPECT_EQ(PgDialect::serverSql("SELECT 1 FROM t WHERE (a >= ? AND a < ?) OR JETLIKE(a, ?)"),
              "SELECT 1 FROM t WHERE (a >= ? AND a < ?) OR JETLIKE(a, ?)");
}

// A text already in the server's form reads the same again; the server's own texts
// ($$ ... $$) are texts.
TEST(PgDialect, TheServersFormIsKeptWhenMadeAgain)
{
    for (const QString& files :
         {JetSql::likeCondition("Nom", "Dupon*").body() + " AND a LIKE ? AND b IS ? ORDER BY Nom, rowid DESC LIMIT -1",
          QStringLiteral("SELECT CAST(x AS INTEGER) FROM (SELECT x FROM main.t) WHERE y = 'a' COLLATE NOCASE"),
          QStringLiteral("CREATE TABLE t (Cle INTEGER PRIMARY KEY AUTOINCREMENT, Nom TEXT(5) COLLATE JET)"),
          QStringLiteral("INSERT OR IGNORE INTO temp.t (a) SELECT a FROM u WHERE a / 2 > 1.5e0"),
          QStringLiteral("INSERT INTO temp.t (a) VALUES (?) ON CONFLICT (a) DO UPDATE SET a = a + excluded.a")}) {
        const QString server = PgDialect::serverSql(files);
        EXPECT_EQ(PgDialect::serverSql(server), server) << files.toStdString();
    }
    const QString corps = QStringLiteral("CREATE FUNCTION f() RETURNS text LANGUAGE sql AS $x$ SELECT \"A\" ORDER BY 1 $x$");
    EXPECT_EQ(PgDialect::serverSql(corps), corps);
    for (const QString& s : PgDialect::installStatements())
        EXPECT_EQ(PgDialect::serverSql(s), s);
}

}  // namespace
