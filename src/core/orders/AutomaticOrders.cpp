/*
 * Turns recognised order mails into stored orders or refunds. storeRecognised lists undeleted
 * inbox mails by sender and subject only, in the DateSender index's order, and keeps those a
 * parser selects. It then rereads each one in full, parses it with readMailOrder, and passes it to
 * refundMail or storeMail depending on the parser's refundKind, reporting each handled mail
 * through told. storeMail builds its draft with draftFor inside an immediate transaction and
 * commits only once the order and any reply are stored. outcomeLine formats one outcome as a line.
 */
#include "core/orders/AutomaticOrders.h"

#include "core/base/StringRes.h"
#include "core/catalog/CodePool.h"
#include "core/catalog/ProductKeys.h"
#include "core/catalog/NetIncome.h"
#include "core/data/CodeTexts.h"
#include "core/data/FieldNames.h"
#include "core/data/IndexOrder.h"
#include "core/data/Schema.h"
#include "core/data/SqlNames.h"
#include "core/data/TableStore.h"
#include "core/orders/OrderChoices.h"
#include "core/orders/OrderDefaults.h"
#include "core/parsing/ParserLoader.h"
#include "core/parsing/ParserSelection.h"

#include <algorithm>

namespace tv::AutomaticOrders {

namespace {

// For example, a parsed quantity of 0 becomes 1 and 250 becomes 99.
constexpr int kMostUpgradeQuantity = 99; // the review's quantity box

// An empty id makes no query; otherwise only the first matching product row is taken.
std::optional<Record> productNamed(const Database& db, const QString& productId) {
    if (productId.isEmpty())
        return std::nullopt;
    auto found = TableStore(db, tables::Products)
                     .select(Filter::equals(fields::Products::ProductNum, productId), {}, 1);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

} // namespace

std::variant<OrderDraft, Refusal> draftFor(const Database& db, const Record& mail, const OrderValues& values,
                                           const OrderSetup& setup) {
    // Unread values are refused before anything is looked up.
    if (std::optional<Refusal> refusal = unreadOrderRefusal(values))
        return *refusal;
    OrderDraft draft;
    // Takes every field from the first OrderField through EMail in enum order, so the customer
    // list follows that order.
    for (int f = 0; f <= int(OrderField::EMail); ++f)
        draft.customer << values.text(OrderField(f));
    draft.userNum = OrderChoices::customerWithAddress(db, values.text(OrderField::EMail));
    // A user number of 0 means no customer has this address, so the store will create one.
    draft.newCustomer = draft.userNum == 0;
    draft.currency = setup.currency;
    draft.dateBought = values.dateBought;
    draft.quantity = std::clamp(values.quantity(), 1, kMostUpgradeQuantity);
    draft.mailText = mail.text(fields::EMails::Body);
    draft.mailUniqueId = mail.text(fields::EMails::UniqueID);
    draft.mailPopNum = mail.integer(fields::EMails::PopNum);
    draft.orderNumber = values.text(OrderField::OrderNumber);

    // The product comes first, as it resets the price and the code when chosen.
    if (const std::optional<Record> product = productNamed(db, values.text(OrderField::ProductID))) {
        draft.productId = product->text(fields::Products::ProductNum);
        draft.versionBoughtNum = product->value(fields::Products::VersionNum);
        draft.currVersionNum = draft.versionBoughtNum;
        draft.price = product->number(fields::Products::Price);
    }
    // A price in the mail overrides the product's price. One that cannot be read is refused, with
    // 1234.5 shown in the configured money format as an example.
    if (values.isFilled(OrderField::Price)) {
        const std::optional<double> price = setup.money.read(values.text(OrderField::Price));
        if (!price)
            return Refusal{{},
                           QString(StringRes::NotAnAmount)
                               .arg(values.text(OrderField::Price), setup.money.text(1234.5, false))};
        draft.price = *price;
    }
    // Computed from the final price and quantity, so a typed price counts.
    const NetIncomeResult amounts = ComputeNetIncome(draft.price, draft.quantity, std::nullopt);
    draft.netIncome = amounts.net;
    draft.feeAmount = amounts.fee;
    draft.taxAmount = amounts.tax;

    // A generic "field required" message is replaced by one that names the field's caption.
    if (const std::optional<OrderStore::Check> failed = OrderStore::check(draft))
        return Refusal{{},
                       failed->message == StringRes::FieldRequired
                           ? QString(StringRes::FieldRequiredNamed).arg(failed->caption)
                           : failed->message};

    // The code is chosen in this order: a code number from the parser, then a typed registration
    // id, then the first free code of the product. Products that take signed keys get none here.
    if (values.productIdNum) {
        draft.codeNum = *values.productIdNum;
    } else if (!values.text(OrderField::RegistrationID).trimmed().isEmpty()) {
        draft.typedCode = values.text(OrderField::RegistrationID);
    } else if (!ProductKeys::takesSignedKeys(db, draft.productId)) { // else the store makes its key
        const auto free = OrderChoices::firstFreeCode(db, draft.productId);
        if (!free)
            return Refusal{{}, StringRes::NoFreeCodes};
        draft.codeNum = free->number;
    }
    return draft;
}

Outcome storeMail(Database& db, const Record& mail, const MailOrder& order, const OrderSetup& setup,
                  const Options& options) {
    Outcome outcome{mail.text(fields::EMails::UniqueID)};
    try {
        // Immediate mode takes the write lock at the start; a refusal returns before commit, so
        // nothing of this mail is committed.
        Transaction transaction(db, Database::Mode::Immediate);
        auto draft = draftFor(db, mail, order.values, setup);
        if (const Refusal* refusal = std::get_if<Refusal>(&draft)) {
            outcome.message = refusal->message;
            return outcome;
        }
        OrderDraft& ready = std::get<OrderDraft>(draft);
        ready.messageId = order.messageId;
        const OrderStore::StoredOrder stored = OrderStore::store(db, ready, options.afterStep);
        // The reply is queued in the same transaction, so it is committed only together with the
        // order.
        if (options.replies)
            outcome.replyNum = options.replies->queue(db, stored);
        transaction.commit();
        // Set after commit, so a present stored value means the order was committed.
        outcome.stored = stored;
    } catch (const std::exception& e) {
        // A refused store or an engine fault: this mail stays, the run goes on.
        outcome.message = QString::fromStdString(e.what());
    }
    return outcome;
}

Outcome refundMail(Database& db, const Record& mail, const MailOrder& order, const OrderSetup& setup) {
    Outcome outcome{mail.text(fields::EMails::UniqueID)};
    try {
        // The refund kind comes from the parser that recognised the mail.
        outcome.refunded = RefundStore::apply(db, RefundStore::draftFor(mail, order.values, order.parser->refundKind),
                                              setup.chargebackMarksFraud);
    } catch (const std::exception& e) {
        outcome.message = QString::fromStdString(e.what());
    }
    return outcome;
}

void storeRecognised(Database& db, const OrderSetup& setup, const std::function<void(const Outcome&)>& told,
                     const Options& options) {
    const std::vector<EmailParser> parsers = loadParsers(db);
    const TableStore mails(db, tables::EMails);
    const TableDef& def = mails.def();
    // Only these two columns are read while listing.
    const std::vector<int> listed = {def.fieldIndex(fields::EMails::SenderAddress),
                                     def.fieldIndex(fields::EMails::Subject)};
    // Listed first by sender and subject only, from the index that holds them: the parser is
    // chosen by those, and a mail none takes is never read. Mails are then read one at a time.
    std::vector<qint64> candidates;
    {
        QVariantList params;
        const QString where = (Filter::equals(fields::EMails::Deleted, false) &&
                               Filter::equals(fields::EMails::MailBox, codes::inMailBox))
                                  .sql(def, params);
        // Ordered by the DateSender index, so mails are handled in that index's order.
        Statement st = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                      .arg(mails.selectColumns(listed), sql::quoted(def.name), where,
                                           IndexOrder(def, *def.index(QStringLiteral("DateSender"))).orderBy()));
        st.bindAll(params);
        while (st.step()) {
            const Record mail = mails.recordFrom(st, listed);
            // The parser is chosen only to filter here; the mail is parsed again once read in
            // full.
            if (selectParser(parsers, mail.text(fields::EMails::SenderAddress),
                             mail.text(fields::EMails::Subject)))
                candidates.push_back(mail.rowId());
        }
    }
    for (const qint64 rowId : candidates) {
        // Each candidate is read again, so a mail removed or deleted since listing is skipped.
        const std::optional<Record> mail = mails.read(rowId);
        if (!mail || mail->flag(fields::EMails::Deleted))
            continue; // stored by another run meanwhile
        Outcome outcome;
        try {
            const MailOrder order = readMailOrder(db, *mail, parsers, setup);
            // Mails that yield no values are skipped without calling told.
            if (order.outcome != MailOrder::Outcome::Values)
                continue;
            outcome = order.parser->refundKind != codes::noRefund ? refundMail(db, *mail, order, setup)
                                                                   : storeMail(db, *mail, order, setup, options);
        } catch (const std::exception& e) {
            // A damaged original: this mail stays, the run goes on.
            outcome = {mail->text(fields::EMails::UniqueID)};
            outcome.message = QString::fromStdString(e.what());
        }
        // Each mail that reached a store, a refund or an exception is reported, whether it
        // succeeded or not.
        told(outcome);
    }
}

QString outcomeLine(const Outcome& outcome) {
    // A refund takes precedence; an outcome without a stored order becomes a skipped line with its
    // message.
    if (outcome.refunded)
        return QString(StringRes::RefundedLine).arg(outcome.refunded->regNum).arg(outcome.refunded->codeText);
    if (!outcome.stored)
        return QString(StringRes::OrderSkippedLine).arg(outcome.uniqueId, outcome.message);
    return QString(StringRes::OrderStoredLine)
        .arg(outcome.stored->regNum)
        .arg(outcome.stored->userNum)
        .arg(outcome.stored->codeText);
}

} // namespace tv::AutomaticOrders
