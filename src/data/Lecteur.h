#pragma once
// A query read forward one row at a time: a report over every article or line holds the
// row in hand, not the whole result (a Recordset reads every row into memory first).
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "data/DataError.h"
#include "data/Query.h"

class Database;
struct PgRows;
struct sqlite3_stmt;

struct Lecteur {
    bool ligne = false;  // a row is in hand
    bool ok = true;      // no step failed
    QString message;     // the engine's words when a step failed
    Lecteur();
    Lecteur(const Lecteur&) = delete;
    Lecteur& operator=(const Lecteur&) = delete;
    ~Lecteur();
    // Prepares `q` on `db` and reads its first row; false when that fails.
    bool ouvre(Database& db, const Query& q);
    // The next row; false when the engine fails.
    bool avance();
    // A text field; a null one as "".
    QString texte(int col) const;
    // A text field's UTF-8 bytes as the engine holds them, valid until the next step: for
    // telling one value from the next without a copy.
    QByteArrayView octets(int col) const;
    double nombre(int col) const;  // 0 for null
    qint64 entier(int col) const;  // 0 for null
    bool nul(int col) const;
    // The field as Recordset gives it: null, int (qlonglong beyond 32 bits), double, text.
    QVariant valeur(int col) const;
    // True when the statement was prepared and a step of it failed (message then holds the
    // engine's words); false when it could not be prepared or bound (the reason is the
    // database's own).
    bool etapeEchouee() const { return m_code != 0; }
    // The rows the statement wrote, once stepped to its end.
    qint64 lignesEcrites() const;
    // Why the last step or the opening failed.
    DataError raison(const Database& db) const;

private:
    // The files' engine: its statement, stepped row by row.
    sqlite3_stmt* m_st = nullptr;
    int m_code = 0;
    // The server: the rows the statement gave, and the one in hand.
    std::unique_ptr<PgRows> m_pg;
    int m_ligne = -1;
    mutable QList<QByteArray> m_octets;  // the texts octets() gave of the row in hand
    const QVariant& cellule(int col) const;
};
