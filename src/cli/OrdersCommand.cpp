#include "CliCommand.h"
#include "OpenedHome.h"
#include "base/StringRes.h"
#include "mail/out/RegistrationReply.h"
#include "mail/out/sending/MailSending.h"
#include "orders/AutomaticOrders.h"

#include <optional>

namespace tv::cli {
namespace {

constexpr int kSomeSkipped = 5;

// Sends (or queues, when the server cannot be reached) the product's first reply template
// for a stored order. The order stays stored whatever happens here; what did not go as
// planned gets its own line.
QString replyTo(OpenedHome& opened, const OrderStore::StoredOrder& stored) {
    DataModule& data = opened.data();
    const auto built =
        RegistrationReply::automatic(data.database(), opened.settings(), data.dateFormats(),
                                     data.defaultMoneyFormat().decimal, stored.regNum, stored.upgradeNum);
    if (const QString* refusal = std::get_if<QString>(&built))
        return QString(StringRes::ReplyFailedLine).arg(stored.regNum).arg(*refusal);
    // The current account: the one the settings name, else the first.
    Cursor& accounts = data.cursor(QStringLiteral("SMTPTable"));
    if (accounts.isEmpty())
        accounts.first();
    const QString account =
        accounts.isEmpty() ? QString() : accounts.value(QStringLiteral("Description")).toString();
    MailSending job(SendSetup::forHome(opened.home(), opened.settings()), data.passwords());
    const SendOutcome outcome = job.sendOrQueue(account, {std::get<OutgoingMail>(built)});
    if (outcome.sent == 1)
        return {};
    if (outcome.queued == 1)
        return QString(StringRes::ReplyQueuedLine).arg(stored.regNum);
    return QString(StringRes::ReplyFailedLine)
        .arg(stored.regNum)
        .arg((outcome.errors + outcome.messages).join(QStringLiteral("; ")));
}

// Stores every recognised order of the In mailbox as the review's Save would with the review
// untouched: one line per mail. With --reply each stored order is answered at once. With
// --dry-run the whole run is rolled back at the end, so the lines show what would be stored,
// with the numbers it would get; no reply goes out then.
int orders(Context& context) {
    const bool dryRun = takeFlag(context.args, QStringLiteral("--dry-run"));
    const bool reply = takeFlag(context.args, QStringLiteral("--reply"));
    requireNoMoreArgs(context.args);
    OpenedHome opened(context);
    Database& db = opened.data().database();
    std::optional<Transaction> trial;
    if (dryRun)
        trial.emplace(db); // never committed
    bool skipped = false;
    AutomaticOrders::storeRecognised(
        db, OrderSetup::of(opened.data()), [&](const AutomaticOrders::Outcome& outcome) {
            context.out << AutomaticOrders::outcomeLine(outcome) << '\n';
            skipped = skipped || !outcome.stored;
            if (reply && outcome.stored && !dryRun) {
                if (const QString line = replyTo(opened, *outcome.stored); !line.isEmpty())
                    context.out << line << '\n';
            }
            context.out.flush();
        });
    return skipped ? kSomeSkipped : 0;
}

const Registration registration(QStringLiteral("orders"), QStringLiteral("orders [--reply] [--dry-run]"),
                                orders);

} // namespace
} // namespace tv::cli
