/*
 * Runs the report command: it reads the report name and options from the arguments and checks them
 * all before any data is opened. It then builds the report from the opened home's data for the
 * period. The result goes to standard output as CSV, or to the PDF and CSV files that were asked
 * for.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/reports/ReportContext.h"
#include "core/reports/ReportCsv.h"
#include "core/reports/ReportKind.h"
#include "core/reports/ReportPdf.h"

namespace tv::cli {
namespace {

// An absent option gives a null date. This is why the order check below only compares the two ends
// when both are given.
QDate dateOption(QStringList& args, const QString& name) {
    const QString text = takeOption(args, name);
    if (text.isEmpty())
        return {};
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw UsageError(QStringLiteral("%1 needs a date as YYYY-MM-DD").arg(name).toStdString());
    return date;
}

int report(Context& context) {
    QStringList args = context.args;
    if (args.isEmpty())
        throw UsageError("which report?");
    const QString name = args.takeFirst();
    const std::optional<ReportKind> kind = reportKindNamed(name);
    if (!kind)
        throw UsageError(QStringLiteral("there is no report %1").arg(name).toStdString());
    const DateRange period{dateOption(args, QStringLiteral("--from")),
                           dateOption(args, QStringLiteral("--to"))};
    const QString pdf = takeOption(args, QStringLiteral("--pdf"));
    const QString csv = takeOption(args, QStringLiteral("--csv"));
    // Every known option is taken first, so anything left over, such as a misspelled option, is a
    // usage error raised before the home is opened.
    requireNoMoreArgs(args);
    // A reversed period, for example --from 2024-05-01 --to 2024-04-01, stops here with exit 2 and
    // builds nothing.
    if (period.from.isValid() && period.to.isValid() && period.to < period.from) {
        context.err << StringRes::FromAfterTo << '\n';
        return 2;
    }

    OpenedHome opened(context);
    const Report built = buildReport(*kind, ReportContext::from(opened.data(), period));
    // With neither file asked for, the report is printed as CSV text. When a file is asked for,
    // nothing is printed.
    if (pdf.isEmpty() && csv.isEmpty()) {
        context.out << QString::fromUtf8(ReportCsv::text(built));
        return 0;
    }
    // A file that cannot be written ends the command with its message and exit 1.
    if (!pdf.isEmpty())
        ReportPdf::save(built, pdf);
    if (!csv.isEmpty())
        ReportCsv::save(built, csv);
    return 0;
}

const Registration registration(
    QStringLiteral("report"),
    QStringLiteral("report registrations|tax-fees|fraud|monthly [--from YYYY-MM-DD] [--to YYYY-MM-DD] "
                   "[--pdf FILE] [--csv FILE]"),
    report, true);

} // namespace
} // namespace tv::cli
