#pragma once
// The rows of a list's query read a page at a time, for the lists of contracts, articles
// and clients: the row count comes from a query of its own, and a page is read (and its
// statement finished) when one of its rows is first asked for, so the first screen of a
// list of hundreds of thousands of rows shows after reading one page, and no read stays
// open between pages to hold other workstations' saves. A few pages are kept; one read
// long ago is read again when asked for again.
//
// A page is found by key: the list's order made total by the row id, and the page read
// from the last row of the page before it (or the first row of the page after it,
// backwards), so that the first page, the last one and their neighbours each cost one
// indexed seek, and a row another workstation adds or removes meanwhile shifts nothing
// between two neighbouring pages. A page far from every page read is found by its place,
// counted from the nearer end of the list. A query of another form than one table's rows
// with a plain order (a join, a grouping, an order on an expression) is read by place
// alone.
#include "data/Recordset.h"

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/DataError.h"

class Database;

class RecordPages {
public:
    static constexpr int kPageRows = 256;

    // Counts the rows of `query` and reads its first page; false with the reason in
    // lastError() when the database refuses the query.
    bool open(const std::shared_ptr<Database>& db, const Query& query);
    bool isOpen() const { return m_open; }
    QString lastError() const { return m_error.text; }
    DataError reason() const { return m_error; }
    int recordCount() const { return m_count; }
    // True when pages are found by key (false: by place alone).
    bool byKey() const { return m_plan.has_value(); }

    // The fields as the first page gives them.
    int fieldCount() const { return m_first ? m_first->fieldCount() - m_hidden : 0; }
    QString fieldName(int index) const
    {
        return index < fieldCount() ? m_first->fieldName(index) : QString();
    }
    int fieldIndex(const QString& name) const;
    FieldType fieldType(const QString& name) const
    {
        return m_first ? m_first->fieldType(name) : FieldType::Memo;
    }

    // The page holding `row` (0 for the first row), positioned on it; nullptr when the row
    // is beyond the list or its page cannot be read.
    Recordset* at(int row);

private:
    // One key of the order: its SQL (from the query's code), its direction, and whether
    // it can be null.
    struct Key {
        QString sql;
        bool desc = false;
        bool nullable = true;
    };
    // The query cut into its parts, for reading it by key.
    struct Plan {
        QString select;  // "SELECT <fields>"
        QString table;   // as the query names it
        QString from;    // " FROM <table>"
        QString where;   // the query's own condition, or empty
        std::vector<Key> keys;  // the order's keys, the row id last
    };
    // A page's rows: one set or several read one after the other, in the list's order or
    // (read backwards) in the reverse order.
    struct Page {
        int number = 0;
        std::vector<std::shared_ptr<Recordset>> parts;
        bool reversed = false;
        int rows = 0;
    };
    // The keys of a page's first and last rows in the list's order.
    struct Bounds {
        QVariantList first;
        QVariantList last;
    };

    static std::optional<Plan> plan(const Query& query);
    static void suitIndex(Database& db, Plan& plan);
    std::optional<Page> read(int number);
    std::shared_ptr<Recordset> run(const QString& condition, const QVariantList& params, bool forward, int limit,
                                   qint64 offset);
    // A condition of the rows after a row, with its values.
    struct Segment {
        QString condition;
        QVariantList values;
    };
    // The rows after the row of keys `v` in the order read (`forward`: the list's order;
    // otherwise its reverse), as conditions whose rows follow one another in that order,
    // each a seek on an index of the keys.
    std::vector<Segment> segments(const QVariantList& v, bool forward) const;
    // Reads `limit` rows from the segments, after stepping over `skip` rows of the first.
    bool readAfter(Page& page, const std::vector<Segment>& segments, bool forward, int limit, qint64 skip = 0);
    // Reads a page far from every page read.
    bool loin(Page& page, int size);
    QVariantList keyOf(Recordset& rs) const;
    int pageSize(int number) const;

    std::weak_ptr<Database> m_db;
    Query m_query;
    std::optional<Plan> m_plan;
    int m_hidden = 0;  // the key fields after the query's own
    bool m_open = false;
    DataError m_error;
    int m_count = 0;
    std::shared_ptr<Recordset> m_first;
    std::list<Page> m_pages;  // the most recently used first
    std::map<int, Bounds> m_bounds;  // of every page read
};
