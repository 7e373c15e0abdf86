#pragma once

#include "core/data/Database.h"
#include "core/data/Record.h"

namespace tv::test {

// Gives the database a home cipher from a key file in `keyFolder` and switches the product to
// signed keys through the product save, which makes its key pair. The product as stored.
Record useSignedKeys(Database& db, const QString& keyFolder, const QString& productNum, int edition = 1);

} // namespace tv::test
