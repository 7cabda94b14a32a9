#pragma once
// The rows of a list's query read a page at a time, for the lists of contracts, articles
// and clients: the row count comes from a query of its own, and a page is read (and its
// statement finished) when one of its rows is first asked for, so the first screen of a
// list of hundreds of thousands of rows shows after reading one page, and no read stays
// open between pages to hold other workstations' saves. A few pages are kept; one read
// long ago is read again when asked for again.
#include "data/Recordset.h"

#include <list>
#include <memory>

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

    // The fields as the first page gives them.
    int fieldCount() const { return m_first ? m_first->fieldCount() : 0; }
    QString fieldName(int index) const { return m_first ? m_first->fieldName(index) : QString(); }
    int fieldIndex(const QString& name) const { return m_first ? m_first->fieldIndex(name) : -1; }
    FieldType fieldType(const QString& name) const
    {
        return m_first ? m_first->fieldType(name) : FieldType::Memo;
    }

    // The page holding `row` (0 for the first row), positioned on it; nullptr when the row
    // is beyond the list or its page cannot be read.
    Recordset* at(int row);

private:
    struct Page {
        int number;
        std::shared_ptr<Recordset> rows;
    };
    std::shared_ptr<Recordset> read(int number);

    std::weak_ptr<Database> m_db;
    Query m_query;
    bool m_open = false;
    DataError m_error;
    int m_count = 0;
    std::shared_ptr<Recordset> m_first;
    std::list<Page> m_pages;  // the most recently used first
};
