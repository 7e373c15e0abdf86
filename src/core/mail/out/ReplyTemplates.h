#pragma once

#include "core/data/Record.h"

#include <optional>

namespace tv {

class Database;

namespace ReplyTemplates {

// The reply templates of a product, in the order they were made.
std::vector<Record> forProduct(const Database& db, const QString& productNum);
// The product's template of that description (letter case ignored), or its first one when no
// description is given; nullopt when there is none.
std::optional<Record> choose(const Database& db, const QString& productNum, const QString& description);

} // namespace ReplyTemplates
} // namespace tv
