/*
 * Maps each ReportKind to its command-line name, its builder and its SQL function through one
 * table, so adding a report means adding one entry.
 */
#include "core/reports/ReportKind.h"

#include "core/reports/FraudReport.h"
#include "core/reports/MonthlySalesReport.h"
#include "core/reports/RegistrationsReport.h"
#include "core/reports/TaxFeesReport.h"

namespace tv {

namespace {

struct KindEntry {
    ReportKind kind;
    const char* name;
    Report (*build)(const ReportContext&);
    QString (*sql)(const ReportContext&);
};

// The entries must stay in the enum's declaration order, because entry() indexes this table by the
// enum's numeric value.
constexpr KindEntry kKinds[] = {
    {ReportKind::Registrations, "registrations", registrationsReport, registrationsReportSql},
    {ReportKind::TaxFees, "tax-fees", taxFeesReport, taxFeesReportSql},
    {ReportKind::Fraud, "fraud", fraudReport, fraudReportSql},
    {ReportKind::Monthly, "monthly", monthlySalesReport, monthlySalesReportSql},
};

const KindEntry& entry(ReportKind kind) {
    return kKinds[static_cast<int>(kind)];
}

} // namespace

std::optional<ReportKind> reportKindNamed(const QString& name) {
    for (const KindEntry& e : kKinds) {
        // The match is exact and case-sensitive; an unknown name returns nullopt.
        if (name == QLatin1String(e.name))
            return e.kind;
    }
    return std::nullopt;
}

QString reportKindName(ReportKind kind) {
    return QLatin1String(entry(kind).name);
}

Report buildReport(ReportKind kind, const ReportContext& context) {
    return entry(kind).build(context);
}

QString reportSql(ReportKind kind, const ReportContext& context) {
    return entry(kind).sql(context);
}

} // namespace tv
