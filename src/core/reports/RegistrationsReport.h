#pragma once

#include "core/reports/Report.h"

namespace tv {

struct ReportContext;

// Copies sold and upgraded per product in the period, with what they earned, kept apart
// by currency: a line per product in the default currency, a line per further currency
// it sold in, then totals per currency.
Report registrationsReport(const ReportContext& context);
// Its one query, for comparison runs.
QString registrationsReportSql(const ReportContext& context);

} // namespace tv
