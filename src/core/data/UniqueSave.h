#pragma once

#include "core/base/Refusal.h"
#include "core/data/Database.h"
#include "core/data/Record.h"

#include <functional>
#include <optional>

namespace tv {

// Inserts a new record or updates a stored one; the record comes back as stored. When a unique
// index already holds its values, nothing is stored and the refusal `duplicate` makes is
// returned. Other engine errors throw DbError.
std::optional<Refusal> saveUnique(const Database& db, Record& record, bool isNew,
                                  const std::function<Refusal()>& duplicate);

} // namespace tv
