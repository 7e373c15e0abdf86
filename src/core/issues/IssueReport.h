#pragma once

#include "core/issues/IssueKind.h"
#include "core/reports/Report.h"

namespace tv {

class DataModule;
class Record;

// The printed report of one bug or request: the header with the company, the product text the
// issue window gives, the title and the issue number; the description, the dates, versions and
// coded values as their texts, the reporter, the report text, and the notes when there are any.
namespace IssueReport {

Report build(DataModule& data, IssueKind kind, const Record& issue, const QString& productText);

} // namespace IssueReport

} // namespace tv
