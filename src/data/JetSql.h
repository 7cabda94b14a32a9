#pragma once
// The rules of the original database engine that the shop's queries rely on, carried over
// to SQLite:
// - text comparison ignores letter case (the "JET" collation, Unicode-aware);
// - Like patterns use * (any run), ? (one character), # (one digit) and [abc] / [!abc]
//   / [a-z] character lists, matched without regard to case (the JETLIKE function);
// - Between includes both ends and accepts its ends in either order.
// It also holds the one quoting helper for query texts that are data, and the strict
// reader that runs such texts: it accepts the program's own SELECT forms on known tables
// and fields only and turns every literal into a bound parameter.
#include "data/DataError.h"
#include "data/Query.h"
#include "data/Schema.h"

#include <optional>
#include <utility>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace JetSql {

// Name of the collation and of the Like function registered on every connection.
inline constexpr const char* kCollation = "JET";
inline constexpr const char* kLikeFunction = "JETLIKE";

// The collation: case-insensitive, Unicode-aware; <0, 0, >0.
int compareText(QStringView a, QStringView b);
// The same on texts as the engine stores them (UTF-8), without making strings of them.
int compareUtf8(QByteArrayView a, QByteArrayView b);
// One text for all the texts the collation holds equal, and for no other: a key to count
// or find values by, as the engine would group them, without sorting them.
QString cle(QStringView text);
// The same rule from a text's UTF-8 bytes as the engine holds them, appended to `out`: the
// bytes of two texts give equal keys exactly when cle() of their texts is equal. A plain ASCII
// text is keyed from its bytes as they stand, one byte a character.
void cleOctets(QByteArray& out, QByteArrayView utf8);
// A field (as a query writes it) compared as a text of its own, by the collation: the same
// rows match as on the field, but no index of the field alone is sought, so that an index
// that holds it beside the other fields read can serve instead.
inline QString horsIndex(const QString& champ)
{
    return QStringLiteral("(%1 || '') Collate %2").arg(champ, QLatin1String(kCollation));
}

// `text` between `quoteChar`s with every quote character inside doubled:
// quote("l'As") == "'l''As'". The one way a value enters a query text kept as data.
QString quote(const QString& text, QChar quoteChar = QLatin1Char('\''));
// A table's or field's name as a query writes it: quote(name, '"').
QString quoteName(const QString& name);

// The regular expression (anchored, for case-insensitive matching) of a Like pattern.
QString likeToRegex(const QString& pattern);
// Like as the engine matched it: whole value, letter case ignored.
bool likeMatch(const QString& value, const QString& pattern);
// SQL condition "JETLIKE(<operandSql>, ?)"; the pattern is its one parameter.
QString likeExpr(const QString& operandSql);
// SQL condition for <operandSql> Between ? And ?, either end first; bind betweenParams.
QString betweenExpr(const QString& operandSql);
QVariantList betweenParams(const QVariant& a, const QVariant& b);
// The two ends of a Between in the order in which one "x BETWEEN ? AND ?" finds exactly
// the rows that either order finds, whatever the column's type and collation: two numbers
// (or dates) whose order as numbers and as SQLite's texts of them agree, or two texts that
// do not read as numbers and sort alike with and without regard to case. Nothing for any
// other pair (a null end, a number and a text, "9" and "10"): then both orders are written.
std::optional<std::pair<QVariant, QVariant>> orderedBounds(const QVariant& a, const QVariant& b);
// <operandSql> Between a And b, either end first, as a condition and its parameters: one
// index range when orderedBounds() can order the ends, betweenExpr() otherwise.
Query betweenCondition(const QString& operandSql, const QVariant& a, const QVariant& b);

// The index range that every text matching a Like pattern falls in under the collation:
// [low, high) for a pattern that starts with a literal prefix of printable ASCII characters
// other than the wildcards (up to its first other character); nothing otherwise. Only a
// superset: Like itself still decides.
std::optional<std::pair<QString, QString>> likePrefixRange(const QString& pattern);
// <operandSql> Like `pattern` as a condition and its parameters, for a text field: a pattern
// that begins with a name's first letters ("Dupon*") reads the field's index as the range of
// likePrefixRange() and keeps Like for the exact match, so it finds what likeExpr() finds.
// Other patterns give likeExpr(). A field of another type must use likeExpr(): its values
// do not sort as texts.
Query likeCondition(const QString& operandSql, const QString& pattern);

// The values of a text field as "Select <column> From <table> [Where <keyColumn> = ?]
// Group By <column>" gives them, in the collation's order with a null first when there is
// one, but read from an index on (<keyColumn>,) <column>: one seek per value found, never a
// walk over every row. Each value comes in the spelling of its first row in the index.
Query groupedValues(const QString& table, const QString& column, const QString& keyColumn = {},
                    const QVariant& key = {});

// The strict reader. Accepts
//   SELECT [DISTINCT] <* | item, ...> FROM <table>[, <table> ...] [WHERE <cond>]
//          [ORDER BY <field> [ASC|DESC], ...]
// where an item is a field or Table.*, a field is Name, [Name] or Table.Name of a table
// in the FROM list, and a condition is made of comparisons (= <> < > <= >=) between
// fields, literals and + - * / of them, Like 'pattern', [Not] Between a And b,
// Is [Not] Null, [Not] In (literal, ...), joined by And, Or, Not and parentheses.
// Literals are 'text' or "text" (a doubled quote inside), numbers, #mm/dd/yyyy# dates
// (with an optional hh:mm[:ss] time) and True/False (-1/0); each becomes a bound
// parameter. Everything else (unknown tables or fields, ";", comments, functions,
// subqueries, any other keyword) is refused with the reason in *error: as a code with the
// piece refused and its position for the clerk (the core words it), or as the developer's
// description alone.
std::optional<Query> parseStoredQuery(const QString& text, const QList<TableDef>& tables,
                                      QString* error = nullptr);
std::optional<Query> parseStoredQuery(const QString& text, DbKind kind,
                                      QString* error = nullptr);
std::optional<Query> parseStoredQuery(const QString& text, const QList<TableDef>& tables, DataError* error);
std::optional<Query> parseStoredQuery(const QString& text, DbKind kind, DataError* error);

// The same reader for a condition alone, cut from a stored query, with the tables it may
// name. The result is a fragment (condition text and parameters) for Query::where.
std::optional<Query> parseStoredCondition(const QString& text, const QStringList& scope,
                                          const QList<TableDef>& tables,
                                          QString* error = nullptr);
std::optional<Query> parseStoredCondition(const QString& text, const QStringList& scope,
                                          DbKind kind, QString* error = nullptr);
std::optional<Query> parseStoredCondition(const QString& text, const QStringList& scope,
                                          const QList<TableDef>& tables, DataError* error);
std::optional<Query> parseStoredCondition(const QString& text, const QStringList& scope,
                                          DbKind kind, DataError* error);

}  // namespace JetSql
