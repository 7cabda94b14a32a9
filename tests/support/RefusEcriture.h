#pragma once
// A table that refuses a write, as a locked or damaged table does, made in the words of the
// engine the database runs on: a trigger that aborts every insert, update or delete of a row
// with the message given. The program's handling of a refused write is tested the same on
// the files and on the server.
#include "data/Database.h"

#include <QString>

namespace RefusEcriture {

enum class Ecriture { Insert, Update, Delete };

// Makes `table` refuse `ecriture` with `message` (plain words, no quote); `nom` names the
// trigger, to lift it again with leve().
bool pose(Database& db, const QString& table, Ecriture ecriture, const QString& message,
          const QString& nom = QStringLiteral("refuse"));
// The table takes the write again.
bool leve(Database& db, const QString& table, const QString& nom = QStringLiteral("refuse"));

}  // namespace RefusEcriture
