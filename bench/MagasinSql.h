#pragma once
// What the benchmarks' shops are made with: a run of numbers 1 to N to insert rows from
// (kSuite.arg(N) + "INSERT ... SELECT ... FROM n"), and statements that must run.
#include <QString>

#include "data/Database.h"

inline const QString kSuite = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

// Runs the statement, or stops the benchmark naming the shop (`magasin`) and the reason.
inline void executeOuArrete(Database& db, const QString& texte, const char* magasin)
{
    if (!db.exec(texte))
        qFatal("%s: %s: %s", magasin, qPrintable(texte), qPrintable(db.lastError()));
}
