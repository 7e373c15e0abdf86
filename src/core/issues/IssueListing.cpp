/*
 * Lists issues for scripts. Status texts come from the kind's type-1 value entries, which are used
 * both to turn a named status into numbers and to show each row's status.
 */
#include "core/issues/IssueListing.h"

#include "core/data/CodeTexts.h"
#include "core/data/FieldNames.h"
#include "core/data/TableStore.h"
#include "core/issues/IssueLookups.h"

#include <map>

namespace tv {

std::vector<IssueListing::Row> IssueListing::rows(const Database& db, IssueKind kind,
                                                  std::optional<int> productIndex,
                                                  const std::optional<QString>& status) {
    std::map<int, QString> statuses;
    for (const IssueLookups::Entry& entry : IssueLookups::values(db, kind, 1))
        statuses[entry.number] = entry.text;
    Filter filter;
    auto add = [&filter](const Filter& part) { filter = filter.isEmpty() ? part : (filter && part); };
    if (productIndex)
        add(Filter::equals(fields::Products::ProductIndex, *productIndex));
    // Every entry whose text equals the name, ignoring case, is or-joined, so two entries both
    // named "Open" both match.
    if (status) {
        Filter named;
        for (const auto& [number, text] : statuses)
            if (text.compare(*status, Qt::CaseInsensitive) == 0)
                named = named.isEmpty() ? Filter::equals(fields::Bugs::Status, number)
                                        : (named || Filter::equals(fields::Bugs::Status, number));
        // A status that names no entry returns an empty list without querying the issue table.
        if (named.isEmpty())
            return {};
        add(named);
    }
    std::vector<Row> result;
    const TableStore store(db, IssueTable::of(kind).table);
    // Rows come in IssueNum index order; with no product and no status the Filter stays empty.
    for (const Record& issue : store.select(filter, QStringLiteral("IssueNum"))) {
        // A status number with no entry shows as empty text.
        const auto found = statuses.find(issue.integer(fields::Bugs::Status));
        result.push_back({issue.integer(fields::Bugs::IssueNum),
                          codes::caption(codes::priorities, issue.integer(fields::Bugs::Priority), 1),
                          found != statuses.end() ? found->second : QString(),
                          issue.text(fields::Fees::Description)});
    }
    return result;
}

} // namespace tv
