#pragma once
// The limits of the strict query reader (JetSql::parseStoredQuery, parseStoredCondition).
// A stored query or a criterion a shop writes is a few hundred characters long and nests a
// few levels deep; a text beyond either limit is refused before it is read, so a hostile
// or damaged text can never make the reader recurse without bound.
//
// The refusal comes as the code QueryUnexpected with `wanted` one of the two marks below:
// too long, `detail` the text's length; too deep, `detail` the piece where the nesting
// passed the limit and `at` its position. The core words both with the limit.
#include <QtGlobal>

namespace JetSql {

inline constexpr qsizetype kMaxQueryLength = 10000;  // characters
inline constexpr int kMaxNesting = 32;               // parentheses, Not and signs, one in another

inline constexpr const char* kMarkTooLong = "<length>";
inline constexpr const char* kMarkTooDeep = "<depth>";

}  // namespace JetSql
