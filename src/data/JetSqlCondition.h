#pragma once
// The condition of a stored article query (an availability criterion's Requete): the text
// between its WHERE and the blank before its ORDER BY, upper-cased. The criteria list and
// the contract's availability check both count a criterion's articles through it, so they
// always agree on what the criterion selects.
#include <optional>

#include <QString>

namespace JetSql {

// WHERE and ORDER are looked for outside quoted literals ('...' or "...", a doubled quote
// inside) and bracketed names, so a value such as the model "BORDER X" is no ORDER. Let Q
// be the query upper-cased, w the position of WHERE and o that of the first ORDER after it:
// the condition is Q from just after WHERE up to the character before o (the blank that
// precedes ORDER). Nothing when WHERE is missing or stands first, or no ORDER follows it.
std::optional<QString> storedCondition(const QString& query);

}  // namespace JetSql
