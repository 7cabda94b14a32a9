#pragma once
// The shop's statements as the database server reads them. The program writes its statements
// once, in the files' dialect (SQLite with the shop's JET collation and Like function); on the
// server road each text is turned into the server's dialect here before it is sent, and the
// server is given the functions and collation that keep the shop's text rules.
#include <QString>
#include <QStringList>

namespace PgDialect {

// The text the server runs for a statement written for the files. Its markers ("?", ":name")
// stay where and as often as they were, texts and comments stay as written. What changes:
// - "Name", [Name] and `Name` become "name" (the server's folding of unquoted names);
// - a IS b / a IS NOT b with a value become IS [NOT] DISTINCT FROM;
// - SQL's LIKE becomes ILIKE under the "C" collation with no escape character unless one
//   is named (the files' LIKE ignores the case of ASCII letters only);
// - every ORDER BY item and index column gets NULLS FIRST going up, NULLS LAST going down
//   (a rowid, never null, keeps its index's order);
// - COLLATE NOCASE is the shop's collation, COLLATE BINARY the server's "C";
// - CAST(x AS INTEGER) and CAST(x AS REAL) call cast_integer() and cast_real(); a decimal
//   number is a double; a divisor is null where it is 0; COALESCE((condition), 0 or 1)
//   takes false or true;
// - LIMIT -1 is LIMIT ALL; INSERT OR IGNORE ends ON CONFLICT DO NOTHING; the bare names in
//   the values of ON CONFLICT ... DO UPDATE are the target's;
// - main.Table is the connection's file's schema, temp.Table pg_temp's; CREATE INDEX
//   schema.name ON table names the schema on the table;
// - FROM (SELECT ...) without a name gets one; a select-list name sorted in a collation of
//   its own ("ORDER BY numero COLLATE JET") is replaced by its expression;
// - CREATE TABLE / ALTER TABLE ADD COLUMN take the server's types by the files' rule of a
//   type name (INT: bigint; CHAR, CLOB, TEXT: text; BLOB: bytea; any other: double
//   precision), an INTEGER PRIMARY KEY is numbered by the server, and every new table gets
//   the last column rowid;
// - the upper end of a name-prefix range (JetSql::likeCondition) is the server's bound.
// INSERT OR REPLACE, which would need the table's key, is left as written: the program
// does not write it.
QString serverSql(const QString& sql);

// The statements that give a database of the server the shop's text rules, in its schema
// public; each can run again on a database that has them already:
// - the collation jet (ICU, second level: without regard to case, with regard to accents);
// - jetlike(value, pattern) for texts, doubles and integers, boolean;
// - the files' functions the statements use: ifnull, total, max and min of two values,
//   instr, typeof, group_concat, json_each of an array, cast_integer and cast_real (the files' casts);
// - the files' catalogue for the connection's own schema: the views sqlite_master and
//   sqlite_sequence (a counter is a sequence owned by its column; an update of seq sets
//   it) and the functions
//   pragma_index_list and pragma_index_info.
QStringList installStatements();

// A list of texts as one value of a statement, read by the server as ?::text ARRAY: every text
// quoted whole, so that no comma, quote or brace of a text splits or ends it.
QString textArray(const QStringList& texts);

}  // namespace PgDialect
