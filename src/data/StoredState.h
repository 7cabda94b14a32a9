#pragma once
// The one road by which a window writes what it loaded, so that no workstation undoes
// what another changed meanwhile (several workstations share one data root).
//
// - What a window loaded of the records it edits (`Loaded`): rows of queries on the
//   tables, every column but those the window never writes back (values that accumulate,
//   which change by `addTo`, and marks the window itself sets while it is open). At its
//   save, delete, cancel or close, inside the transaction of that write, `check` reads
//   them again: a record changed or deleted elsewhere refuses the write with
//   DataCode::ChangedElsewhere, and the caller writes nothing. After its writes, `reread`
//   takes what is now stored, so the window's next save compares with its own.
// - A value that accumulates (a client's turnover, an article's rental counters, a
//   sheet's cashed amount, stock counts) changes by `addTo`, a relative update
//   (`x = x + ?`) in the commit of its cause, never written back from a value read before.
//
// Nothing is added to the stored files, so every workstation keeps reading them.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "data/DataError.h"
#include "data/Query.h"

class Database;

namespace StoredState {

using Rows = QList<QVariantList>;

// The rows the query gives, each with its columns' values in order, leaving out the
// columns named (letter case ignored). False, with the reason in *error, when it cannot run.
bool read(Database& db, const Query& query, Rows* rows, DataError* error = nullptr, const QStringList& leftOut = {});

// The columns of a table that accumulate and only ever change by addTo: a window's load
// leaves them out of what it compares, whatever it names itself.
QStringList accumulating(const QString& table);

class Loaded {
public:
    // Adds what the window loads of `table`: the rows of `query` (a SELECT of that
    // table), without the columns `leftOut` and those that accumulate. `key` names the record for the clerk's
    // message (its number, a date). False, with the reason, when it cannot be read.
    bool load(Database& db, const QString& table, const QString& key, const Query& query,
              DataError* error = nullptr, const QStringList& leftOut = {});
    // Inside the write's transaction: true when every part is stored as loaded. False
    // otherwise, *error then DataCode::ChangedElsewhere with `detail` the table, `wanted`
    // the key named at load and `text` the columns that differ; a record gone meanwhile
    // gives DataCode::ChangedElsewhere too, with `at` 1. Nothing loaded checks true.
    bool check(Database& db, DataError* error) const;
    // Reads every part again as it is stored now (after the window's own writes).
    bool reread(Database& db, DataError* error = nullptr);
    // The first part's rows (tests and windows that show what they loaded).
    Rows rows(int part = 0) const { return part < m_parts.size() ? m_parts[part].rows : Rows(); }
    bool isEmpty() const { return m_parts.isEmpty(); }
    void clear() { m_parts.clear(); }
    bool operator==(const Loaded& other) const;

private:
    struct Part {
        QString table;
        QString key;
        Query query;
        QStringList leftOut;
        QStringList columns;
        Rows rows;
    };
    QList<Part> m_parts;
};

// The relative update of values that accumulate: adds each amount to its column in the
// rows of `table` where `keyColumn` = `key` (a Null value counts as 0). Table and column
// names come from the code. `*changed` gets the number of rows raised. False, with the
// reason, when the engine refuses.
bool addTo(Database& db, const QString& table, const QString& keyColumn, const QVariant& key,
           const QList<QPair<QString, QVariant>>& amounts, DataError* error = nullptr, int* changed = nullptr);

}  // namespace StoredState
