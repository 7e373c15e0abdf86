#pragma once

#include "core/issues/IssueKind.h"
#include "core/reports/Report.h"

#include <vector>

namespace tv {

class DataModule;
class Record;

// The printed report of one bug or request: the header with the company, the product text the
// issue window gives, the title and the issue number; the description, the dates, versions and
// coded values as their texts, the reporter, the report text, and the notes when there are any.
namespace IssueReport {

Report build(DataModule& data, IssueKind kind, const Record& issue, const QString& productText);
// The reports of the issues of these row ids that are still there, in that order.
std::vector<Report> buildAll(DataModule& data, IssueKind kind, const std::vector<qint64>& rowIds,
                             const QString& productText);

} // namespace IssueReport

} // namespace tv
