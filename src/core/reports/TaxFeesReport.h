#pragma once

#include "core/reports/Report.h"

namespace tv {

struct ReportContext;

// The fees and taxes the payment services kept in the period, per product, fee schedule
// and currency, with totals per currency. Stored amounts only; nothing is recomputed.
Report taxFeesReport(const ReportContext& context);
// Its one query, for comparison runs.
QString taxFeesReportSql(const ReportContext& context);

} // namespace tv
