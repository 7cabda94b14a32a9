#include "data/StoredState.h"

#include <sqlite3.h>

#include "data/Database.h"
#include "data/Query.h"

namespace StoredState {

bool read(Database& db, const Query& query, Rows* rows, DataError* error, const QStringList& leftOut)
{
    rows->clear();
    sqlite3_stmt* st = db.prepare(query.sql());
    auto fail = [&] {
        if (error)
            *error = db.reason();
        sqlite3_finalize(st);
        return false;
    };
    if (!st || !db.bind(st, query))
        return fail();
    const int n = sqlite3_column_count(st);
    QList<int> kept;
    for (int c = 0; c < n; ++c)
        if (!leftOut.contains(QString::fromUtf8(sqlite3_column_name(st, c)), Qt::CaseInsensitive))
            kept << c;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVariantList row;
        for (int c : kept)
            row << Database::columnValue(st, c);
        rows->append(row);
    }
    if (rc != SQLITE_DONE) {
        db.setLastError(DataError::engine(db.handle(), db.path()));
        return fail();
    }
    sqlite3_finalize(st);
    return true;
}

}  // namespace StoredState
