#pragma once
// A SELECT as the program hands it around: the SQL text, written by code, plus the values
// bound to its parameters. List queries passed between windows (GlbSqlClient,
// GlbSqlZaririon ...) are Query values, never bare strings, so a typed value can never
// become SQL. Parameters are positional ("?", in order of appearance) or named (":name");
// one query uses one kind. For the engine's Like patterns use whereLike() or
// JetSql::likeExpr(): SQL's own LIKE keeps SQLite's % and _ rules.
#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

class Database;

class Query {
public:
    Query() = default;
    explicit Query(const QString& sql, const QVariantList& params = {});

    // The full text: the body, then " ORDER BY " and the order when one is set.
    QString sql() const;
    const QString& body() const { return m_sql; }
    const QString& order() const { return m_orderBy; }
    const QVariantList& params() const { return m_params; }
    const QMap<QString, QVariant>& namedParams() const { return m_named; }
    // An empty query stands for an empty list.
    bool isEmpty() const { return m_sql.trimmed().isEmpty(); }

    // Binds the next positional parameter.
    Query& bind(const QVariant& value);
    // Binds a named parameter (":name" in the text; the colon may be left out here).
    Query& bind(const QString& name, const QVariant& value);

    // Appends code text with the values of its "?" marks.
    Query& append(const QString& sqlText, const QVariantList& params = {});
    // Appends another query's text and positional values.
    Query& append(const Query& other);

    // Adds a condition: " WHERE cond" the first time, " AND cond" afterwards. The
    // condition is written by code; its values go in `params`. A text given with its own
    // WHERE part must hold any Or of it in parentheses, as the And binds tighter.
    Query& where(const QString& cond, const QVariantList& params = {});
    // Adds a condition held as a query fragment (text and positional values), such as
    // the condition the strict reader turns out of a stored criterion.
    Query& where(const Query& cond);
    // Condition `column` Like `pattern` with the engine's wildcards (* ? # [..]), on a
    // text field: a name's beginning ("Dupon*") reads the field's index (likeCondition).
    Query& whereLike(const QString& column, const QString& pattern);
    // Condition `column` Between a And b as the original engine read it: both ends
    // included, and the first end may be the larger one.
    Query& whereBetween(const QString& column, const QVariant& a, const QVariant& b,
                        bool notBetween = false);
    bool hasWhere() const { return m_hasWhere; }

    // Sets the ORDER BY part (column names from code, "Nom, Prenom"); empty removes it.
    Query& orderBy(const QString& columns);

    // Runs the query on `db` through Qt; an inactive QSqlQuery with the reason in
    // *error when it fails. Recordset runs queries itself.
    QSqlQuery exec(Database& db, QString* error = nullptr) const;

    // The value as stored: true -1 and false 0 as the original engine stored Yes/No,
    // dates and date-times as date serials, everything else unchanged.
    static QVariant storageValue(const QVariant& v);
    // How an engine binds a value as stored: a whole number, a double, bytes or text.
    enum class StorageKind { Null, Integer, Real, Bytes, Text };
    static StorageKind storageKind(const QVariant& stored);

    bool operator==(const Query& other) const = default;

private:
    QString m_sql;
    QString m_orderBy;
    QVariantList m_params;
    QMap<QString, QVariant> m_named;
    bool m_hasWhere = false;
};
