/*
 * Reads the rows of a table or a query into memory in one pass, from the local SQLite file or from
 * the server, and keeps each value as a small cell in a block store that lives until the next
 * reading. When the query reads a single table, each row also keeps its row id, which lets that
 * table's rows be edited, added and removed. An edit goes addNew or edit, then setField (each
 * value converted to its column's type into a buffer), then update: update writes by INSERT or
 * UPDATE and refreshes the row from the database. open or openTable leads to run or runServer,
 * which call addColumn for each column and settleTable once, and then fill the rows; m_pos is the
 * cursor, and m_removed marks a deleted row.
 */
#include "data/Recordset.h"

#include "data/DamagedFiles.h"
#include "data/Database.h"
#include "data/JetSql.h"
#include "data/PgConnection.h"
#include "data/ServerAccess.h"
#include "data/SqliteAccess.h"
#include "data/DateSerial.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// The alias under which the row id is selected as the first column; when a set has row ids, run
// and runServer skip column 0, so it never shows as a field.
const char* const kRowid = "_velmora_rowid";

// Removes one pair of enclosing double quotes, brackets or backticks; only the double-quoted form
// undoes doubled quotes, e.g. "a""b" gives a"b. A name shorter than two characters, or one not
// enclosed, is returned as it is.
QString unquoteIdent(const QString& name)
{
    if (name.size() >= 2
        && ((name.startsWith(u'"') && name.endsWith(u'"')) || (name.startsWith(u'[') && name.endsWith(u']'))
            || (name.startsWith(u'`') && name.endsWith(u'`')))) {
        QString inner = name.mid(1, name.size() - 2);
        if (name.startsWith(u'"'))
            inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        return inner;
    }
    return name;
}

// A statement taken from the database's store and handed back after use.
struct Stmt {
    const Database& db;
    sqlite3_stmt* p;
    // p is null when the statement cannot be prepared, and callers test st.p before use; the
    // destructor hands p back on every path out of a caller, early returns included.
    Stmt(const Database& d, const QString& sql) : db(d), p(SqliteAccess::acquire(d, sql)) {}
    ~Stmt() { SqliteAccess::release(db, p); }
    // Copying is refused so that a statement is handed back exactly once.
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
};

// Bool and text are not numeric here; callers such as numberOf and toBool treat them apart.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A number from a value as the engine converts it on writing; nullopt when it is none.
std::optional<double> numberOf(const QVariant& v)
{
    // True becomes -1, as a yes is stored. Dates become serial numbers. Text is tried as a number
    // first (C locale, so " 12.5 " gives 12.5 but "12,5" does not), then as True or False in any
    // case. Any other type gives nullopt.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (isNumeric(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QDate)
        return DateSerial::toSerial(v.toDate());
    if (v.typeId() == QMetaType::QDateTime)
        return DateSerial::toSerial(v.toDateTime());
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d;
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1.0;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0.0;
    }
    return std::nullopt;
}

// Date typed as text ("dd.MM.yyyy" with an optional time).
std::optional<double> dateFromText(const QString& text)
{
    // The formats with seconds are tried before those without, and the padded forms before the
    // unpadded ones; a day and month without leading zeros, with hours and minutes only, reaches
    // the last format. Text no format takes is left to DateSerial::fromText.
    const QString s = text.trimmed();
    for (const char* fmt : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm"}) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(fmt));
        if (dt.isValid())
            return DateSerial::toSerial(dt);
    }
    bool ok = false;
    const double d = DateSerial::fromText(s, &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The bytes each type takes in the engine, as fieldSize reports them: a Text field with no width
// counts as 255, a Memo as 0.
int engineSize(FieldType t, int width)
{
    switch (t) {
    case FieldType::Text: return width > 0 ? width : 255;
    case FieldType::Memo: return 0;
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long: return 4;
    case FieldType::Single: return 4;
    case FieldType::Double: return 8;
    case FieldType::Currency: return 8;
    case FieldType::YesNo: return 1;
    case FieldType::DateTime: return 8;
    case FieldType::Counter: return 4;
    }
    return 0;
}

}  // namespace

// Null or invalid gives false. Numbers, and text that parses as one, are true when nonzero. Any
// other text is true only for True or Yes (any case), so "No" is false. Other types, dates among
// them, are false.
bool toBool(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumeric(value))
        return value.toDouble() != 0.0;
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d != 0.0;
        return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
               || s.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

namespace {
// Large enough that a list of tens of thousands of rows takes a few hundred blocks, small
// enough that a set of a few rows does not hold much.
constexpr size_t kStoreBlock = 256 * 1024;
}  // namespace

// A bump allocator: pad moves m_free to the next multiple of align, e.g. an address 5 past a
// multiple of 8 gets pad 3. A request that does not fit starts a new block and leaves the rest of
// the old one unused. A request above a quarter block (64 KiB) gets a block of exactly its size,
// and the small requests that follow keep filling the current block. Nothing is freed until
// clear().
char* Recordset::Store::take(size_t n, size_t align)
{
    size_t pad = m_free ? (align - reinterpret_cast<quintptr>(m_free) % align) % align : 0;
    if (!m_free || pad + n > m_left) {
        if (n > kStoreBlock / 4) {
            // A long text gets a block of its own; the current block stays in use.
            m_blocks.emplace_back(new char[n]);
            return m_blocks.back().get();
        }
        m_blocks.emplace_back(new char[kStoreBlock]);
        m_free = m_blocks.back().get();
        m_left = kStoreBlock;
        pad = 0;
    }
    char* at = m_free + pad;
    m_free += pad + n;
    m_left -= pad + n;
    return at;
}

Recordset::Cell* Recordset::Store::cells(size_t n)
{
    // The cells share the store's blocks with the text bytes; their storage goes only when clear()
    // drops the blocks.
    Cell* row = reinterpret_cast<Cell*>(take(n * sizeof(Cell), alignof(Cell)));
    std::uninitialized_default_construct_n(row, n);
    return row;
}

// Copied bytes carry no terminating zero: readers take the length from the cell.
const char* Recordset::Store::copy(const char* data, size_t n)
{
    static const char empty = 0;
    if (n == 0)
        return &empty;  // an empty text, not a null one
    char* at = take(n, 1);
    std::memcpy(at, data, n);
    return at;
}

// Every cell and byte pointer handed out earlier dangles after this, so the rows that point into
// the store must be dropped with it, as clearRows and the error path of run do.
void Recordset::Store::clear()
{
    m_blocks.clear();
    m_free = nullptr;
    m_left = 0;
}

Recordset::Recordset(Database& db, const QString& table, const QString& orderBy)
{
    openTable(db, table, orderBy);
}

Recordset::Recordset(Database& db, const Query& query) { open(db, query); }

// It is const so that const readers such as field() can record a failure, and it returns false so
// that callers can write return fail(...).
bool Recordset::fail(const DataError& why) const
{
    m_error = why;
    return false;
}

bool Recordset::fail(const QString& why) const
{
    // What the code asked of the set cannot be: a fault of the program, not of the file.
    return fail(DataError(DataCode::Misuse, why, m_db ? m_db->path() : QString(), why));
}

// Leaves the set closed, with no database, no query, no columns, no rows and no edit under way.
void Recordset::close()
{
    m_db.reset();
    m_query = Query();
    m_sql.clear();
    m_hasRowid = false;
    m_table.clear();
    m_open = false;
    clearRows();
}

// Forgets the columns and rows read, and any edit under way, before a new reading.
void Recordset::clearRows()
{
    m_cols.clear();
    m_index.clear();
    m_exactIndex.clear();
    m_rows.clear();
    // The store goes after m_rows, whose cells live in it.
    m_store.clear();
    m_tableColumn.clear();
    m_rowids.clear();
    m_count = 0;
    m_pos = 0;
    m_removed = false;
    leaveEdit();
}

// The row id is selected first under its alias, so run strips it. orderBy is appended as given.
// With no order, the server is asked for rowid order, so its rows come as stored. m_query is
// empty, so no parameters are bound.
bool Recordset::openTable(Database& db, const QString& table, const QString& orderBy)
{
    close();
    m_db = db.shared_from_this();
    // The server keeps its names in lower case.
    QString sql = QStringLiteral("SELECT rowid AS %1, * FROM %2")
                      .arg(QLatin1String(kRowid), JetSql::quoteName(db.onServer() ? table.toLower() : table));
    if (!orderBy.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    else if (db.onServer())
        sql += QStringLiteral(" ORDER BY rowid");  // as stored, as the files give a table
    m_query = Query();
    return run(sql, m_query, true);
}

bool Recordset::open(Database& db, const Query& query)
{
    close();
    m_db = db.shared_from_this();
    m_query = query;
    // An empty query opens a set with no columns and no rows.
    if (query.isEmpty()) {
        m_open = true;
        m_error = {};
        return true;
    }
    const QString sql = query.sql();
    // One table without grouping, DISTINCT or expressions in the list: its rows can be
    // changed, so each row carries its row id.
    static const QRegularExpression single(
        QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b)([^()]+?)\\s+FROM\\s+"
                       "(\"(?:[^\"]|\"\")+\"|\\[[^\\]]+\\]|`[^`]+`|[A-Za-z_][A-Za-z0-9_]*)"
                       "\\s*(?:$|WHERE\\b|ORDER\\s+BY\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The single-table pattern stops looking at WHERE, so a GROUP BY, HAVING or UNION after the
    // condition is caught by this second test, e.g. SELECT a FROM t WHERE b > 0 GROUP BY a.
    static const QRegularExpression grouped(QStringLiteral("\\b(GROUP\\s+BY|UNION|HAVING)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Group 1 is the field list, which may hold no parentheses, so any function call fails the
    // match; group 2 is the table name, quoted or bare.
    const QRegularExpressionMatch m = single.match(sql);
    // On the server a view has no row id, and a failed statement would spoil the save in
    // hand: only a table is read with its row ids.
    if (m.hasMatch() && !grouped.match(sql).hasMatch()
        && (!db.onServer() || !db.fields(unquoteIdent(m.captured(2))).isEmpty())) {
        // Puts the row id in front of the field list: SELECT a, b FROM t WHERE c = 1 becomes
        // SELECT rowid AS <alias>, a, b FROM t WHERE c = 1.
        QString withRowid = sql.left(m.capturedStart(1)) + QStringLiteral("rowid AS ")
                            + QLatin1String(kRowid) + QStringLiteral(", ") + sql.mid(m.capturedStart(1));
        // The server gives rows in no order of its own: a table's rows come as stored, as the
        // files give them (an updated row keeps its place).
        static const QRegularExpression ordered(QStringLiteral("\\b(ORDER\\s+BY|LIMIT|OFFSET)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        // ORDER BY rowid is added only when the text has no ORDER BY, LIMIT or OFFSET of its own,
        // since it would not follow a LIMIT.
        if (db.onServer() && !ordered.match(sql).hasMatch())
            withRowid += QStringLiteral(" ORDER BY rowid");
        // A view has no row id: it is read like a join.
        if (run(withRowid, query, true))
            return true;
    }
    // The text as written, without row ids: a join, a grouping, a view, or a table whose reading
    // with row ids failed.
    return run(sql, query, false);
}

// Repeats the last reading with its own SQL, parameters and row id choice. Copies are passed
// because run assigns m_sql and takes its arguments by reference.
bool Recordset::requery()
{
    if (!m_db)
        return fail(QStringLiteral("The recordset is not open"));
    // A set opened on an empty query has nothing to read again.
    if (m_query.isEmpty() && m_sql.isEmpty())
        return true;
    const QString sql = m_sql;
    const Query params = m_query;
    return run(sql, params, m_hasRowid);
}

// m_sql and the row id flag are kept before reading, so requery repeats this statement even after
// it fails; the set stays closed until every row is read.
bool Recordset::run(const QString& sql, const Query& params, bool hasRowid)
{
    m_sql = sql;
    m_hasRowid = hasRowid;
    m_open = false;
    clearRows();
    if (m_db->onServer())
        return runServer(sql, params, hasRowid);
    Stmt st(*m_db, sql);
    if (!st.p)
        return fail(m_db->reason());
    if (!SqliteAccess::bind(*m_db, st.p, params))
        return fail(m_db->reason());

    const int n = sqlite3_column_count(st.p);
    // With row ids, statement column 0 is the row id, and field i is statement column i + 1.
    const int first = hasRowid ? 1 : 0;
    QString table;
    // Without row ids, oneTable starts false, so settleTable leaves m_table empty.
    bool oneTable = hasRowid;
    for (int i = first; i < n; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(st.p, i));
        // Expressions have no origin or table, so such a column stays untyped, and setField
        // refuses it for its empty origin.
        if (const char* origin = sqlite3_column_origin_name(st.p, i))
            c.origin = QString::fromUtf8(origin);
        if (const char* t = sqlite3_column_table_name(st.p, i))
            c.table = QString::fromUtf8(t);
        addColumn(c, &table, &oneTable);
    }
    settleTable(sql, table, oneTable, hasRowid);

    int rc;
    const size_t width = size_t(n - first);
    // Every row is copied before returning, so the statement is finished and handed back with no
    // read left open.
    while ((rc = sqlite3_step(st.p)) == SQLITE_ROW) {
        if (hasRowid)
            m_rowids.push_back(sqlite3_column_int64(st.p, 0));
        Cell* row = m_store.cells(width);
        m_rows.push_back(row);
        for (int i = first; i < n; ++i)
            readCell(row[i - first], st.p, i);
        ++m_count;
    }
    // A failure part way drops the rows read but keeps the columns; the set stays closed, with the
    // reason in m_error.
    if (rc != SQLITE_DONE) {
        const DataError why = SqliteAccess::error(SqliteAccess::handle(*m_db), m_db->path());
        m_rows.clear();
        m_store.clear();
        m_rowids.clear();
        m_count = 0;
        return fail(why);
    }
    m_pos = 0;
    m_open = true;
    m_error = {};
    return true;
}

// The type and width come from the table's field whose name matches the origin, ignoring case;
// without a match the column stays untyped. The first table seen becomes the set's table, and a
// column from any other table turns oneTable false. For duplicate names the first column wins in
// both name indexes; the qualified table.origin key still reaches a later one. E.g. two columns
// both named Name, from tables t and u: "Name" finds the first and "u.name" the second.
void Recordset::addColumn(Column c, QString* table, bool* oneTable)
{
    if (!c.table.isEmpty()) {
        if (table->isEmpty())
            *table = c.table;
        else if (table->compare(c.table, Qt::CaseInsensitive) != 0)
            *oneTable = false;
        for (const FieldDef& f : m_db->fields(c.table)) {
            if (f.name.compare(c.origin, Qt::CaseInsensitive) == 0) {
                c.type = f.type;
                c.size = f.size;
                c.typed = true;
                break;
            }
        }
    }
    if (!m_exactIndex.contains(c.name))
        m_exactIndex.insert(c.name, int(m_cols.size()));
    const QString key = c.name.toLower();
    if (!m_index.contains(key))
        m_index.insert(key, int(m_cols.size()));
    if (!c.table.isEmpty() && !c.origin.isEmpty()) {
        const QString qualified = c.table.toLower() + u'.' + c.origin.toLower();
        if (!m_index.contains(qualified))
            m_index.insert(qualified, int(m_cols.size()));
    }
    m_cols << c;
}

// A set read with row ids but no table column (e.g. SELECT 1 AS x FROM t) takes its table from the
// name after FROM. m_tableColumn gives, for each field, its place among the table's fields, or -1
// for a field with no origin or no match.
void Recordset::settleTable(const QString& sql, QString table, bool oneTable, bool hasRowid)
{
    if (oneTable && table.isEmpty() && hasRowid) {
        // No column from the table (none selected): the table named after FROM.
        static const QRegularExpression from(
            QStringLiteral("\\bFROM\\s+(\"(?:[^\"]|\"\")+\"|\\[[^\\]]+\\]|`[^`]+`|[A-Za-z_][A-Za-z0-9_]*)"),
            QRegularExpression::CaseInsensitiveOption);
        table = unquoteIdent(from.match(sql).captured(1));
    }
    m_table = oneTable ? table : QString();
    if (!m_table.isEmpty()) {
        // Where each field sits in the table's own row, for reading a record back.
        const QList<FieldDef> tableFields = m_db->fields(m_table);
        for (const Column& c : std::as_const(m_cols)) {
            int at = -1;
            for (int k = 0; k < tableFields.size() && !c.origin.isEmpty(); ++k)
                if (tableFields[k].name.compare(c.origin, Qt::CaseInsensitive) == 0)
                    at = k;
            m_tableColumn.push_back(at);
        }
    }
}

// Positional parameters go in the new Query's constructor, and named ones are bound one by one.
// written is the program's text without the added row id, so that a rowid found in it is one the
// program itself asked for.
bool Recordset::runServer(const QString& sql, const Query& params, bool hasRowid)
{
    Query q(sql, params.params());
    for (auto it = params.namedParams().cbegin(); it != params.namedParams().cend(); ++it)
        q.bind(it.key(), it.value());
    PgRows r;
    if (!ServerAccess::run(*m_db, q, &r))
        return fail(m_db->reason());
    // The program's own text: the names as it spells them (the server gives them in lower
    // case), and whether it asks for the row id itself (every table's last column, which
    // `*` does not show).
    const QString written = hasRowid ? m_query.sql() : sql;
    static const QRegularExpression rowidWord(QStringLiteral("\\browid\\b"), QRegularExpression::CaseInsensitiveOption);
    const bool askedRowid = rowidWord.match(written).hasMatch();
    const int n = int(r.columns.size());
    const int first = hasRowid ? 1 : 0;
    QString table;
    bool oneTable = hasRowid;
    std::vector<int> kept;
    for (int i = first; i < n; ++i) {
        QString tableName, columnName;
        const bool fromTable = ServerAccess::origin(*m_db, r.columnTables.value(i), r.columnNumbers.value(i), &tableName,
                                                    &columnName);
        // The table's own rowid column is dropped unless the program named rowid.
        if (fromTable && !askedRowid && columnName == QLatin1String("rowid"))
            continue;
        Column c;
        const QString given = r.columns[i];
        // A column named as its table column (ignoring case) takes the table's spelling; any other
        // takes its spelling from the program's text.
        c.name = fromTable && given.compare(columnName, Qt::CaseInsensitive) == 0 ? columnName
                                                                                    : ServerAccess::spelling(written, given);
        if (fromTable) {
            c.origin = columnName;
            c.table = tableName;
        }
        addColumn(c, &table, &oneTable);
        // kept maps each field to the server column it came from, since dropped columns shift the
        // places.
        kept.push_back(i);
    }
    settleTable(sql, table, oneTable, hasRowid);
    const size_t width = kept.size();
    for (const QVariantList& row : std::as_const(r.rows)) {
        if (hasRowid)
            m_rowids.push_back(row.value(0).toLongLong());
        Cell* cells = m_store.cells(width);
        m_rows.push_back(cells);
        for (size_t j = 0; j < width; ++j)
            storeCell(cells[j], row.value(kept[j]));
        ++m_count;
    }
    m_pos = 0;
    m_open = true;
    m_error = {};
    return true;
}

// RETURNING * brings back the row as stored, so no second read is needed. The row id goes last in
// values, matching the last mark of the UPDATE.
bool Recordset::updateServer(const QStringList& columns, QVariantList values)
{
    const auto ident = [](const QString& name) { return JetSql::quoteName(name.toLower()); };
    QStringList names;
    for (const QString& c : columns)
        names << ident(c);
    QString sql;
    if (m_mode == EditMode::Add) {
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(ident(m_table));
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                      .arg(ident(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
    } else {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? RETURNING *")
                  .arg(ident(m_table), sets.join(QStringLiteral(", ")));
        values << m_rowids[size_t(m_pos)];
    }
    PgRows r;
    if (!ServerAccess::run(*m_db, Query(sql, values), &r))
        return fail(m_db->reason());
    // No row back means the UPDATE matched no row id.
    if (r.rows.isEmpty())
        return fail(DataError(DataCode::RecordGone, QStringLiteral("The record no longer exists"), m_db->path(), m_table));
    const QVariantList& stored = r.rows.first();
    // The returned rowid column is found by name; without it, value(-1) gives an invalid value,
    // and the row id becomes 0.
    const qint64 rowid = stored.value(int(r.columns.indexOf(QStringLiteral("rowid")))).toLongLong();
    if (m_mode == EditMode::Add) {
        // The counter of a table keyed by one, as the files' row id is.
        m_lastInsertId = rowid;
        for (const FieldDef& f : m_db->fields(m_table))
            if (f.type == FieldType::Counter)
                m_lastInsertId = stored.value(int(r.columns.indexOf(f.name.toLower()))).toLongLong();
        // The new row is appended at the end of the set, whatever its order, and the cursor moves
        // onto it.
        m_rowids.push_back(rowid);
        m_rows.push_back(m_store.cells(size_t(m_cols.size())));
        ++m_count;
        m_pos = m_count - 1;
    }
    // The record as stored: the counter, the defaults and the values as the server keeps them.
    for (int i = 0; i < m_cols.size(); ++i) {
        // Each field with an origin takes the value the server returned; expressions keep the
        // buffer's value.
        const int at = m_cols[i].origin.isEmpty() ? -1 : int(r.columns.indexOf(m_cols[i].origin.toLower()));
        storeCell(cell(m_pos, i), at >= 0 ? stored.value(at) : m_buffer[i]);
    }
    m_removed = false;
    leaveEdit();
    return true;
}

// Past the end when m_pos reaches m_count, which covers an empty set.
bool Recordset::eof() const { return m_pos >= m_count; }

// Before the start after movePrevious from row 0 (m_pos -1), or at any position in an empty set.
bool Recordset::bof() const { return m_count == 0 || m_pos < 0; }

void Recordset::moveFirst()
{
    leaveEdit();
    m_removed = false;
    m_pos = 0;
}

void Recordset::moveNext()
{
    leaveEdit();
    if (m_removed) {
        m_removed = false;  // already on the record after the deleted one
        return;
    }
    // The cursor stops at m_count, the position past the last row.
    if (m_pos < m_count)
        ++m_pos;
}

void Recordset::movePrevious()
{
    leaveEdit();
    m_removed = false;
    // The cursor stops at -1, the position before the first row.
    if (m_pos >= 0)
        --m_pos;
}

void Recordset::moveLast()
{
    leaveEdit();
    m_removed = false;
    // In an empty set this leaves m_pos at 0, which is eof.
    m_pos = m_count > 0 ? m_count - 1 : 0;
}

void Recordset::setPosition(int row)
{
    leaveEdit();
    m_removed = false;
    // The row is clamped to -1..m_count, e.g. 500 in a set of 300 rows gives 300, i.e. eof.
    m_pos = qBound(-1, row, m_count);
}

bool Recordset::current() const
{
    // After remove there is no current record until the cursor moves.
    if (m_removed)
        return fail(QStringLiteral("The current record was deleted"));
    if (m_pos < 0 || m_pos >= m_count)
        return fail(QStringLiteral("No current record"));
    return true;
}

QString Recordset::fieldName(int index) const
{
    return index >= 0 && index < m_cols.size() ? m_cols[index].name : QString();
}

// The exact spelling is looked up first, then the lower-case name or table.field key; -1 when
// neither is found.
int Recordset::fieldIndex(const QString& name) const
{
    const auto exact = m_exactIndex.constFind(name);
    if (exact != m_exactIndex.constEnd())
        return *exact;
    return m_index.value(name.toLower(), -1);
}

FieldType Recordset::fieldType(const QString& name) const
{
    const int i = fieldIndex(name);
    // An unknown name reads as Memo, the same as a set with no columns.
    return i >= 0 ? m_cols[i].type : FieldType::Memo;
}

int Recordset::fieldSize(const QString& name) const
{
    const int i = fieldIndex(name);
    // Unknown and untyped fields report size 0.
    if (i < 0 || !m_cols[i].typed)
        return 0;
    return engineSize(m_cols[i].type, m_cols[i].size);
}

QVariant Recordset::field(int index) const
{
    if (index < 0 || index >= m_cols.size()) {
        fail(QStringLiteral("No field number %1").arg(index));
        return {};
    }
    // While an edit is under way, the buffer is read even with no current row, as after addNew.
    if (m_mode != EditMode::None)
        return m_buffer.at(index);
    if (!current())
        return {};
    return cellValue(cell(m_pos, index));
}

QVariant Recordset::cellValue(const Cell& c) const
{
    switch (c.type) {
    case SQLITE_INTEGER:
        // Integers within int range come back as int, others as qlonglong; e.g. 3000000000 is a
        // qlonglong.
        if (c.integer >= std::numeric_limits<int>::min() && c.integer <= std::numeric_limits<int>::max())
            return int(c.integer);
        return qlonglong(c.integer);
    case SQLITE_FLOAT:
        return c.real;
    case SQLITE_TEXT:
        return QString::fromUtf8(c.bytes, qsizetype(c.length));
    case SQLITE_BLOB:
        return QByteArray(c.bytes, qsizetype(c.length));
    default:
        return {};
    }
}

void Recordset::readCell(Cell& c, sqlite3_stmt* stmt, int column)
{
    // One call for the value, then the value's own readers: each column reader of the
    // statement checks the statement and the connection again.
    sqlite3_value* v = sqlite3_column_value(stmt, column);
    // Any storage class other than the four read below is kept as null.
    c.type = quint8(sqlite3_value_type(v));
    switch (c.type) {
    case SQLITE_INTEGER:
        c.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        c.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const char* p = c.type == SQLITE_TEXT ? reinterpret_cast<const char*>(sqlite3_value_text(v))
                                              : static_cast<const char*>(sqlite3_value_blob(v));
        c.length = quint32(sqlite3_value_bytes(v));
        // SQLite's text and blob pointers stay valid only until the next step, so the bytes are
        // copied into the store.
        c.bytes = m_store.copy(p, c.length);
        break;
    }
    default:
        c.type = SQLITE_NULL;
        break;
    }
}

void Recordset::storeCell(Cell& c, const QVariant& v)
{
    // The cell is reset first, so no field of an earlier value survives.
    c = Cell();
    if (!v.isValid() || v.isNull()) {
        c.type = SQLITE_NULL;
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        c.type = SQLITE_INTEGER;
        c.integer = v.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        c.type = SQLITE_FLOAT;
        c.real = v.toDouble();
        return;
    default: {
        // Types outside the lists above, Bool and dates among them, are kept as the text toString
        // gives them, e.g. true as "true"; only a byte array stays a blob.
        const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
        c.type = v.typeId() == QMetaType::QByteArray ? SQLITE_BLOB : SQLITE_TEXT;
        c.length = quint32(bytes.size());
        c.bytes = m_store.copy(bytes.constData(), size_t(bytes.size()));
        return;
    }
    }
}

QVariant Recordset::field(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) {
        fail(QStringLiteral("Unknown field \"%1\"").arg(name));
        return {};
    }
    return field(i);
}

QString Recordset::fieldText(const QString& name) const
{
    const QVariant v = field(name);
    // A null field gives an empty QString.
    return v.isNull() ? QString() : v.toString();
}

double Recordset::fieldDouble(const QString& name) const
{
    // A value that is no number reads as 0.0.
    return numberOf(field(name)).value_or(0.0);
}

qlonglong Recordset::fieldLong(const QString& name) const
{
    // Rounds to the nearest whole number, halves to even under the default rounding mode: 2.5
    // gives 2, 3.5 gives 4.
    return qlonglong(std::nearbyint(fieldDouble(name)));
}

int Recordset::fieldInt(const QString& name) const { return int(fieldLong(name)); }

bool Recordset::fieldBool(const QString& name) const { return toBool(field(name)); }

QDateTime Recordset::fieldDate(const QString& name) const
{
    const QVariant v = field(name);
    if (v.isNull())
        return {};
    // Text that is no number is read as a typed date; numbers and numeric text are serial numbers.
    if (v.typeId() == QMetaType::QString && !numberOf(v)) {
        const auto d = dateFromText(v.toString());
        return d ? DateSerial::toDateTime(*d) : QDateTime();
    }
    const auto n = numberOf(v);
    return n ? DateSerial::toDateTime(*n) : QDateTime();
}

bool Recordset::addNew()
{
    if (!m_open)
        return fail(QStringLiteral("The recordset is not open"));
    if (!isUpdatable())
        return fail(QStringLiteral("The recordset cannot be changed"));
    // The buffer starts all null and nothing dirty, so update writes only the fields that were
    // set; the cursor stays where it is until update.
    m_buffer = QVariantList(m_cols.size());
    m_dirty.assign(m_cols.size(), false);
    m_mode = EditMode::Add;
    return true;
}

bool Recordset::edit()
{
    if (!m_open)
        return fail(QStringLiteral("The recordset is not open"));
    if (!isUpdatable())
        return fail(QStringLiteral("The recordset cannot be changed"));
    leaveEdit();
    if (!current())
        return false;
    // The buffer starts as a copy of the current row.
    m_buffer.clear();
    for (int i = 0; i < m_cols.size(); ++i)
        m_buffer << cellValue(cell(m_pos, i));
    m_dirty.assign(m_cols.size(), false);
    m_mode = EditMode::Edit;
    return true;
}

void Recordset::cancelUpdate() { leaveEdit(); }

void Recordset::leaveEdit()
{
    m_mode = EditMode::None;
    m_buffer.clear();
    m_dirty.clear();
}

// Null passes as null for every type. Untyped columns take the query's storage form. Whole numbers
// are rounded, then checked against their range: a Byte given 254.5 stores 254, and one given
// 255.5 rounds to 256 and overflows; a NaN fails the range test too. Counter uses the Long range.
// Currency rounds to four places, e.g. 1.23456 gives 1.2346.
bool Recordset::convert(const Column& c, const QVariant& in, QVariant* out) const
{
    if (!in.isValid() || in.isNull()) {
        *out = QVariant();
        return true;
    }
    if (!c.typed) {
        *out = Query::storageValue(in);
        return true;
    }
    auto conversionError = [&] {
        return fail(DataError(DataCode::BadValue, QStringLiteral("Data type conversion error in field \"%1\"").arg(c.name),
                              m_db ? m_db->path() : QString(), c.name));
    };
    switch (c.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        QString s;
        if (in.typeId() == QMetaType::QDate)
            s = in.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else if (in.typeId() == QMetaType::QDateTime)
            s = in.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        else if (in.typeId() == QMetaType::Bool)
            s = in.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else
            s = in.toString();
        // Cut to the width: see the note at the top of Recordset.h.
        if (c.type == FieldType::Text && c.size > 0 && s.size() > c.size)
            s.truncate(c.size);
        *out = s;
        return true;
    }
    case FieldType::YesNo: {
        const auto n = numberOf(in);
        if (!n)
            return conversionError();
        *out = *n != 0.0 ? -1 : 0;
        return true;
    }
    case FieldType::DateTime: {
        if (in.typeId() == QMetaType::QDate || in.typeId() == QMetaType::QDateTime) {
            const QVariant v = Query::storageValue(in);
            *out = v.isNull() ? QVariant() : QVariant(v.toDouble());
            return true;
        }
        auto n = numberOf(in);
        if (!n && in.typeId() == QMetaType::QString)
            n = dateFromText(in.toString());
        if (!n)
            return conversionError();
        *out = *n;
        return true;
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Counter: {
        const auto n = numberOf(in);
        if (!n)
            return conversionError();
        const double r = std::nearbyint(*n);  // to the even neighbour at .5, as the engine did
        const double lo = c.type == FieldType::Byte ? 0 : c.type == FieldType::Integer ? -32768 : -2147483648.0;
        const double hi = c.type == FieldType::Byte ? 255 : c.type == FieldType::Integer ? 32767 : 2147483647.0;
        if (!(r >= lo && r <= hi))
            return fail(DataError(DataCode::BadValue, QStringLiteral("Overflow in field \"%1\"").arg(c.name),
                                  m_db ? m_db->path() : QString(), c.name));
        *out = int(r);
        return true;
    }
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency: {
        const auto n = numberOf(in);
        if (!n || !std::isfinite(*n))
            return conversionError();
        // Currency keeps four decimals.
        *out = c.type == FieldType::Currency ? std::round(*n * 10000.0) / 10000.0 : *n;
        return true;
    }
    }
    return conversionError();
}

bool Recordset::setField(int index, const QVariant& value)
{
    if (m_mode == EditMode::None)
        return fail(QStringLiteral("Update without AddNew or Edit"));
    if (index < 0 || index >= m_cols.size())
        return fail(QStringLiteral("No field number %1").arg(index));
    const Column& c = m_cols[index];
    if (c.origin.isEmpty())
        return fail(QStringLiteral("Field \"%1\" cannot be updated").arg(c.name));
    // A typed Counter may be given a value on addNew only.
    if (c.type == FieldType::Counter && c.typed && m_mode == EditMode::Edit)
        return fail(QStringLiteral("Field \"%1\" cannot be updated").arg(c.name));
    QVariant stored;
    if (!convert(c, value, &stored))
        return false;
    m_buffer[index] = stored;
    // Only dirty fields are written by update.
    m_dirty[size_t(index)] = true;
    return true;
}

bool Recordset::setField(const QString& name, const QVariant& value)
{
    const int i = fieldIndex(name);
    if (i < 0)
        return fail(QStringLiteral("Unknown field \"%1\"").arg(name));
    return setField(i, value);
}

// The checks run in order: edit mode, open database, damaged file, then the dirty fields are
// gathered.
bool Recordset::update()
{
    if (m_mode == EditMode::None)
        return fail(QStringLiteral("Update without AddNew or Edit"));
    if (!m_db || !m_db->isOpen())
        return fail(DataError(DataCode::Closed, QStringLiteral("The database is closed"), m_db ? m_db->path() : QString()));
    if (DamagedFiles::contains(m_db->path()))
        return fail(DamagedFiles::refusal(m_db->path()));
    QStringList names;
    QVariantList values;
    for (int i = 0; i < m_cols.size(); ++i) {
        if (!m_dirty[size_t(i)])
            continue;
        names << JetSql::quoteName(m_cols[i].origin);
        values << m_buffer[i];
    }
    // An edit with nothing dirty ends without writing.
    if (m_mode == EditMode::Edit && names.isEmpty()) {
        leaveEdit();
        return true;
    }
    if (m_db->onServer()) {
        QStringList columns;
        for (int i = 0; i < m_cols.size(); ++i)
            if (m_dirty[size_t(i)])
                columns << m_cols[i].origin;
        // updateServer quotes and lowercases the names itself, so the plain origins are passed.
        return updateServer(columns, values);
    }
    QString sql;
    qint64 rowid = 0;
    if (m_mode == EditMode::Add) {
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(JetSql::quoteName(m_table));
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(JetSql::quoteName(m_table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
    } else {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        rowid = m_rowids[size_t(m_pos)];
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(JetSql::quoteName(m_table), sets.join(QStringLiteral(", ")));
        // The row id is bound last, after the SET values.
        values << rowid;
    }
    Stmt st(*m_db, sql);
    if (!st.p)
        return fail(m_db->reason());
    for (int i = 0; i < values.size(); ++i)
        SqliteAccess::bindValue(st.p, i + 1, values[i]);
    if (sqlite3_step(st.p) != SQLITE_DONE)
        return fail(SqliteAccess::error(SqliteAccess::handle(*m_db), m_db->path()));
    // The new row is appended at the end of the set with its row id, and the cursor moves onto it.
    if (m_mode == EditMode::Add) {
        rowid = sqlite3_last_insert_rowid(SqliteAccess::handle(*m_db));
        m_lastInsertId = rowid;
        m_rowids.push_back(rowid);
        m_rows.push_back(m_store.cells(size_t(m_cols.size())));
        ++m_count;
        m_pos = m_count - 1;
    } else if (sqlite3_changes(SqliteAccess::handle(*m_db)) == 0) {
        return fail(DataError(DataCode::RecordGone, QStringLiteral("The record no longer exists"), m_db->path(), m_table));
    }
    // The buffer goes into the cells first, so fields with no table column keep the value written;
    // reloadRow then overwrites the fields that have one.
    for (int i = 0; i < m_cols.size(); ++i)
        storeCell(cell(m_pos, i), m_buffer[i]);
    m_removed = false;
    leaveEdit();
    // Read the record back: the counter, the defaults and the values as stored.
    return reloadRow(rowid, m_pos);
}

// Reads the table's whole row by row id and copies into each field the column m_tableColumn gives
// it; fields without one keep their cell. A row not found fails with RecordGone, even just after a
// write succeeded.
bool Recordset::reloadRow(qint64 rowid, int row)
{
    Stmt st(*m_db, QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(JetSql::quoteName(m_table)));
    if (!st.p)
        return fail(m_db->reason());
    sqlite3_bind_int64(st.p, 1, rowid);
    if (sqlite3_step(st.p) != SQLITE_ROW)
        return fail(DataError(DataCode::RecordGone, QStringLiteral("The record no longer exists"), m_db->path(), m_table));
    const int n = sqlite3_column_count(st.p);
    for (int i = 0; i < m_cols.size(); ++i) {
        const int col = i < int(m_tableColumn.size()) ? m_tableColumn[size_t(i)] : -1;
        if (col >= 0 && col < n)
            readCell(cell(row, i), st.p, col);
    }
    return true;
}

bool Recordset::remove()
{
    if (!isUpdatable())
        return fail(QStringLiteral("The recordset cannot be changed"));
    leaveEdit();
    if (!current())
        return false;
    if (DamagedFiles::contains(m_db->path()))
        return fail(DamagedFiles::refusal(m_db->path()));
    if (m_db->onServer()) {
        // The server keeps its table names in lower case.
        if (!ServerAccess::run(*m_db, Query(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(JetSql::quoteName(m_table.toLower())),
                                            {m_rowids[size_t(m_pos)]})))
            return fail(m_db->reason());
    } else {
        Stmt st(*m_db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(JetSql::quoteName(m_table)));
        if (!st.p)
            return fail(m_db->reason());
        sqlite3_bind_int64(st.p, 1, m_rowids[size_t(m_pos)]);
        if (sqlite3_step(st.p) != SQLITE_DONE)
            return fail(SqliteAccess::error(SqliteAccess::handle(*m_db), m_db->path()));
    }
    // The rows after it shift down, so m_pos now names the next row, or eof when the last row
    // went; m_removed makes the first moveNext stay there.
    m_rows.erase(m_rows.begin() + m_pos);
    m_rowids.erase(m_rowids.begin() + m_pos);
    --m_count;
    m_removed = true;
    return true;
}
