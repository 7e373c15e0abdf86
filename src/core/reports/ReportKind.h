#pragma once

#include "core/reports/Report.h"

#include <QString>
#include <optional>

namespace tv {

struct ReportContext;

// The reports the program prints, by the names the command line uses.
enum class ReportKind { Registrations, TaxFees, Fraud, Monthly };

std::optional<ReportKind> reportKindNamed(const QString& name); // "registrations", "tax-fees", ...
QString reportKindName(ReportKind kind);
Report buildReport(ReportKind kind, const ReportContext& context);
// The one query a report's figures come from, for comparison runs.
QString reportSql(ReportKind kind, const ReportContext& context);

} // namespace tv
