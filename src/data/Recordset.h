#pragma once
// The record model the program works with: a set of rows opened on a table name or on a
// SELECT with bound values, a current record, fields by name, and changes one record at
// a time (add, edit then update, delete).
//
// Rows are read once, forward, into memory when the set opens; moving is free and the
// record count is known at once. A set on one table (the whole table, or a SELECT of one
// table without grouping or DISTINCT) can be changed; a SELECT joining tables is
// read-only.
//
// Values follow the original engine: Yes/No fields hold -1 and 0 (writing true gives -1,
// any non-zero number is stored as -1), Date/Time fields hold the date serial (a QDate or
// QDateTime written to them is converted; field() gives the stored serial and fieldDate()
// the date-time), a null stays null. A text longer than its Text field's width is cut to
// the width: the original engine refused it, and the program's writers cut before writing.
#include "data/DataError.h"
#include "data/Query.h"
#include "data/Schema.h"

#include <memory>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <string>
#include <vector>

class Database;
struct sqlite3_stmt;

// True for any non-zero number (Yes/No fields hold -1), true, and the texts "True" and
// "Yes"; false for null, zero and anything else.
bool toBool(const QVariant& value);

class Recordset {
public:
    enum class EditMode { None, Edit, Add };

    Recordset() = default;
    // The whole table, in the order of `orderBy` (column names from code) or as stored.
    Recordset(Database& db, const QString& table, const QString& orderBy = {});
    // The rows of a SELECT; an empty query gives an empty set.
    Recordset(Database& db, const Query& query);

    bool openTable(Database& db, const QString& table, const QString& orderBy = {});
    bool open(Database& db, const Query& query);
    // Reads the rows again (after other sets or a rollback changed them); back to the first.
    bool requery();
    void close();

    bool isOpen() const { return m_open; }
    bool isUpdatable() const { return !m_table.isEmpty(); }
    QString tableName() const { return m_table; }
    // The last failure: its developer's description, and the reason as a code.
    QString lastError() const { return m_error.text; }
    DataError reason() const { return m_error; }

    // Position. eof(): after the last record (or no records); bof(): before the first
    // (or no records).
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    int recordCount() const { return m_count; }
    int position() const { return m_pos; }
    void setPosition(int row);

    // Fields, by position or by name (matched without regard to case; "Table.Field" also
    // finds a field of a joined table).
    int fieldCount() const { return int(m_cols.size()); }
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // The field's type and its size as the original engine gave it (Text: its width).
    FieldType fieldType(const QString& name) const;
    int fieldSize(const QString& name) const;

    // Value of the current record (or of the record being added or edited); an invalid
    // QVariant for null, for an unknown field and when there is no current record (the
    // two last set lastError()).
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    QString fieldText(const QString& name) const;    // "" for null
    double fieldDouble(const QString& name) const;   // 0 for null
    int fieldInt(const QString& name) const;         // 0 for null, rounded
    qlonglong fieldLong(const QString& name) const;  // 0 for null, rounded
    bool fieldBool(const QString& name) const;       // toBool
    QDateTime fieldDate(const QString& name) const;  // invalid for null

    // Changes. addNew() starts a new record (fields null; the table's defaults are filled
    // in by update()), edit() the current one; setField() writes the edit buffer;
    // update() stores it: an added record then becomes the current record, its counter
    // and defaults read back (also lastInsertId()). remove() deletes the current record;
    // the next moveNext() goes to the record that followed it.
    bool addNew();
    bool edit();
    bool setField(const QString& name, const QVariant& value);
    bool setField(int index, const QVariant& value);
    bool update();
    void cancelUpdate();
    bool remove();
    EditMode editMode() const { return m_mode; }
    // Row id (the counter, for a table keyed by one) of the record last added.
    qint64 lastInsertId() const { return m_lastInsertId; }

private:
    struct Column {
        QString name;     // as the SELECT names it
        QString origin;   // table column it comes from; empty for an expression
        QString table;    // table of that column
        FieldType type = FieldType::Memo;
        bool typed = false;  // type known from the table's layout
        int size = 0;
    };

    // One value of a row, kept compact: the rows of a long list are read in one go and
    // most of their values are never looked at, so texts stay UTF-8 until asked for.
    struct Cell {
        union {
            qint64 integer = 0;
            double real;
            const char* bytes;  // text or binary value, in the set's store
        };
        quint32 length = 0;
        quint8 type = 0;  // SQLite's storage class; 0 for a cell never read
    };

    // Where the rows and their texts live: large blocks taken one after the other and never
    // moved, so that reading tens of thousands of rows neither copies what was read nor
    // asks the system for fresh memory at every growth. A copy of the set shares the blocks
    // already filled and starts a block of its own for what it writes.
    class Store {
    public:
        Store() = default;
        Store(const Store& other) : m_blocks(other.m_blocks) {}
        Store& operator=(const Store& other)
        {
            m_blocks = other.m_blocks;
            m_free = nullptr;
            m_left = 0;
            return *this;
        }
        Store(Store&&) = default;
        Store& operator=(Store&&) = default;
        Cell* cells(size_t n);
        const char* copy(const char* data, size_t n);
        void clear();

    private:
        char* take(size_t n, size_t align);
        std::vector<std::shared_ptr<char[]>> m_blocks;
        char* m_free = nullptr;
        size_t m_left = 0;
    };

    bool run(const QString& sql, const Query& params, bool hasRowid);
    bool runServer(const QString& sql, const Query& params, bool hasRowid);
    bool updateServer(const QStringList& columns, QVariantList values);
    // A column of the result, typed from its table's layout; `*table` the one table of the
    // columns so far, `*oneTable` false once two are met.
    void addColumn(Column c, QString* table, bool* oneTable);
    // The table the set changes (when it reads one), and where its fields sit in that table.
    void settleTable(const QString& sql, QString table, bool oneTable, bool hasRowid);
    void clearRows();
    bool fail(const DataError& why) const;
    bool fail(const QString& why) const;
    bool current() const;
    bool convert(const Column& c, const QVariant& in, QVariant* out) const;
    bool reloadRow(qint64 rowid, int row);
    void leaveEdit();
    Cell& cell(int row, int column) { return m_rows[size_t(row)][column]; }
    const Cell& cell(int row, int column) const { return m_rows[size_t(row)][column]; }
    QVariant cellValue(const Cell& c) const;
    void storeCell(Cell& c, const QVariant& v);
    void readCell(Cell& c, sqlite3_stmt* stmt, int column);

    std::shared_ptr<Database> m_db;
    Query m_query;
    QString m_sql;          // what runs, with the row id first when the set can change
    bool m_hasRowid = false;
    QString m_table;        // set when updatable
    bool m_open = false;

    QList<Column> m_cols;
    QHash<QString, int> m_index;       // lower-case names (and table.field)
    QHash<QString, int> m_exactIndex;  // names as the SELECT gives them, tried first
    Store m_store;
    std::vector<Cell*> m_rows;  // m_count rows of m_cols.size() cells, in m_store
    std::vector<int> m_tableColumn;  // per field, its column in SELECT * of the table, or -1
    std::vector<qint64> m_rowids;
    int m_count = 0;
    int m_pos = 0;
    bool m_removed = false;  // the current record was just deleted

    EditMode m_mode = EditMode::None;
    QVariantList m_buffer;
    std::vector<bool> m_dirty;
    qint64 m_lastInsertId = 0;
    mutable DataError m_error;
};
