/*
 * Reads query rows from either engine into plain value lists, keeps them per loaded part to
 * compare again inside a write's transaction, and raises accumulating columns by relative updates.
 * readRows is the one reader behind read, load, check and reread. load fixes each part's query and
 * left-out columns, and check and reread read with exactly those, so the rows they compare line up
 * column for column.
 */
#include "data/StoredState.h"

#include <sqlite3.h>

#include "data/Database.h"
#include "data/PgConnection.h"
#include "data/ServerAccess.h"
#include "data/SqliteAccess.h"
#include "data/Query.h"

namespace StoredState {

namespace {

// Runs the query and keeps its rows, and the names of the columns kept in *columns.
bool readRows(Database& db, const Query& query, Rows* rows, DataError* error, const QStringList& leftOut,
              QStringList* columns)
{
    // Cleared first so a reused Rows never carries rows of an earlier read.
    rows->clear();
    if (db.onServer()) {
        PgRows r;
        if (!ServerAccess::run(db, query, &r)) {
            if (error)
                *error = db.reason();
            return false;
        }
        // Indexes of the columns that are not left out, in result order. Example: for columns Num,
        // CAClient, Nom with CAClient left out, kept is {0, 2} and each row holds Num and Nom.
        QList<int> kept;
        for (int c = 0; c < r.columns.size(); ++c) {
            // The server gives names in lower case, so *columns gets the statement's own spelling,
            // e.g. CAClient rather than caclient, for check's message.
            const QString name = ServerAccess::spelling(query.sql(), r.columns[c]);
            if (!leftOut.contains(name, Qt::CaseInsensitive)) {
                kept << c;
                if (columns)
                    *columns << name;
            }
        }
        for (const QVariantList& row : std::as_const(r.rows)) {
            QVariantList mine;
            for (int c : kept)
                mine << row.value(c);
            rows->append(mine);
        }
        return true;
    }
    sqlite3_stmt* st = SqliteAccess::prepare(db, query.sql());
    // sqlite3_finalize accepts a null statement, so this one exit also serves a failed prepare.
    auto fail = [&] {
        if (error)
            *error = db.reason();
        sqlite3_finalize(st);
        return false;
    };
    if (!st || !SqliteAccess::bind(db, st, query))
        return fail();
    // Names come from the prepared statement before any step, so *columns is filled even when the
    // query gives no rows.
    const int n = sqlite3_column_count(st);
    QList<int> kept;
    for (int c = 0; c < n; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st, c));
        if (!leftOut.contains(name, Qt::CaseInsensitive)) {
            kept << c;
            if (columns)
                *columns << name;
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVariantList row;
        for (int c : kept)
            row << SqliteAccess::columnValue(st, c);
        rows->append(row);
    }
    // Any code other than SQLITE_DONE means the engine failed part way through. Its reason goes
    // into db so that fail() can copy db.reason().
    if (rc != SQLITE_DONE) {
        db.setLastError(SqliteAccess::error(SqliteAccess::handle(db), db.path()));
        return fail();
    }
    sqlite3_finalize(st);
    return true;
}

}  // namespace

bool read(Database& db, const Query& query, Rows* rows, DataError* error, const QStringList& leftOut)
{
    return readRows(db, query, rows, error, leftOut, nullptr);
}

QStringList accumulating(const QString& table)
{
    const QString t = table.toLower();
    // Only the table name is lower-cased. The returned names are matched to result columns without
    // regard to case in readRows.
    if (t == u"client")
        return {QStringLiteral("CAClient")};
    if (t == u"article")
        return {QStringLiteral("JoursLoc"), QStringLiteral("Montantrap"), QStringLiteral("MontantTest")};
    if (t == u"fichescours")
        return {QStringLiteral("DejaEncaisse")};
    if (t == u"encaissementzaririon")
        return {QStringLiteral("UEncaissement")};
    if (t == u"stock")
        return {QStringLiteral("Stock1"), QStringLiteral("stock2"), QStringLiteral("QuantiteVendue"),
                QStringLiteral("PrixMoyenVente"), QStringLiteral("Stock6")};
    if (t == u"detailstock")
        return {QStringLiteral("Stock"), QStringLiteral("mag1"), QStringLiteral("mag2"), QStringLiteral("mag3"),
                QStringLiteral("QV"), QStringLiteral("MiseEnLoc")};
    return {};
}

bool Loaded::load(Database& db, const QString& table, const QString& key, const Query& query, DataError* error,
                  const QStringList& leftOut)
{
    // The accumulating columns are joined to the window's own and stored in the part, so that
    // check and reread leave out the same columns. Otherwise a raise made by addTo on another
    // workstation would read as a change.
    Part p{table, key, query, leftOut + accumulating(table), {}, {}};
    if (!readRows(db, query, &p.rows, error, p.leftOut, &p.columns))
        return false;
    m_parts << p;
    return true;
}

bool Loaded::check(Database& db, DataError* error) const
{
    for (const Part& p : m_parts) {
        Rows stored;
        if (!readRows(db, p.query, &stored, error, p.leftOut, nullptr))
            return false;
        // Equal only when every row and every value matches, in the same order.
        if (stored == p.rows)
            continue;
        // Which columns differ, for the developer; fewer rows than loaded: one is gone.
        QStringList changed;
        // Only the rows and columns both lists have are compared. A column is named once, and only
        // when its index has a name.
        for (qsizetype r = 0; r < qMin(stored.size(), p.rows.size()); ++r)
            for (qsizetype c = 0; c < qMin(stored[r].size(), p.rows[r].size()); ++c)
                if (stored[r][c] != p.rows[r][c] && c < p.columns.size() && !changed.contains(p.columns[c]))
                    changed << p.columns[c];
        // Fewer stored rows means a record is gone. More rows with no differing value gives the
        // text "rows added".
        const bool gone = stored.size() < p.rows.size();
        if (error) {
            *error = DataError(DataCode::ChangedElsewhere,
                               gone ? QStringLiteral("A record of %1 was deleted elsewhere since it was loaded").arg(p.table)
                                    : QStringLiteral("Changed elsewhere since loaded: %1").arg(
                                          changed.isEmpty() ? QStringLiteral("rows added") : changed.join(u',')),
                               db.path(), p.table);
            error->wanted = p.key;
            error->at = gone ? 1 : 0;
        }
        // Also stored in db, for callers that read db.reason() rather than *error.
        db.setLastError(DataError(DataCode::ChangedElsewhere, QStringLiteral("Changed elsewhere"), db.path(), p.table));
        return false;
    }
    return true;
}

bool Loaded::reread(Database& db, DataError* error)
{
    for (Part& p : m_parts) {
        Rows rows;
        if (!readRows(db, p.query, &rows, error, p.leftOut, nullptr))
            return false;
        // Each part is replaced only after its own read succeeds. When a read fails, the parts
        // before it already hold new rows and the later ones keep their old rows.
        p.rows = rows;
    }
    return true;
}

bool Loaded::operator==(const Loaded& other) const
{
    // Only the parts' rows are compared, not their tables, keys or queries.
    if (m_parts.size() != other.m_parts.size())
        return false;
    for (qsizetype i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].rows != other.m_parts[i].rows)
            return false;
    return true;
}

bool addTo(Database& db, const QString& table, const QString& keyColumn, const QVariant& key,
           const QList<QPair<QString, QVariant>>& amounts, DataError* error, int* changed)
{
    if (changed)
        *changed = 0;
    // With no amounts nothing runs and *changed stays 0.
    if (amounts.isEmpty())
        return true;
    QStringList sets;
    Query q;
    // Values are bound in SET order, then the key last, to match the placeholders. Example:
    // amounts (Stock1, 2) and (QV, 1) give "Stock1 = COALESCE(Stock1, 0) + ?, QV = COALESCE(QV, 0)
    // + ?" bound 2, 1, then the key.
    for (const auto& [column, amount] : amounts) {
        // COALESCE makes a Null count as 0: Null plus 2 stores 2 rather than Null.
        sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(column);
        q.bind(amount);
    }
    q = Query(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), keyColumn),
              q.params());
    q.bind(key);
    if (db.onServer()) {
        PgRows r;
        if (!ServerAccess::run(db, q, &r)) {
            if (error)
                *error = db.reason();
            return false;
        }
        if (changed)
            *changed = int(r.written);
        return true;
    }
    sqlite3_stmt* st = SqliteAccess::prepare(db, q.sql());
    if (!st || !SqliteAccess::bind(db, st, q) || sqlite3_step(st) != SQLITE_DONE) {
        // The engine's error is read only when a statement exists; a failed prepare has already
        // put its reason in db.reason().
        if (st)
            db.setLastError(SqliteAccess::error(SqliteAccess::handle(db), db.path()));
        if (error)
            *error = db.reason();
        sqlite3_finalize(st);
        return false;
    }
    if (changed)
        *changed = sqlite3_changes(SqliteAccess::handle(db));
    sqlite3_finalize(st);
    return true;
}

}  // namespace StoredState
