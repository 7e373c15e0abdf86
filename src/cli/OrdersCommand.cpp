#include "CliCommand.h"
#include "OpenedHome.h"
#include "orders/AutomaticOrders.h"

#include <optional>

namespace tv::cli {
namespace {

constexpr int kSomeSkipped = 5;

// Stores every recognised order of the In mailbox as the review's Save would with the review
// untouched: one line per mail. With --dry-run the whole run is rolled back at the end, so the
// lines show what would be stored, with the numbers it would get.
int orders(Context& context) {
    const bool dryRun = takeFlag(context.args, QStringLiteral("--dry-run"));
    requireNoMoreArgs(context.args);
    OpenedHome opened(context);
    Database& db = opened.data().database();
    std::optional<Transaction> trial;
    if (dryRun)
        trial.emplace(db); // never committed
    bool skipped = false;
    AutomaticOrders::storeRecognised(db, OrderSetup::of(opened.data()),
                                     [&](const AutomaticOrders::Outcome& outcome) {
                                         context.out << AutomaticOrders::outcomeLine(outcome) << '\n';
                                         context.out.flush();
                                         skipped = skipped || !outcome.stored;
                                         // The reply to a stored order is sent from here.
                                     });
    return skipped ? kSomeSkipped : 0;
}

const Registration registration(QStringLiteral("orders"), QStringLiteral("orders [--dry-run]"), orders);

} // namespace
} // namespace tv::cli
