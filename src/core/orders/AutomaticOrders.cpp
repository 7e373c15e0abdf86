#include "orders/AutomaticOrders.h"

#include "base/StringRes.h"
#include "catalog/CodePool.h"
#include "catalog/NetIncome.h"
#include "data/CodeTexts.h"
#include "data/Schema.h"
#include "data/TableStore.h"
#include "mail/in/ParserLoader.h"

#include <algorithm>

namespace tv::AutomaticOrders {

namespace {

constexpr int kMostUpgradeQuantity = 99; // the review's quantity box

// The one customer with this address, else 0.
int customerWithAddress(const Database& db, const QString& address) {
    if (address.trimmed().isEmpty())
        return 0;
    const auto found =
        TableStore(db, "Users").select(Filter::equalsNoCase(QStringLiteral("EMail"), address.trimmed()), {}, 2);
    return found.size() == 1 ? found.front().integer(QStringLiteral("UserNum")) : 0;
}

std::optional<Record> productNamed(const Database& db, const QString& productId) {
    if (productId.isEmpty())
        return std::nullopt;
    auto found = TableStore(db, "Products").select(Filter::equals(QStringLiteral("ProductNum"), productId), {}, 1);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

} // namespace

std::variant<OrderDraft, QString> draftFor(const Database& db, const Record& mail, const OrderValues& values,
                                           const OrderSetup& setup) {
    OrderDraft draft;
    for (int f = 0; f <= int(OrderField::EMail); ++f)
        draft.customer << values.text(OrderField(f));
    draft.userNum = customerWithAddress(db, values.text(OrderField::EMail));
    draft.newCustomer = draft.userNum == 0;
    draft.currency = setup.currency;
    draft.dateBought = values.dateBought;
    draft.quantity = std::clamp(values.quantity(), 1, kMostUpgradeQuantity);
    draft.mailText = mail.text(QStringLiteral("Body"));
    draft.mailUniqueId = mail.text(QStringLiteral("UniqueID"));

    // The product comes first, as it resets the price and the code when chosen.
    if (const std::optional<Record> product = productNamed(db, values.text(OrderField::ProductID))) {
        draft.productId = product->text(QStringLiteral("ProductNum"));
        draft.versionBoughtNum = product->value(QStringLiteral("VersionNum"));
        draft.currVersionNum = draft.versionBoughtNum;
        draft.price = product->number(QStringLiteral("Price"));
    }
    if (values.isFilled(OrderField::Price)) {
        const std::optional<double> price = setup.money.read(values.text(OrderField::Price));
        if (!price)
            return QString(StringRes::NotAnAmount).arg(values.text(OrderField::Price), setup.money.text(1234.5, false));
        draft.price = *price;
    }
    const NetIncomeResult amounts = ComputeNetIncome(draft.price, draft.quantity, std::nullopt);
    draft.netIncome = amounts.net;
    draft.feeAmount = amounts.fee;
    draft.taxAmount = amounts.tax;

    if (const std::optional<OrderStore::Check> failed = OrderStore::check(draft))
        return QString(StringRes::FieldRequiredNamed).arg(failed->caption);

    if (values.productIdNum) {
        draft.codeNum = *values.productIdNum;
    } else if (!values.text(OrderField::RegistrationID).trimmed().isEmpty()) {
        draft.typedCode = values.text(OrderField::RegistrationID);
    } else {
        const auto free = CodePool::freeCodes(db, draft.productId, 1);
        if (free.empty())
            return QString(StringRes::NoFreeCodes);
        draft.codeNum = free.front().number;
    }
    return draft;
}

void storeRecognised(Database& db, const OrderSetup& setup, const std::function<void(const Outcome&)>& told,
                     const OrderStore::StepObserver& afterStep) {
    const std::vector<EmailParser> parsers = loadParsers(db);
    const std::vector<Record> mails =
        TableStore(db, "EMails").select(Filter::equals(QStringLiteral("Deleted"), false) &&
                                       Filter::equals(QStringLiteral("MailBox"), codes::inMailBox),
                                   QStringLiteral("Date"));
    for (const Record& mail : mails) {
        Outcome outcome{mail.text(QStringLiteral("UniqueID")), std::nullopt, {}};
        try {
            const MailOrder order = readMailOrder(db, mail, parsers, setup);
            if (order.outcome != MailOrder::Outcome::Values)
                continue;
            const auto draft = draftFor(db, mail, order.values, setup);
            if (const QString* refusal = std::get_if<QString>(&draft))
                outcome.message = *refusal;
            else
                outcome.stored = OrderStore::store(db, std::get<OrderDraft>(draft), afterStep);
        } catch (const std::exception& e) {
            // A damaged original, a refused store or an engine fault: this mail stays, the run goes on.
            outcome.message = QString::fromStdString(e.what());
        }
        told(outcome);
    }
}

QString outcomeLine(const Outcome& outcome) {
    if (!outcome.stored)
        return QString(StringRes::OrderSkippedLine).arg(outcome.uniqueId, outcome.message);
    return QString(StringRes::OrderStoredLine)
        .arg(outcome.stored->regNum)
        .arg(outcome.stored->userNum)
        .arg(outcome.stored->codeText);
}

} // namespace tv::AutomaticOrders
