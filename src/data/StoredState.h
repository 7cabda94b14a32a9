#pragma once
// What a window loaded of a record, kept to tell at its save whether another workstation
// has changed the record since: the rows of a query, every column but those the window
// itself writes while it is open, compared value for value inside the save's transaction.
// Nothing is added to the stored files, so every workstation keeps reading them.
#include <QList>
#include <QStringList>
#include <QVariant>

#include "data/DataError.h"

class Database;
class Query;

namespace StoredState {

using Rows = QList<QVariantList>;

// The rows the query gives, each with its columns' values in order, leaving out the
// columns named (letter case ignored). False, with the reason in *error, when it cannot run.
bool read(Database& db, const Query& query, Rows* rows, DataError* error = nullptr, const QStringList& leftOut = {});

}  // namespace StoredState
