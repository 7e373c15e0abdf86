#pragma once

#include "core/base/PasswordCipher.h"
#include "core/data/Database.h"

#include <memory>

namespace tv {

// The cipher of the home a database file belongs to, for rules that keep secrets in its tables
// (a product's private key) and run deep inside a store with only the database at hand. The
// data module attaches its cipher whenever it opens the file; every connection to that file
// then finds it without reading the key file again.
namespace HomeCipher {

void attach(const QString& databaseFile, const PasswordCipher& cipher);

// Throws std::runtime_error naming the file when no cipher was attached for it.
std::shared_ptr<const PasswordCipher> of(const Database& db);

} // namespace HomeCipher

} // namespace tv
