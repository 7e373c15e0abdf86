/*
 * Builds a new issue's starting values: its table's schema defaults, then the product and, for a
 * bug, the affected version.
 */
#include "core/issues/IssueDefaults.h"

#include "core/data/FieldNames.h"
#include "core/data/NewRecord.h"
#include "core/data/Schema.h"

namespace tv {

std::vector<std::pair<QString, QVariant>> IssueDefaults::of(IssueKind kind, const Settings& settings,
                                                            int productIndex, const QVariant& affectedVersion,
                                                            const QDate& today) {
    const IssueTable& table = IssueTable::of(kind);
    auto values = newRecordValues(schema::table(table.table), settings, today);
    // Appended last, so applying the pairs in order lets these override any earlier value for the
    // same field.
    values.emplace_back(fields::Bugs::ProductIndex, productIndex);
    if (kind == IssueKind::Bug)
        values.emplace_back(fields::Bugs::AffectedVersion, affectedVersion);
    return values;
}

} // namespace tv
