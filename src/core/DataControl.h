#pragma once
// A data control of the main window: a database path and a record source (a table name or
// a SELECT), opened by Refresh(); it keeps its database and rows until the next Refresh.
#include <memory>

#include <QString>

#include "data/Query.h"
#include "data/Recordset.h"

class Database;

class DataControl {
public:
    QString DatabaseName;   // Windows path
    QString RecordSource;   // a table name, or empty to run RecordQuery
    Query RecordQuery;

    // Opens the database and reads the record source; false with the reason in *error.
    bool Refresh(QString* error = nullptr);
    Recordset& recordset() { return m_rs; }
    Database* database() const { return m_db.get(); }
    void Close();

private:
    std::shared_ptr<Database> m_db;
    Recordset m_rs;
};
