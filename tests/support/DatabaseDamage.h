#pragma once

#include <QString>

namespace tv::test {

// Damages one index of a closed database file the way a torn write would: the first copy of
// needle found in the index's root page gets its first byte changed, while the table row keeps
// the true value. The file must hold no pending write-ahead log.
void damageIndexEntry(const QString& databasePath, const QString& indexName, const QByteArray& needle);

} // namespace tv::test
