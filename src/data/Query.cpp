/*
 * Builds a statement's text step by step and runs it on a Database. The constructor, append() and
 * where() add text and positional values, and they keep track of whether a WHERE word is already
 * present, so that where() can choose between WHERE and AND. The order is held apart and joined on
 * only by sql(). exec() prepares that full text, binds every value through storageValue(), and
 * reports the reason for any failure.
 */
#include "data/Query.h"

#include "data/Database.h"
#include "data/DateSerial.h"
#include "data/JetSql.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {
QString bareName(const QString& name)
{
    // Drops one leading marker, so that bind(":id") and bind("id") fill the same key; exec() puts
    // the colon back.
    return (name.startsWith(':') || name.startsWith('@') || name.startsWith('$')) ? name.mid(1)
                                                                                   : name;
}

bool hasWhereWord(const QString& sql)
{
    // Matches "where" only as a whole word in any case, so a name such as "nowhere" is not
    // counted; a WHERE inside a text or a subquery still is.
    static const QRegularExpression re(QStringLiteral("\\bwhere\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}
}  // namespace

Query::Query(const QString& sql, const QVariantList& params)
    : m_sql(sql), m_params(params), m_hasWhere(hasWhereWord(sql))
{
}

QString Query::sql() const
{
    if (m_orderBy.isEmpty())
        return m_sql;
    // The order is kept outside m_sql so that where() and append() always add their text before
    // it, and orderBy() can replace it.
    return m_sql + QStringLiteral(" ORDER BY ") + m_orderBy;
}

Query& Query::bind(const QVariant& value)
{
    m_params << value;
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    m_named.insert(bareName(name), value);
    return *this;
}

Query& Query::append(const QString& sqlText, const QVariantList& params)
{
    m_sql += sqlText;
    m_params << params;
    // Once a WHERE is known it stays known, so only the new text needs to be scanned.
    if (!m_hasWhere)
        m_hasWhere = hasWhereWord(sqlText);
    return *this;
}

Query& Query::append(const Query& other)
{
    // other.sql() brings other's ORDER BY along as plain text; any named value of other replaces a
    // value already held under the same key.
    append(other.sql(), other.params());
    for (auto it = other.m_named.cbegin(); it != other.m_named.cend(); ++it)
        m_named.insert(it.key(), it.value());
    return *this;
}

Query& Query::where(const QString& cond, const QVariantList& params)
{
    m_sql += m_hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    m_sql += cond;
    m_params << params;
    m_hasWhere = true;
    return *this;
}

Query& Query::where(const Query& cond)
{
    // A fragment with Or in it keeps its meaning under the And that joins it.
    return where(QStringLiteral("(") + cond.sql() + QStringLiteral(")"), cond.params());
}

Query& Query::whereLike(const QString& column, const QString& pattern)
{
    const Query cond = JetSql::likeCondition(column, pattern);
    return where(cond.body(), cond.params());
}

Query& Query::whereBetween(const QString& column, const QVariant& a, const QVariant& b,
                           bool notBetween)
{
    const Query cond = JetSql::betweenCondition(column, a, b);
    // NOT stands in front of the whole condition, giving for example "NOT x BETWEEN ? AND ?".
    return where(notBetween ? QStringLiteral("NOT ") + cond.body() : cond.body(), cond.params());
}

Query& Query::orderBy(const QString& columns)
{
    m_orderBy = columns.trimmed();
    return *this;
}

Query::StorageKind Query::storageKind(const QVariant& stored)
{
    // Null is tested before the type, so a null integer counts as Null and not as Integer.
    if (stored.isNull())
        return StorageKind::Null;
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return StorageKind::Integer;
    case QMetaType::ULongLong:  // beyond a signed 64-bit whole number: kept as a double
    case QMetaType::Double:
    case QMetaType::Float:
        return StorageKind::Real;
    case QMetaType::QByteArray:
        return StorageKind::Bytes;
    default:
        return StorageKind::Text;
    }
}

QVariant Query::storageValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        // A Yes/No value is stored as -1 for true and 0 for false.
        return v.toBool() ? -1 : 0;
    case QMetaType::QDate:
        // An invalid date binds as null instead of as a serial.
        return v.toDate().isValid() ? QVariant(DateSerial::toSerial(v.toDate())) : QVariant();
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? QVariant(DateSerial::toSerial(v.toDateTime()))
                                        : QVariant();
    default:
        return v;
    }
}

QSqlQuery Query::exec(Database& db, QString* error) const
{
    QString why;
    QSqlQuery q(db.sql());
    q.setForwardOnly(true);
    // On a closed database nothing is prepared; the returned query is inactive and carries the
    // reason.
    if (!db.isOpen()) {
        why = QStringLiteral("The database is closed");
    } else if (!q.prepare(sql())) {
        why = q.lastError().text();
    } else {
        // Positional values bind in the order they were added; named values follow as ":key".
        for (const QVariant& v : m_params)
            q.addBindValue(storageValue(v));
        for (auto it = m_named.cbegin(); it != m_named.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), storageValue(it.value()));
        if (!q.exec())
            why = q.lastError().text();
    }
    // On success *error is set to an empty text, so a reason left over from an earlier call is
    // cleared.
    if (error)
        *error = why;
    return q;
}
