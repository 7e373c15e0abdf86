/*
 * Lists bugs, or requests with --requests, one tab-separated line each. The list can be narrowed
 * to one product, looked up by name, and to one status text. An unknown product name is reported
 * on standard error with exit 1.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/issues/IssueListing.h"
#include "core/issues/IssueLookups.h"

namespace tv::cli {
namespace {

// The bugs (or requests) one line each: number, priority, status and description, by tabs.
int issues(Context& context) {
    // "list" is the only subcommand. value(0) gives an empty string when there are no arguments,
    // so a bare "issues" is a usage error too.
    if (context.args.value(0) != QLatin1String("list"))
        throw UsageError("unknown issues command");
    context.args.removeFirst();
    const QString productName = takeOption(context.args, QStringLiteral("--product"));
    const bool requests = takeFlag(context.args, QStringLiteral("--requests"));
    const QString status = takeOption(context.args, QStringLiteral("--status"));
    requireNoMoreArgs(context.args);
    OpenedHome opened(context);
    const Database& db = opened.data().database();
    std::optional<int> product;
    if (!productName.isEmpty()) {
        const auto found = IssueLookups::productNamed(db, productName);
        if (!found) {
            context.err << QString(StringRes::NoSuchProductNamed).arg(productName) << '\n';
            return 1;
        }
        // The listing filters by the product's index, not by its name.
        product = found->index;
    }
    const auto rows = IssueListing::rows(db, requests ? IssueKind::Request : IssueKind::Bug, product,
                                         status.isEmpty() ? std::nullopt : std::optional<QString>(status));
    for (const IssueListing::Row& row : rows) {
        QString subject = row.subject;
        // Tabs and newlines in the subject become spaces, so each issue stays on one line with
        // exactly four columns.
        subject.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        context.out << row.number << '\t' << row.priority << '\t' << row.status << '\t' << subject << '\n';
    }
    return 0;
}

const Registration registration(QStringLiteral("issues"),
                                QStringLiteral("issues list [--product NAME] [--requests] [--status TEXT]"), issues);

} // namespace
} // namespace tv::cli
