/*
 * Refresh closes the old rows before reopening, so a failed Refresh leaves none from before. Close
 * releases rows and database.
 */
#include "core/DataControl.h"

#include "data/Database.h"
#include "core/FCT.h"

bool DataControl::Refresh(QString* error)
{
    m_rs.close();
    m_db = OuvreBase(DatabaseName, error);
    if (!m_db)
        return false;
    const bool ok = RecordSource.isEmpty() ? m_rs.open(*m_db, RecordQuery) : m_rs.openTable(*m_db, RecordSource);
    if (!ok && error)
        *error = RaisonBase(m_rs.reason());
    return ok;
}

void DataControl::Close()
{
    m_rs.close();
    m_db.reset();
}
