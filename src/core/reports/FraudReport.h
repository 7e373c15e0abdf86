#pragma once

#include "core/reports/Report.h"

namespace tv {

struct ReportContext;

// The registration codes marked fraudulent whose holder (the registration with the code,
// else the upgrade with it) was bought in the period, grouped by product with a count per
// product and a grand count.
Report fraudReport(const ReportContext& context);
// Its one query, for comparison runs.
QString fraudReportSql(const ReportContext& context);

} // namespace tv
