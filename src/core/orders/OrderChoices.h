#pragma once

#include "core/catalog/CodePool.h"

#include <optional>

namespace tv {

class Database;

// What an order takes when its mail leaves it open: the same choices whether the order is
// stored without review or the review opens on it.
namespace OrderChoices {

// The one customer whose e-mail is this address (case and blanks around it ignored); 0 when
// none has it or several have.
int customerWithAddress(const Database& db, const QString& address);

// The code of an order whose mail names none: the product's first free code; none for a product
// that takes signed keys, whose store makes the key.
std::optional<CodePool::FreeCode> firstFreeCode(const Database& db, const QString& productNum);

} // namespace OrderChoices

} // namespace tv
