#pragma once

#include "core/data/Database.h"

namespace tv {

// Fills the value tables a new data folder needs (mailboxes, the bug and request value
// lists, currencies), each only when it has no records. The numbers they get are the
// defaults of several settings, so the order matters.
void seedEmptyTables(Database& db);

// Gives the supplied currencies that have none their ISO code (a table written before the
// codes were kept).
void fillSuppliedCurrencyCodes(Database& db);

} // namespace tv
