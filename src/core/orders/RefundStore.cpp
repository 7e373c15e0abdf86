/*
 * Finds the sale a refund or chargeback mail names and records its refund. findSale tries the
 * order number, then the code text, then the address with the product, through the lookup helpers
 * below. markRefunded writes the refund, revokes the code and may flag the customer. apply runs
 * both in one immediate transaction and then turns the mail into a deletion marker, throwing
 * before the commit on any failure.
 */
#include "core/orders/RefundStore.h"

#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/FieldNames.h"
#include "core/data/TableStore.h"
#include "core/mail/in/MailboxActions.h"
#include "core/orders/OrderStore.h"

namespace tv::RefundStore {

namespace {

// An empty refund kind or codes::noRefund counts as not refunded. Only salesToAddress filters on
// this, so the other lookups still find a refunded sale, which markRefunded then refuses as
// already done.
Filter notRefunded() {
    return Filter::equals(fields::Registrations::RefundKind, {}) ||
           Filter::equals(fields::Registrations::RefundKind, codes::noRefund);
}

// The registrations of the shop's order number, of the refund's product when it names one.
std::vector<Record> salesOfOrder(const Database& db, const RefundDraft& draft) {
    // The order number must match exactly, and the product only case-insensitively and only when
    // named. An order of several products with no product given therefore finds several sales.
    Filter filter = Filter::equals(fields::Registrations::OrderNumber, draft.orderNumber);
    if (!draft.productId.isEmpty())
        filter = filter && Filter::equalsNoCase(fields::Registrations::ProductID, draft.productId);
    return TableStore(db, tables::Registrations).select(filter);
}

// The registrations holding a code of that text, of the refund's product when it names one.
std::vector<Record> holdersOfCode(const Database& db, const RefundDraft& draft) {
    // Without a product, the same code text in several products' pools gathers the holders of each
    // of them.
    Filter codeFilter = Filter::equalsNoCase(fields::ProductIDs::RegistrationID, draft.codeText);
    if (!draft.productId.isEmpty())
        codeFilter = codeFilter && Filter::equalsNoCase(fields::ProductIDs::ProductNum, draft.productId);
    std::vector<Record> holders;
    const TableStore registrations(db, tables::Registrations);
    for (const Record& code : TableStore(db, tables::ProductIDs).select(codeFilter))
        for (Record& sale : registrations.select(Filter::equals(
                 fields::ProductIDs::ProductIDNum, code.value(fields::ProductIDs::ProductIDNum))))
            holders.push_back(std::move(sale));
    return holders;
}

// The product's sales to customers with that address that are not refunded yet.
std::vector<Record> salesToAddress(const Database& db, const RefundDraft& draft) {
    std::vector<Record> sales;
    const TableStore registrations(db, tables::Registrations);
    // Every customer record with the address adds its sales, so two records sharing it that both
    // bought the product give two sales.
    for (const Record& user :
         TableStore(db, tables::Users).select(Filter::equalsNoCase(fields::Users::EMail, draft.email)))
        for (Record& sale : registrations.select(
                 Filter::equals(fields::Registrations::UserNum, user.value(fields::Registrations::UserNum)) &&
                 Filter::equalsNoCase(fields::Registrations::ProductID, draft.productId) && notRefunded()))
            sales.push_back(std::move(sale));
    return sales;
}

QString severalSales(const std::vector<Record>& sales) {
    QStringList numbers;
    for (const Record& sale : sales)
        numbers << sale.text(fields::Registrations::RegNum);
    // For sales 12 and 40 the message gets the count 2 and the list "12, 40".
    return QString(StringRes::RefundSeveralSales).arg(sales.size()).arg(numbers.join(QStringLiteral(", ")));
}

} // namespace

RefundDraft draftFor(const Record& mail, const OrderValues& values, int kind) {
    RefundDraft draft;
    draft.kind = kind;
    draft.date = values.dateBought.isValid() ? values.dateBought
                                             : mail.value(fields::EMails::Date).toDateTime().date();
    // Trimmed, so a value of only blanks counts as absent and its way in findSale is not tried.
    draft.orderNumber = values.text(OrderField::OrderNumber).trimmed();
    draft.codeText = values.text(OrderField::RegistrationID).trimmed();
    draft.email = values.text(OrderField::EMail).trimmed();
    draft.productId = values.text(OrderField::ProductID).trimmed();
    draft.mailUniqueId = mail.text(fields::EMails::UniqueID);
    draft.mailPopNum = mail.integer(fields::EMails::PopNum);
    return draft;
}

std::variant<int, Refusal> findSale(const Database& db, const RefundDraft& draft) {
    // Each way is tried only when the mail gives what it needs; a way that finds several
    // sales decides nothing, and the next is not tried either: a person has to choose.
    const std::pair<bool, std::vector<Record> (*)(const Database&, const RefundDraft&)> ways[] = {
        {!draft.orderNumber.isEmpty(), salesOfOrder},
        {!draft.codeText.isEmpty(), holdersOfCode},
        {!draft.email.isEmpty() && !draft.productId.isEmpty(), salesToAddress},
    };
    for (const auto& [usable, find] : ways) {
        if (!usable)
            continue;
        // A way with no result falls through to the next: no sale of the order number but one
        // holder of the code gives that holder.
        const std::vector<Record> found = find(db, draft);
        if (found.size() == 1)
            return found.front().integer(fields::Registrations::RegNum);
        if (found.size() > 1)
            return Refusal{{}, severalSales(found)};
    }
    return Refusal{{}, StringRes::RefundNoSale};
}

Refunded markRefunded(Database& db, int regNum, int kind, const QDate& date, bool chargebackMarksFraud) {
    // The write transaction starts before the lookup, so the refund-state check below and the
    // update share it.
    Transaction transaction(db, Database::Mode::Immediate);
    const TableStore registrations(db, tables::Registrations);
    auto found = registrations.select(Filter::equals(fields::Registrations::RegNum, regNum), {}, 1);
    if (found.empty())
        throw OrderStore::Failure(StringRes::RefundNoSale);
    Record& sale = found.front();
    // This and the throw above both come before any update, so leaving without a commit writes
    // nothing.
    if (sale.integer(fields::Registrations::RefundKind) != codes::noRefund)
        throw OrderStore::Failure(
            QString(StringRes::RefundAlreadyDone)
                .arg(sale.integer(fields::Registrations::RegNum))
                .arg(sale.value(fields::Registrations::RefundDate).toDate().toString(Qt::ISODate)));
    // An invalid date, when neither the rules nor the mail gave one, becomes today.
    sale.setValue(fields::Registrations::RefundDate, date.isValid() ? date : QDate::currentDate());
    sale.setValue(fields::Registrations::RefundKind, kind);
    registrations.update(sale);

    Refunded refunded{
        sale.integer(fields::Registrations::RegNum), sale.integer(fields::Registrations::UserNum), {}};
    const TableStore pool(db, tables::ProductIDs);
    // Without a code the loop is empty. Otherwise the one pool record with that number is revoked
    // and its text returned.
    for (Record code : sale.isNull(fields::Registrations::ProductIDNum)
                           ? std::vector<Record>()
                           : pool.select(Filter::equals(fields::Registrations::ProductIDNum,
                                                        sale.value(fields::Registrations::ProductIDNum)),
                                         {}, 1)) {
        code.setValue(fields::ProductIDs::Revoked, true);
        pool.update(code);
        refunded.codeText = code.text(fields::ProductIDs::RegistrationID);
    }
    // A plain refund, or a chargeback with the option off, leaves the customer unflagged.
    if (kind == codes::chargeback && chargebackMarksFraud) {
        const TableStore users(db, tables::Users);
        for (Record user :
             users.select(Filter::equals(fields::Users::UserNum, refunded.userNum), {}, 1)) {
            user.setValue(fields::Users::Fraud, true);
            users.update(user);
        }
    }
    transaction.commit();
    return refunded;
}

Refunded apply(Database& db, const RefundDraft& draft, bool chargebackMarksFraud) {
    // findSale and markRefunded run inside this transaction, so the lookup, the refund and the
    // marker are kept or dropped together.
    Transaction transaction(db, Database::Mode::Immediate);
    const std::variant<int, Refusal> found = findSale(db, draft);
    if (const Refusal* refusal = std::get_if<Refusal>(&found))
        throw OrderStore::Failure(refusal->message);
    const Refunded refunded = markRefunded(db, std::get<int>(found), draft.kind, draft.date, chargebackMarksFraud);
    // Without a mail id no marker is made. A mail that can no longer be turned into one leaves the
    // refund uncommitted.
    if (!draft.mailUniqueId.isEmpty() && !MailboxActions::turnIntoMarker(db, draft.mailUniqueId, draft.mailPopNum))
        throw OrderStore::Failure(StringRes::RefundMailGone);
    transaction.commit();
    return refunded;
}

} // namespace tv::RefundStore
