/*
 * Reads a query's result forward one row at a time on either of two engines. On a server
 * connection the whole result arrives in a PgRows and a row index walks it. On the files' engine a
 * prepared SQLite statement is stepped instead. ouvre picks the road from the database and reads
 * the first row; after that each accessor reads a column of the row in hand, and avance moves on.
 * The public fields ligne, ok and message hold the state after each step, and raison turns a
 * failure into a DataError.
 */
#include "data/Lecteur.h"

#include "data/Database.h"
#include "data/PgConnection.h"
#include "data/ServerAccess.h"
#include "data/SqliteAccess.h"

#include <sqlite3.h>

Lecteur::Lecteur() = default;

// sqlite3_finalize does nothing on a null statement, so a reader that took the server road, or
// never opened, also ends here.
Lecteur::~Lecteur() { sqlite3_finalize(m_st); }

bool Lecteur::ouvre(Database& db, const Query& q)
{
    if (db.onServer()) {
        m_pg = std::make_unique<PgRows>();
        // -1 so that the first avance lands on row 0.
        m_ligne = -1;
        if (!ServerAccess::run(db, q, m_pg.get())) {
            // With no statement and no rows, raison falls back to the database's own reason.
            m_pg.reset();
            ok = false;
            return false;
        }
        return avance();
    }
    m_st = SqliteAccess::prepare(db, q.sql());
    if (!m_st || !SqliteAccess::bind(db, m_st, q)) {
        ok = false;
        return false;
    }
    return avance();
}

const QVariant& Lecteur::cellule(int col) const
{
    // A shared null is returned for any row or column out of range, so a reference can always be
    // given.
    static const QVariant nul;
    if (!m_pg || m_ligne < 0 || m_ligne >= m_pg->rows.size() || col < 0 || col >= m_pg->rows[m_ligne].size())
        return nul;
    return m_pg->rows[m_ligne][col];
}

bool Lecteur::avance()
{
    if (m_pg) {
        ++m_ligne;
        // Past the last row ligne turns false. A step on the server road cannot fail, since every
        // row is already in memory.
        ligne = m_ligne < m_pg->rows.size();
        ok = true;
        // The bytes cached for the previous row would otherwise be handed out again for this one.
        m_octets.clear();
        return true;
    }
    const int rc = sqlite3_step(m_st);
    // SQLITE_DONE is the normal end: ok stays true while ligne turns false.
    ligne = rc == SQLITE_ROW;
    ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!ok) {
        // Kept so that etapeEchouee and raison can tell a failed step from a failed preparation.
        m_code = rc;
        message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_st)));
    }
    return ok;
}

QString Lecteur::texte(int col) const
{
    if (m_pg) {
        const QVariant& v = cellule(col);
        return v.isNull() ? QString() : v.toString();
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, col));
    // The length comes from sqlite3_column_bytes, so a text holding a zero byte is read whole.
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(m_st, col)) : QString();
}

QByteArrayView Lecteur::octets(int col) const
{
    if (m_pg) {
        if (col < 0)
            return {};
        // The cache grows on demand, one entry per column asked for. The returned view points into
        // it, so it stays valid until avance clears it.
        if (m_octets.size() <= col)
            m_octets.resize(col + 1);
        // A null cell keeps a null entry and yields an empty view.
        if (m_octets[col].isNull() && !cellule(col).isNull())
            m_octets[col] = texte(col).toUtf8();
        return QByteArrayView(m_octets[col]);
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, col));
    return QByteArrayView(t, t ? sqlite3_column_bytes(m_st, col) : 0);
}

double Lecteur::nombre(int col) const
{
    if (m_pg)
        return cellule(col).toDouble();
    return sqlite3_column_double(m_st, col);
}

qint64 Lecteur::entier(int col) const
{
    if (m_pg) {
        // A real cut toward zero, as the files' engine reads it as a whole number.
        const QVariant& v = cellule(col);
        return v.typeId() == QMetaType::Double ? qint64(v.toDouble()) : v.toLongLong();
    }
    return sqlite3_column_int64(m_st, col);
}

bool Lecteur::nul(int col) const
{
    if (m_pg)
        return cellule(col).isNull();
    return sqlite3_column_type(m_st, col) == SQLITE_NULL;
}

QVariant Lecteur::valeur(int col) const
{
    if (m_pg)
        return cellule(col);
    return SqliteAccess::columnValue(m_st, col);
}

qint64 Lecteur::lignesEcrites() const
{
    if (m_pg)
        return m_pg->written;
    // sqlite3_changes64 counts the rows of the connection's most recent statement.
    return m_st ? sqlite3_changes64(sqlite3_db_handle(m_st)) : 0;
}

DataError Lecteur::raison(const Database& db) const
{
    // m_code is set only by a failed step on the files' engine; in any other case the database's
    // reason is given.
    return m_st && m_code != SQLITE_OK ? DataError::engine(m_code, message, db.path()) : db.reason();
}
