#include "data/Lecteur.h"

#include "data/Database.h"
#include "data/SqliteAccess.h"

#include <sqlite3.h>

Lecteur::~Lecteur() { sqlite3_finalize(m_st); }

bool Lecteur::ouvre(Database& db, const Query& q)
{
    m_st = SqliteAccess::prepare(db, q.sql());
    if (!m_st || !SqliteAccess::bind(db, m_st, q)) {
        ok = false;
        return false;
    }
    return avance();
}

bool Lecteur::avance()
{
    const int rc = sqlite3_step(m_st);
    ligne = rc == SQLITE_ROW;
    ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!ok) {
        m_code = rc;
        message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_st)));
    }
    return ok;
}

QString Lecteur::texte(int col) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, col));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_st, col)) : QString();
}

QByteArrayView Lecteur::octets(int col) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, col));
    return QByteArrayView(t, t ? sqlite3_column_bytes(m_st, col) : 0);
}

double Lecteur::nombre(int col) const { return sqlite3_column_double(m_st, col); }

qint64 Lecteur::entier(int col) const { return sqlite3_column_int64(m_st, col); }

bool Lecteur::nul(int col) const { return sqlite3_column_type(m_st, col) == SQLITE_NULL; }

QVariant Lecteur::valeur(int col) const { return SqliteAccess::columnValue(m_st, col); }

qint64 Lecteur::lignesEcrites() const { return m_st ? sqlite3_changes64(sqlite3_db_handle(m_st)) : 0; }

DataError Lecteur::raison(const Database& db) const
{
    return m_st && m_code != SQLITE_OK ? DataError::engine(m_code, message, db.path()) : db.reason();
}
