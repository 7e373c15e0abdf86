#include "core/orders/OrderStore.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/FieldCodec.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/in/MailboxActions.h"

#include <algorithm>

namespace tv::OrderStore {

namespace {

const QString kUserNum = QStringLiteral("UserNum");
const QString kProductIDNum = QStringLiteral("ProductIDNum");
const QString kEMail = QStringLiteral("EMail");

const QStringList& customerFields() {
    return schema::table(QStringLiteral("Users")).mergeOrder;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// Blanks around a value come from the mail's layout or the typing, never from the buyer.
QVariant typed(const QString& text) {
    return isBlank(text) ? QVariant() : QVariant(text.trimmed());
}

Check required(Page page, const QString& field, QLatin1String caption) {
    return {page, field, StringRes::FieldRequired, caption};
}

std::optional<Record> productOf(const Database& db, const QString& productId) {
    auto found = TableStore(db, "Products").select(Filter::equals(QStringLiteral("ProductNum"), productId), {}, 1);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

int newCustomer(const Database& db, const OrderDraft& draft) {
    const TableStore users = TableStore(db, "Users");
    Record user = users.newRecord();
    for (int i = 0; i < customerFields().size(); ++i)
        user.setValue(customerFields()[i], typed(draft.customerField(i)));
    user.setValue(QStringLiteral("Fraud"), false);
    user.setValue(QStringLiteral("ValidEmail"), true);
    user.setValue(QStringLiteral("NoSolicit"), false);
    users.insert(user);
    return user.integer(kUserNum);
}

void updateCustomer(const Database& db, const OrderDraft& draft) {
    const TableStore users = TableStore(db, "Users");
    auto found = users.select(Filter::equals(kUserNum, draft.userNum), {}, 1);
    if (found.empty())
        throw Failure(StringRes::FieldRequired, kUserNum);
    Record& user = found.front();
    for (int i = 0; i < customerFields().size(); ++i) {
        const QString value = draft.customerField(i);
        if (!isBlank(value) || (!draft.nonBlankOnly && draft.overwriteWithBlanks))
            user.setValue(customerFields()[i], typed(value));
    }
    if (!isBlank(draft.customerField(customerFields().indexOf(kEMail))))
        user.setValue(QStringLiteral("ValidEmail"), true);
    users.update(user);
}

// The registration the upgrade is for, its count of upgrades raised.
int upgradedRegistration(const Database& db, const OrderDraft& draft) {
    std::vector<Record> candidates = upgradeCandidates(db, draft.userNum, draft.productId);
    if (candidates.empty())
        throw Failure(StringRes::NoRegistrationToUpgrade, kUserNum);
    auto chosen = candidates.begin();
    if (draft.upgradedRegNum > 0)
        chosen = std::find_if(candidates.begin(), candidates.end(), [&](const Record& r) {
            return r.integer(QStringLiteral("RegNum")) == draft.upgradedRegNum;
        });
    if (chosen == candidates.end() || (draft.upgradedRegNum <= 0 && candidates.size() > 1))
        throw Failure(StringRes::SelectRegistrationToUpgrade);
    const QString numUpgrades = QStringLiteral("NumUpgrades");
    chosen->setValue(numUpgrades, chosen->integer(numUpgrades) + 1);
    TableStore(db, "Registrations").update(*chosen);
    return chosen->integer(QStringLiteral("RegNum"));
}

// A typed code without pool record joins the pool; the new record then holds it.
QVariant codeFor(const Database& db, const OrderDraft& draft) {
    if (!draft.codeNum.isNull() || isBlank(draft.typedCode))
        return draft.codeNum;
    const TableStore codes = TableStore(db, "ProductIDs");
    Record code = codes.newRecord();
    code.setValue(QStringLiteral("ProductNum"), draft.productId);
    code.setValue(QStringLiteral("RegistrationID"), draft.typedCode);
    try {
        codes.insert(code);
    } catch (const DbError& e) {
        const QString poolMessage = e.isKeyViolation() ? QString(StringRes::DuplicateCode) : e.message();
        throw Failure(poolMessage + QLatin1Char('\n') + StringRes::CouldNotCreateCode);
    }
    return code.value(kProductIDNum);
}

void fillSale(Record& sale, const OrderDraft& draft, const Record& product, int userNum, const QVariant& code) {
    sale.setValue(kUserNum, userNum);
    sale.setValue(QStringLiteral("ProductID"), draft.productId);
    sale.setValue(QStringLiteral("ProductIndex"), product.value(QStringLiteral("ProductIndex")));
    sale.setValue(QStringLiteral("Quantity"), draft.quantity);
    sale.setValue(QStringLiteral("VersionBoughtNum"), draft.versionBoughtNum);
    sale.setValue(QStringLiteral("CurrVersionNum"), draft.currVersionNum);
    sale.setValue(QStringLiteral("DateBought"), draft.dateBought);
    sale.setValue(kProductIDNum, code);
    sale.setValue(QStringLiteral("FeeNum"), draft.feeNum);
    sale.setValue(QStringLiteral("Currency"), draft.currency);
    sale.setValue(QStringLiteral("Fraud"), false);
    sale.setValue(kEMail, draft.mailText);
    sale.setValue(QStringLiteral("Price"), draft.price);
    sale.setValue(QStringLiteral("NetIncome"), draft.netIncome.value_or(draft.price));
    sale.setValue(QStringLiteral("FeeAmount"), draft.feeAmount);
    sale.setValue(QStringLiteral("TaxAmount"), draft.taxAmount);
}

// The code goes to the customer; its fraud mark stays as it is. A code that another
// customer holds is never taken from them.
QString giveCode(const Database& db, const QVariant& code, int userNum) {
    if (code.isNull())
        return {};
    const TableStore codes = TableStore(db, "ProductIDs");
    auto found = codes.select(Filter::equals(kProductIDNum, code), {}, 1);
    if (found.empty())
        return {};
    Record& record = found.front();
    const QString text = record.text(QStringLiteral("RegistrationID"));
    if (!record.isNull(kUserNum) && record.integer(kUserNum) != userNum) {
        const int holder = record.integer(kUserNum);
        const auto user = TableStore(db, "Users").select(Filter::equals(kUserNum, holder), {}, 1);
        const QString name = user.empty() ? QString()
                                          : QStringList{user.front().text(QStringLiteral("FirstName")),
                                                        user.front().text(QStringLiteral("LastName"))}
                                                .join(QLatin1Char(' '))
                                                .trimmed();
        throw Failure(QString(StringRes::CodeHeldByOther).arg(text).arg(holder).arg(name), kProductIDNum);
    }
    if (record.isNull(kUserNum)) {
        record.setValue(kUserNum, userNum);
        codes.update(record, {kUserNum});
    }
    return text;
}

// The registration stored before from the same mail (Message-ID) or the same order (its
// number, for the same product: shops number their orders each on their own).
std::optional<Record> earlierStore(const Database& db, const OrderDraft& draft) {
    const TableStore registrations = TableStore(db, "Registrations");
    if (!isBlank(draft.messageId)) {
        auto found = registrations.select(Filter::equals(QStringLiteral("MessageID"), draft.messageId.trimmed()), {}, 1);
        if (!found.empty())
            return found.front();
    }
    if (!isBlank(draft.orderNumber)) {
        auto found = registrations.select(
            Filter::equals(QStringLiteral("OrderNumber"), draft.orderNumber.trimmed()) &&
                Filter::equalsNoCase(QStringLiteral("ProductID"), draft.productId),
            {}, 1);
        if (!found.empty())
            return found.front();
    }
    return std::nullopt;
}

QString alreadyStored(const Record& registration) {
    return QString(StringRes::OrderAlreadyStored)
        .arg(registration.integer(QStringLiteral("RegNum")))
        .arg(registration.value(QStringLiteral("DateBought")).toDate().toString(Qt::ISODate));
}

// Refuses an order that is stored already: its mail went with another store (the loser of a
// race), or its origin matches a stored registration.
void checkNotStored(const Database& db, const OrderDraft& draft) {
    if (!draft.mailUniqueId.isEmpty() && !MailboxActions::isLive(db, draft.mailUniqueId, draft.mailPopNum)) {
        const std::optional<Record> earlier = earlierStore(db, draft);
        throw Failure(earlier ? alreadyStored(*earlier) : QString(StringRes::OrderMailGone));
    }
    if (draft.storeRepeat)
        return;
    if (const std::optional<Record> earlier = earlierStore(db, draft))
        throw Repeat(alreadyStored(*earlier), earlier->integer(QStringLiteral("RegNum")));
}

} // namespace

std::optional<Check> check(const OrderDraft& draft) {
    if (isBlank(draft.productId))
        return required(Page::Registrations, QStringLiteral("ProductID"), StringRes::ReviewProductId);
    if (draft.versionBoughtNum.isNull())
        return required(Page::Registrations, QStringLiteral("VersionBoughtNum"), StringRes::ReviewVersionBought);
    if (draft.currVersionNum.isNull())
        return required(Page::Registrations, QStringLiteral("CurrVersionNum"), StringRes::ReviewCurrentVersion);
    const bool customerRequired =
        (draft.newCustomer && !draft.upgrade) || (draft.updateCustomer && draft.overwriteWithBlanks);
    if (customerRequired) {
        const std::pair<QString, QLatin1String> fields[] = {{QStringLiteral("LastName"), StringRes::ReviewLastName},
                                                            {QStringLiteral("FirstName"), StringRes::ReviewFirstName},
                                                            {kEMail, StringRes::ReviewEMail}};
        for (const auto& [field, caption] : fields)
            if (isBlank(draft.customerField(customerFields().indexOf(field))))
                return required(Page::User, field, caption);
    }
    if (draft.customerChoiceEnabled() && draft.userNum <= 0)
        return required(Page::Registrations, kUserNum, StringRes::ReviewUserId);
    // Refused with the field named rather than cut where the user would not see it.
    const TableDef& users = schema::table(QStringLiteral("Users"));
    for (int i = 0; i < customerFields().size(); ++i) {
        const FieldDef& field = *users.field(customerFields()[i]);
        if (const std::optional<QString> refusal = codec::tooLong(field, typed(draft.customerField(i))))
            return Check{Page::User, field.name, *refusal, field.displayLabel()};
    }
    return std::nullopt;
}

std::vector<Record> upgradeCandidates(const Database& db, int userNum, const QString& productId) {
    return TableStore(db, "Registrations")
        .select(Filter::equals(kUserNum, userNum) && Filter::equalsNoCase(QStringLiteral("ProductID"), productId),
                QStringLiteral("RegistrationTableIndex1"));
}

StoredOrder store(Database& db, const OrderDraft& draft, const StepObserver& afterStep) {
    const auto told = [&](Step step) {
        if (afterStep)
            afterStep(step);
    };
    Transaction transaction(db, Database::Mode::Immediate);
    const std::optional<Record> product = productOf(db, draft.productId);
    if (!product)
        throw Failure(StringRes::FieldRequired, QStringLiteral("ProductID"));
    checkNotStored(db, draft);

    StoredOrder stored;
    stored.userNum = draft.userNum;
    stored.productId = product->text(QStringLiteral("ProductNum"));
    int regNum = 0;
    if (draft.upgrade)
        regNum = upgradedRegistration(db, draft);
    if (!draft.upgrade && draft.newCustomer)
        stored.userNum = newCustomer(db, draft);
    else if (draft.updateCustomer)
        updateCustomer(db, draft);
    told(Step::Customer);

    stored.codeNum = codeFor(db, draft);
    if (draft.upgrade) {
        const TableStore upgrades = TableStore(db, "Upgrades");
        Record upgrade = upgrades.newRecord();
        fillSale(upgrade, draft, *product, stored.userNum, stored.codeNum);
        upgrade.setValue(QStringLiteral("RegNum"), regNum);
        upgrades.insert(upgrade);
        stored.regNum = regNum;
        stored.upgradeNum = upgrade.integer(QStringLiteral("UpgradeNum"));
    } else {
        const TableStore registrations = TableStore(db, "Registrations");
        Record registration = registrations.newRecord();
        fillSale(registration, draft, *product, stored.userNum, stored.codeNum);
        registration.setValue(QStringLiteral("ProductName"), product->value(QStringLiteral("ProductName")));
        registration.setValue(QStringLiteral("UserName"), typed(draft.customerField(0)));
        registration.setValue(QStringLiteral("NumUpgrades"), 0);
        registration.setValue(QStringLiteral("MessageID"), typed(draft.messageId.trimmed()));
        registration.setValue(QStringLiteral("OrderNumber"), typed(draft.orderNumber.trimmed()));
        registrations.insert(registration);
        stored.regNum = registration.integer(QStringLiteral("RegNum"));
    }
    told(Step::Sale);

    stored.codeText = giveCode(db, stored.codeNum, stored.userNum);
    told(Step::Code);

    if (draft.removeMail && !draft.mailUniqueId.isEmpty() &&
        !MailboxActions::turnIntoMarker(db, draft.mailUniqueId, draft.mailPopNum))
        throw Failure(StringRes::OrderMailGone);
    told(Step::Mail);

    transaction.commit();
    return stored;
}

} // namespace tv::OrderStore
