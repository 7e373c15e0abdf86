/*
 * Computes the net income, fee and tax for a price and quantity, optionally under a fee schedule
 * found by description, and prints each to four decimals. The home is opened only when --fee is
 * given, so a bare calculation needs no data. A missing schedule and an amount that cannot be
 * computed both exit 1.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/DecimalRounding.h"
#include "core/base/StringRes.h"
#include "core/catalog/NetIncome.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

#include <cmath>

namespace tv::cli {
namespace {

double priceArgument(const QString& text) {
    bool ok = false;
    const double price = text.toDouble(&ok);
    // Text such as "inf" parses but is refused here. Zero and negative prices pass.
    if (!ok || !std::isfinite(price))
        throw UsageError("--price must be a number");
    return price;
}

int quantityArgument(const QString& text) {
    bool ok = false;
    const int quantity = text.toInt(&ok);
    if (!ok || quantity < 1)
        throw UsageError("--quantity must be a whole number of at least 1");
    return quantity;
}

QString amountText(double amount) {
    // Rounds to four decimal places, with Tie::ToEven passed as the tie rule.
    return roundedDecimal(amount, 4, Tie::ToEven);
}

int netIncome(Context& context) {
    QStringList args = context.args;
    const double price = priceArgument(requireOption(args, QStringLiteral("--price")));
    const int quantity = quantityArgument(requireOption(args, QStringLiteral("--quantity")));
    const QString feeName = takeOption(args, QStringLiteral("--fee"));
    const bool testMode = takeFlag(args, QStringLiteral("--test-mode"));
    requireNoMoreArgs(args);

    // Stays empty without --fee, and ComputeNetIncome then runs with no schedule.
    std::optional<FeeSchedule> schedule;
    if (!feeName.isEmpty()) {
        // OpenedHome lives only within this block, so the home is released before the computation.
        OpenedHome opened(context);
        const auto found = TableStore(opened.data().database(), schema::table(tables::Fees))
                               .select(Filter::equalsNoCase(fields::Fees::Description, feeName), {}, 1);
        if (found.empty()) {
            context.err << QString(StringRes::NoSuchFeeSchedule).arg(feeName) << '\n';
            return 1;
        }
        schedule = FeeSchedule::fromRecord(found.front());
    }
    const NetIncomeResult result =
        ComputeNetIncome(price, quantity, schedule, testMode ? NetIncomeMode::Test : NetIncomeMode::Record);
    // A result that cannot be computed is reported as an amount too large, with nothing printed to
    // standard output.
    if (!result.computable()) {
        context.err << StringRes::AmountTooLarge << '\n';
        return 1;
    }
    context.out << "net=" << amountText(result.net) << '\n'
                << "fee=" << amountText(result.fee) << '\n'
                << "tax=" << amountText(result.tax) << '\n';
    return 0;
}

const Registration
    registration(QStringLiteral("netincome"),
                 QStringLiteral("netincome --price P --quantity Q [--fee DESCRIPTION] [--test-mode]"),
                 netIncome);

} // namespace
} // namespace tv::cli
