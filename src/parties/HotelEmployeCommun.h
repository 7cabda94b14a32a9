#pragma once
// What the client, hotel and ski-man windows share: their look (the table windows' controls)
// and the query of one record by its key.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include <QString>

#include "core/FCT.h"
#include "data/Query.h"
#include "platform/FormControls.h"

class Database;
class QLineEdit;

namespace FicheParties {

// The table windows' look and controls.
using namespace FormControls;

// Every field of the row of `table` whose Cle is `cle`.
Query requeteCle(const QString& table, int32_t cle);
// The text of a box as it is stored: an empty box is the empty text, never Null.
QString texte(const QLineEdit* box);

}  // namespace FicheParties
