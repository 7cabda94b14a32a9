#include "data/Lecteur.h"

#include "data/Database.h"

bool Lecteur::ouvre(Database& db, const Query& q)
{
    st = db.prepare(q.sql());
    if (!st || !db.bind(st, q)) {
        ok = false;
        return false;
    }
    return avance();
}

bool Lecteur::avance()
{
    const int rc = sqlite3_step(st);
    ligne = rc == SQLITE_ROW;
    ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!ok) {
        code = rc;
        message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st)));
    }
    return ok;
}

QString Lecteur::texte(int col) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, col)) : QString();
}

DataError Lecteur::raison(const Database& db) const
{
    return st && code != SQLITE_OK ? DataError::engine(code, message, db.path()) : db.reason();
}
