/*
 * Checks an order draft and stores it in one immediate transaction. check() validates the draft
 * before anything is written. store() takes the lock, confirms the product and that the order is
 * not stored already, then writes the customer, the sale (a registration or an upgrade), the code
 * and the mail marker in that order, telling the observer after each step. A Failure or Repeat
 * thrown on the way skips the commit. earlierStore finds an earlier registration by Message-ID,
 * else by order number within the product.
 */
#include "core/orders/OrderStore.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/catalog/ProductKeys.h"
#include "core/data/FieldCodec.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/in/MailboxActions.h"

#include <algorithm>

namespace tv::OrderStore {

namespace {

// The customer fields in the merge order of the Users table; the draft's customer list is read by
// position in this list.
const QStringList& customerFields() {
    return schema::table(tables::Users).mergeOrder;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// Blanks around a value come from the mail's layout or the typing, never from the buyer.
QVariant typed(const QString& text) {
    // For example, " Smith " is stored as "Smith", and a blank-only field is stored as null rather
    // than as an empty string.
    return isBlank(text) ? QVariant() : QVariant(text.trimmed());
}

Check required(Page page, const QString& field, const QString& caption) {
    return {page, field, StringRes::FieldRequired, caption};
}

std::optional<Record> productOf(const Database& db, const QString& productId) {
    // An exact match on the product number, unlike the lookups elsewhere that ignore case; a
    // product that is not found makes store fail.
    auto found = TableStore(db, tables::Products)
                     .select(Filter::equals(fields::Products::ProductNum, productId), {}, 1);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

// A new customer is stored as not fraudulent, with a valid e-mail and not marked no-solicit; the
// insert fills in the customer's number.
int newCustomer(const Database& db, const OrderDraft& draft) {
    const TableStore users = TableStore(db, tables::Users);
    Record user = users.newRecord();
    for (int i = 0; i < customerFields().size(); ++i)
        user.setValue(customerFields()[i], typed(draft.customerField(i)));
    user.setValue(fields::Users::Fraud, false);
    user.setValue(fields::Users::ValidEmail, true);
    user.setValue(fields::Users::NoSolicit, false);
    users.insert(user);
    return user.integer(fields::Users::UserNum);
}

void updateCustomer(const Database& db, const OrderDraft& draft) {
    const TableStore users = TableStore(db, tables::Users);
    auto found = users.select(Filter::equals(fields::Users::UserNum, draft.userNum), {}, 1);
    // A chosen customer who is no longer there stops the store with the customer field named.
    if (found.empty())
        throw Failure(StringRes::FieldRequired, fields::Users::UserNum);
    Record& user = found.front();
    for (int i = 0; i < customerFields().size(); ++i) {
        const QString value = draft.customerField(i);
        // A non-blank value always overwrites. A blank one overwrites, making the field null, only
        // when overwriteWithBlanks is set and nonBlankOnly is not; otherwise the stored value
        // stays.
        if (!isBlank(value) || (!draft.nonBlankOnly && draft.overwriteWithBlanks))
            user.setValue(customerFields()[i], typed(value));
    }
    // A typed e-mail marks the address valid again; a blank one leaves the mark as it was.
    if (!isBlank(draft.customerField(customerFields().indexOf(fields::Users::EMail))))
        user.setValue(fields::Users::ValidEmail, true);
    users.update(user);
}

// The registration the upgrade is for, its count of upgrades raised.
int upgradedRegistration(const Database& db, const OrderDraft& draft) {
    std::vector<Record> candidates = upgradeCandidates(db, draft.userNum, draft.productId);
    if (candidates.empty())
        throw Failure(StringRes::NoRegistrationToUpgrade, fields::Registrations::UserNum);
    auto chosen = candidates.begin();
    // With no chosen number, the first candidate is kept for now.
    if (draft.upgradedRegNum > 0)
        chosen = std::find_if(candidates.begin(), candidates.end(), [&](const Record& r) {
            return r.integer(fields::Registrations::RegNum) == draft.upgradedRegNum;
        });
    // A single candidate is taken without a choice; several need one, and so does a chosen number
    // that is not among the candidates. For example, two candidates and upgradedRegNum 0 fail with
    // SelectRegistrationToUpgrade.
    if (chosen == candidates.end() || (draft.upgradedRegNum <= 0 && candidates.size() > 1))
        throw Failure(StringRes::SelectRegistrationToUpgrade);
    const QString numUpgrades = fields::Registrations::NumUpgrades;
    chosen->setValue(numUpgrades, chosen->integer(numUpgrades) + 1);
    TableStore(db, tables::Registrations).update(*chosen);
    return chosen->integer(fields::Registrations::RegNum);
}

// A typed code without pool record joins the pool; the new record then holds it.
QVariant codeFor(const Database& db, const OrderDraft& draft) {
    // A chosen pool code wins. With neither a chosen nor a typed code, the null codeNum passes on,
    // and a signed key may still be issued after the sale.
    if (!draft.codeNum.isNull() || isBlank(draft.typedCode))
        return draft.codeNum;
    const TableStore codes = TableStore(db, tables::ProductIDs);
    Record code = codes.newRecord();
    code.setValue(fields::ProductIDs::ProductNum, draft.productId);
    code.setValue(fields::ProductIDs::RegistrationID, draft.typedCode);
    try {
        codes.insert(code);
    } catch (const DbError& e) {
        // A key violation is reported as a duplicate code, and any other error keeps its own
        // message; either way the message adds that the code could not be created.
        const QString poolMessage = e.isKeyViolation() ? QString(StringRes::DuplicateCode) : e.message();
        throw Failure(poolMessage + QLatin1Char('\n') + StringRes::CouldNotCreateCode);
    }
    // The insert filled in the new record's number.
    return code.value(fields::ProductIDs::ProductIDNum);
}

void fillSale(Record& sale, const OrderDraft& draft, const Record& product, int userNum, const QVariant& code) {
    sale.setValue(fields::Users::UserNum, userNum);
    sale.setValue(fields::Registrations::ProductID, draft.productId);
    // The product index is copied from the product record.
    sale.setValue(fields::Registrations::ProductIndex, product.value(fields::Registrations::ProductIndex));
    sale.setValue(fields::Registrations::Quantity, draft.quantity);
    sale.setValue(fields::Registrations::VersionBoughtNum, draft.versionBoughtNum);
    sale.setValue(fields::Registrations::CurrVersionNum, draft.currVersionNum);
    sale.setValue(fields::Registrations::DateBought, draft.dateBought);
    sale.setValue(fields::Registrations::ProductIDNum, code);
    sale.setValue(fields::Registrations::FeeNum, draft.feeNum);
    sale.setValue(fields::Registrations::Currency, draft.currency);
    sale.setValue(fields::ProductIDs::Fraud, false);
    sale.setValue(fields::Users::EMail, draft.mailText);
    sale.setValue(fields::Registrations::Price, draft.price);
    // With no net income given, the price counts as the net income.
    sale.setValue(fields::Registrations::NetIncome, draft.netIncome.value_or(draft.price));
    sale.setValue(fields::Registrations::FeeAmount, draft.feeAmount);
    sale.setValue(fields::Registrations::TaxAmount, draft.taxAmount);
}

// The code goes to the customer; its fraud mark stays as it is. A code that another
// customer holds is never taken from them.
QString giveCode(const Database& db, const QVariant& code, int userNum) {
    // No code, or a number missing from the pool, gives an empty text and changes nothing.
    if (code.isNull())
        return {};
    const TableStore codes = TableStore(db, tables::ProductIDs);
    auto found = codes.select(Filter::equals(fields::ProductIDs::ProductIDNum, code), {}, 1);
    if (found.empty())
        return {};
    Record& record = found.front();
    const QString text = record.text(fields::ProductIDs::RegistrationID);
    // A code held by someone else fails with the code, the holder's number and the holder's name;
    // the name is empty when that customer is gone.
    if (!record.isNull(fields::Users::UserNum) && record.integer(fields::Users::UserNum) != userNum) {
        const int holder = record.integer(fields::Users::UserNum);
        const auto user =
            TableStore(db, tables::Users).select(Filter::equals(fields::Users::UserNum, holder), {}, 1);
        const QString name = user.empty() ? QString()
                                          : QStringList{user.front().text(fields::Users::FirstName),
                                                        user.front().text(fields::Users::LastName)}
                                                .join(QLatin1Char(' '))
                                                .trimmed();
        throw Failure(QString(StringRes::CodeHeldByOther).arg(text).arg(holder).arg(name),
                      fields::ProductIDs::ProductIDNum);
    }
    // Only a free code is assigned, and only its UserNum is written; a code this customer already
    // holds is left alone.
    if (record.isNull(fields::Users::UserNum)) {
        record.setValue(fields::Users::UserNum, userNum);
        codes.update(record, {fields::Users::UserNum});
    }
    return text;
}

QString alreadyStored(const Record& registration) {
    return QString(StringRes::OrderAlreadyStored)
        .arg(registration.integer(fields::Registrations::RegNum))
        .arg(registration.value(fields::Registrations::DateBought).toDate().toString(Qt::ISODate));
}

// Refuses an order that is stored already: its mail went with another store (the loser of a
// race), or its origin matches a stored registration.
void checkNotStored(const Database& db, const OrderDraft& draft) {
    // A mail that is no longer live fails the store even when storeRepeat is set: the earlier
    // registration is named when one is found, else the mail is reported gone.
    if (!draft.mailUniqueId.isEmpty() && !MailboxActions::isLive(db, draft.mailUniqueId, draft.mailPopNum)) {
        const std::optional<Record> earlier = earlierStore(db, draft);
        throw Failure(earlier ? alreadyStored(*earlier) : QString(StringRes::OrderMailGone));
    }
    // The user chose to store again, so a matching origin is not refused.
    if (draft.storeRepeat)
        return;
    // Repeat carries the earlier registration's number along with the message.
    if (const std::optional<Record> earlier = earlierStore(db, draft))
        throw Repeat(alreadyStored(*earlier), earlier->integer(fields::Registrations::RegNum));
}

} // namespace

// Checks run in a fixed order and the first that fails is returned: product, both versions, the
// required name and e-mail fields, the chosen customer, then field lengths.
std::optional<Check> check(const OrderDraft& draft) {
    if (isBlank(draft.productId))
        return required(Page::Registrations, fields::Registrations::ProductID, StringRes::ReviewProductId);
    if (draft.versionBoughtNum.isNull())
        return required(Page::Registrations, fields::Registrations::VersionBoughtNum,
                        StringRes::ReviewVersionBought);
    if (draft.currVersionNum.isNull())
        return required(Page::Registrations, fields::Registrations::CurrVersionNum,
                        StringRes::ReviewCurrentVersion);
    // Last name, first name and e-mail are required for a new customer who is not upgrading, and
    // for an update that may blank fields. For example, an upgrade with newCustomer set needs none
    // of them.
    const bool customerRequired =
        (draft.newCustomer && !draft.upgrade) || (draft.updateCustomer && draft.overwriteWithBlanks);
    if (customerRequired) {
        const std::pair<QString, CoreText> named[] = {{fields::Users::LastName, StringRes::ReviewLastName},
                                                      {fields::Users::FirstName, StringRes::ReviewFirstName},
                                                      {fields::Users::EMail, StringRes::ReviewEMail}};
        for (const auto& [field, caption] : named)
            if (isBlank(draft.customerField(customerFields().indexOf(field))))
                return required(Page::User, field, caption);
    }
    // An upgrade or an existing customer needs a chosen customer number above zero.
    if (draft.customerChoiceEnabled() && draft.userNum <= 0)
        return required(Page::Registrations, fields::Users::UserNum, StringRes::ReviewUserId);
    // Refused with the field named rather than cut where the user would not see it.
    const TableDef& users = schema::table(tables::Users);
    for (int i = 0; i < customerFields().size(); ++i) {
        const FieldDef& field = *users.field(customerFields()[i]);
        // Lengths are measured on the trimmed value, the one that would be stored.
        if (const std::optional<QString> refusal = codec::tooLong(field, typed(draft.customerField(i))))
            return Check{Page::User, field.name, *refusal, field.displayLabel()};
    }
    return std::nullopt;
}

std::vector<Record> upgradeCandidates(const Database& db, int userNum, const QString& productId) {
    // Registrations of the customer for the product, the product id matched without regard to
    // case, read through the named index.
    return TableStore(db, tables::Registrations)
        .select(Filter::equals(fields::Registrations::UserNum, userNum) &&
                    Filter::equalsNoCase(fields::Registrations::ProductID, productId),
                QStringLiteral("RegistrationTableIndex1"));
}

std::optional<Record> earlierStore(const Database& db, const OrderDraft& draft) {
    const TableStore registrations = TableStore(db, tables::Registrations);
    // The Message-ID is tried first, matched exactly after trimming. An order number counts only
    // within the same product, so the same number under another product is not a match.
    if (!isBlank(draft.messageId)) {
        auto found = registrations.select(
            Filter::equals(fields::Registrations::MessageID, draft.messageId.trimmed()), {}, 1);
        if (!found.empty())
            return found.front();
    }
    if (!isBlank(draft.orderNumber)) {
        auto found = registrations.select(
            Filter::equals(fields::Registrations::OrderNumber, draft.orderNumber.trimmed()) &&
                Filter::equalsNoCase(fields::Registrations::ProductID, draft.productId),
            {}, 1);
        if (!found.empty())
            return found.front();
    }
    return std::nullopt;
}

StoredOrder store(Database& db, const OrderDraft& draft, const StepObserver& afterStep) {
    // Keeps store() working when no observer is given.
    const auto told = [&](Step step) {
        if (afterStep)
            afterStep(step);
    };
    // Immediate mode takes the write lock from the start, so the checks below and the writes that
    // follow them happen under one lock.
    Transaction transaction(db, Database::Mode::Immediate);
    const std::optional<Record> product = productOf(db, draft.productId);
    if (!product)
        throw Failure(StringRes::FieldRequired, fields::Registrations::ProductID);
    // Checked inside the transaction, before anything is written.
    checkNotStored(db, draft);

    StoredOrder stored;
    stored.userNum = draft.userNum;
    stored.productId = product->text(fields::ProductIDs::ProductNum);
    int regNum = 0;
    // An upgrade's registration is found, and its count of upgrades raised, before the customer is
    // touched. An upgrade never creates a customer; it only updates one when updateCustomer is
    // set.
    if (draft.upgrade)
        regNum = upgradedRegistration(db, draft);
    if (!draft.upgrade && draft.newCustomer)
        stored.userNum = newCustomer(db, draft);
    else if (draft.updateCustomer)
        updateCustomer(db, draft);
    told(Step::Customer);

    // A typed code joins the pool here, once the customer is settled.
    stored.codeNum = codeFor(db, draft);
    // An upgrade goes into Upgrades, tied to the upgraded registration by RegNum; any other sale
    // makes a new registration.
    const TableStore sales = TableStore(db, draft.upgrade ? tables::Upgrades : tables::Registrations);
    Record sale = sales.newRecord();
    if (draft.upgrade) {
        Record& upgrade = sale;
        fillSale(upgrade, draft, *product, stored.userNum, stored.codeNum);
        upgrade.setValue(fields::Registrations::RegNum, regNum);
        sales.insert(upgrade);
        stored.regNum = regNum;
        stored.upgradeNum = upgrade.integer(fields::Upgrades::UpgradeNum);
    } else {
        Record& registration = sale;
        fillSale(registration, draft, *product, stored.userNum, stored.codeNum);
        registration.setValue(fields::Registrations::ProductName,
                              product->value(fields::Registrations::ProductName));
        // The user name is the first merge field as typed, and blank becomes null.
        registration.setValue(fields::Registrations::UserName, typed(draft.customerField(0)));
        registration.setValue(fields::Registrations::NumUpgrades, 0);
        // The origin is stored trimmed, matching the trimmed lookups of earlierStore; a blank
        // origin is stored as null.
        registration.setValue(fields::Registrations::MessageID, typed(draft.messageId.trimmed()));
        registration.setValue(fields::Registrations::OrderNumber, typed(draft.orderNumber.trimmed()));
        sales.insert(registration);
        stored.regNum = registration.integer(fields::Registrations::RegNum);
    }
    told(Step::Sale);

    // The key needs the registration's number, so it is made once the sale is in.
    if (stored.codeNum.isNull() && ProductKeys::takesSignedKeys(*product)) {
        // The issued key's number is written back to the sale, with only that field updated.
        const auto key = ProductKeys::issue(db, *product, sale, stored.regNum);
        if (const Refusal* refusal = std::get_if<Refusal>(&key))
            throw Failure(refusal->message, refusal->field);
        stored.codeNum = std::get<int>(key);
        sale.setValue(fields::Registrations::ProductIDNum, stored.codeNum);
        sales.update(sale, {fields::Registrations::ProductIDNum});
    }

    // Gives the code to the customer, failing if another customer holds it; its text is returned
    // with the stored order.
    stored.codeText = giveCode(db, stored.codeNum, stored.userNum);
    told(Step::Code);

    // When removal is asked for, a mail that can no longer be turned into a marker fails the store
    // as gone.
    if (draft.removeMail && !draft.mailUniqueId.isEmpty() &&
        !MailboxActions::turnIntoMarker(db, draft.mailUniqueId, draft.mailPopNum))
        throw Failure(StringRes::OrderMailGone);
    told(Step::Mail);

    // Reached only after every step has succeeded; a throw anywhere above skips the commit.
    transaction.commit();
    return stored;
}

} // namespace tv::OrderStore
