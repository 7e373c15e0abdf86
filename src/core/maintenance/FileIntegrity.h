#pragma once

#include <QStringList>
#include <functional>

namespace tv {

// What PRAGMA integrity_check would report on a database file no one else has open, found
// faster on two connections at once: the quick check of every page on one, the proof of each
// table's indexes (IndexProof) on the other, and the full check only for a table whose indexes
// are not proven. Empty when the file is sound. cancelled is asked on the calling thread; a
// true answer throws MaintenanceCancelled.
QStringList fileIntegrityProblems(const QString& database, const std::function<bool()>& cancelled);

} // namespace tv
