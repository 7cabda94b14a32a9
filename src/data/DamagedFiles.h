#pragma once
// The database files found damaged in this run, by the engine at a statement (its result
// says the file is corrupt or no database) or by a check of the whole file: nothing is
// saved into them any more, since a save would be told done on a file that may lose it,
// until a check finds the file sound again.
#include <QString>

#include "data/DataError.h"

class Database;

namespace DamagedFiles {

void note(const QString& filePath);
bool contains(const QString& filePath);
void forget(const QString& filePath);

// The refusal of a save into a damaged file: Damaged, with the file's path.
DataError refusal(const QString& filePath);

// The engine's quick check of the whole file (every page read, the indexes not matched
// against their tables): a null error when sound, else Damaged with the file's path and
// what was found in `detail`. The file is noted damaged or sound accordingly.
DataError check(Database& db);

}  // namespace DamagedFiles
