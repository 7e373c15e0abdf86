#include "reports/ReportKind.h"

#include "reports/FraudReport.h"
#include "reports/MonthlySalesReport.h"
#include "reports/RegistrationsReport.h"
#include "reports/TaxFeesReport.h"

namespace tv {

namespace {

struct KindEntry {
    ReportKind kind;
    const char* name;
    Report (*build)(const ReportContext&);
    QString (*sql)(const ReportContext&);
};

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
