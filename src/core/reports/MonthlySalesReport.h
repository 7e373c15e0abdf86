#pragma once

#include "core/reports/Report.h"

namespace tv {

struct ReportContext;

// Net income per month and product in the default currency, amounts of other currencies
// converted at their conversion rates and marked; a total per month and for the period,
// and a bar chart of the months.
Report monthlySalesReport(const ReportContext& context);
// Its one query, for comparison runs.
QString monthlySalesReportSql(const ReportContext& context);

} // namespace tv
