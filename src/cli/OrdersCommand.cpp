#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/catalog/CodePool.h"
#include "core/mail/out/sending/MailSending.h"
#include "core/orders/AutomaticOrders.h"
#include "core/orders/OrderReplies.h"

#include <QHash>
#include <optional>

namespace tv::cli {
namespace {

constexpr int kSomeSkipped = 5;
constexpr int kRepliesQueued = 6;

// Sends the replies this run queued, in sessions of the account's MaxEmailsPerLogin, and
// prints one line per reply. A reply that does not go stays queued for the next send run;
// returns whether any did.
bool sendReplies(OpenedHome& opened, const std::vector<std::pair<int, int>>& replies, QTextStream& out) {
    std::vector<int> nums;
    QHash<int, int> regNumOf;
    for (const auto& [num, regNum] : replies) {
        nums.push_back(num);
        regNumOf.insert(num, regNum);
    }
    MailSending job(SendSetup::forHome(opened.home(), opened.settings()), opened.data().passwords());
    QHash<int, QString> refused;
    QObject::connect(&job, &MailSending::queuedMailRefused,
                     [&](int num, const QString& reason) { refused.insert(num, reason); });
    QHash<int, bool> sent;
    QObject::connect(&job, &MailSending::queuedMailSent, [&](int num) { sent.insert(num, true); });
    const SendOutcome outcome = job.sendQueued(nums);
    const QString runReason = (outcome.errors + outcome.messages).join(QStringLiteral("; "));
    bool anyQueued = false;
    for (const int num : nums) {
        const int regNum = regNumOf.value(num);
        if (sent.contains(num)) {
            out << QString(StringRes::ReplySentLine).arg(regNum) << '\n';
            continue;
        }
        anyQueued = true;
        const QString reason = refused.value(num, runReason);
        // A permanent refusal (5xx) will not go by itself: it is told apart from a delay.
        const bool permanent = reason.startsWith(QLatin1Char('5'));
        out << QString(permanent ? StringRes::ReplyFailedLine : StringRes::ReplyQueuedLine).arg(regNum).arg(reason)
            << '\n';
    }
    return anyQueued;
}

// Stores every recognised order of the In mailbox as the review's Save would with the review
// untouched: one line per mail. With --reply each order's reply is queued with the order and
// the run then sends the replies it queued. With --dry-run the whole run is rolled back at
// the end, so the lines show what would be stored, with the numbers it would get; no reply
// goes out then.
int orders(Context& context) {
    const bool dryRun = takeFlag(context.args, QStringLiteral("--dry-run"));
    const bool reply = takeFlag(context.args, QStringLiteral("--reply"));
    requireNoMoreArgs(context.args);
    OpenedHome opened(context);
    DataModule& data = opened.data();
    Database& db = data.database();
    // Thousands of orders, each in its own transaction: the log goes back into the database
    // file every 16 MB, not every 4 MB, and the statement journal of an insert into a table
    // with many indexes stays in memory rather than in a new temporary file each time.
    db.exec(QStringLiteral("PRAGMA temp_store = MEMORY; PRAGMA wal_autocheckpoint = 4096"));
    std::optional<Transaction> trial;
    if (dryRun)
        trial.emplace(db, Database::Mode::Immediate); // never committed
    std::optional<OrderReplies> replies;
    if (reply)
        replies.emplace(OrderReplies::of(data));
    bool skipped = false;
    QStringList soldProducts;
    std::vector<std::pair<int, int>> queued; // queue number, registration
    AutomaticOrders::storeRecognised(
        db, OrderSetup::of(data),
        [&](const AutomaticOrders::Outcome& outcome) {
            context.out << AutomaticOrders::outcomeLine(outcome) << '\n';
            context.out.flush();
            skipped = skipped || outcome.skipped();
            if (outcome.stored)
                soldProducts << outcome.stored->productId;
            if (outcome.replyNum > 0)
                queued.emplace_back(outcome.replyNum, outcome.stored->regNum);
        },
        {replies ? &*replies : nullptr, {}});
    soldProducts.removeDuplicates();
    if (!soldProducts.isEmpty()) {
        for (const CodePool::LowStock& low : CodePool::lowStock(db, soldProducts))
            context.err << QString(StringRes::LowCodeStockLine).arg(low.freeCodes).arg(low.productName) << '\n';
    }
    bool repliesLeft = false;
    if (!queued.empty() && !dryRun)
        repliesLeft = sendReplies(opened, queued, context.out);
    context.out.flush();
    if (skipped)
        return kSomeSkipped;
    return repliesLeft ? kRepliesQueued : 0;
}

const Registration registration(QStringLiteral("orders"), QStringLiteral("orders [--reply] [--dry-run]"),
                                orders);

} // namespace
} // namespace tv::cli
