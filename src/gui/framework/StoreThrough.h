#pragma once

#include "core/base/Refusal.h"
#include "core/data/Record.h"

#include <functional>
#include <optional>

namespace tv {

class Cursor;

// For a table window whose save goes through a use case of core instead of a post: the use
// case gets the record being edited and whether it is new, and stores it or refuses. After a
// save the cursor leaves edit state on the row as stored; a refusal leaves it editing.
using UseCase = std::function<std::optional<Refusal>(Record& record, bool isNew)>;
std::optional<Refusal> storeThrough(Cursor& cursor, const UseCase& save);

} // namespace tv
