/*
 * Works out what a registration or an upgrade changes beyond its own fields. Private helpers look
 * up a product or currency row by number, convert catalogue prices and adjust a registration's
 * count of upgrades. productChosen and currencyChosen react to edits and both end in
 * computeAmounts; refusal checks a record before it is stored. save runs copyNames, then the
 * insert or update, then key issue and applySaveEffects under one Transaction, while
 * applySaveEffects opens its own inside it. The deletes remove the rows first and then hand every
 * collected code number to CodePool::afterDelete.
 */
#include "core/customers/RegistrationRules.h"

#include "core/base/StringRes.h"
#include "core/catalog/CodePool.h"
#include "core/catalog/NetIncome.h"
#include "core/catalog/ProductKeys.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv::RegistrationRules {

namespace {

std::optional<Record> firstOf(const Database& db, const QString& table, const QString& field,
                              const QVariant& value) {
    // A null number returns nullopt without a query; otherwise only the first matching row is
    // fetched.
    if (value.isNull())
        return std::nullopt;
    auto rows = TableStore(db, table).select(Filter::equals(field, value), {}, 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// The product of a registration or upgrade, a cursor's or a record's.
template <typename Row> std::optional<Record> productOf(const Database& db, const Row& record) {
    // Registrations and upgrades are read through the same ProductID field name, so one template
    // serves both a Cursor and a Record.
    return firstOf(db, tables::Products, fields::Products::ProductNum, record.value(fields::Upgrades::ProductID));
}

bool isUpgrade(const Cursor& record) {
    // An upgrade is recognised by the table its definition names, not by any field value.
    return record.def().name == tables::Upgrades;
}

double inCurrency(const Database& db, double amount, const QVariant& currency) {
    const auto row = firstOf(db, tables::Currency, fields::Currency::CurrencyNum, currency);
    // No currency, an unknown currency number or a null rate all leave the amount unconverted.
    if (!row || row->isNull(fields::Currency::ConvertRate))
        return amount;
    return ConvertPrice(amount, row->number(fields::Currency::ConvertRate));
}

double priceOf(const Record& product, bool upgrade) {
    // A sale reads the product's Price field and an upgrade reads its UpgradePrice.
    return product.number(upgrade ? fields::Products::UpgradePrice : fields::Upgrades::Price);
}

void setCatalogPrice(const Database& db, Cursor& record, const Record& product) {
    // This overwrites any price that was typed into the record.
    record.setValue(fields::Upgrades::Price, inCurrency(db, priceOf(product, isUpgrade(record)),
                                                        record.value(fields::Upgrades::Currency)));
}

void countUpgrade(Database& db, const QVariant& regNum, int step) {
    const TableStore registrations = TableStore(db, tables::Registrations);
    for (Record registration : registrations.select(Filter::equals(fields::Registrations::RegNum, regNum))) {
        // The count never drops below 0: a count of 0 stepped by -1 gives max(0, -1) = 0.
        registration.setValue(fields::Registrations::NumUpgrades,
                              std::max(0, registration.integer(fields::Registrations::NumUpgrades) + step));
        registrations.update(registration);
    }
}

} // namespace

std::optional<Refusal> refusal(const Record& record) {
    // Customer and product are checked only for a registration; an upgrade is not checked for
    // them.
    const bool upgrade = record.def().name == tables::Upgrades;
    if (!upgrade && record.integer(fields::Upgrades::UserNum) <= 0)
        return Refusal{fields::Upgrades::UserNum, StringRes::FieldRequired};
    if (!upgrade && record.text(fields::Upgrades::ProductID).trimmed().isEmpty())
        return Refusal{fields::Upgrades::ProductID, StringRes::FieldRequired};
    if (record.isNull(fields::Upgrades::DateBought))
        return Refusal{fields::Upgrades::DateBought, StringRes::FieldRequired};
    // A sale of no copies would count one copy's income as none in the reports.
    const int most = upgrade ? 99 : 99999;
    const int quantity = record.integer(fields::Upgrades::Quantity);
    // A null quantity is refused as well as one out of range; for example, quantity 100 on an
    // upgrade is refused and the message names 99.
    if (record.isNull(fields::Upgrades::Quantity) || quantity < 1 || quantity > most)
        return Refusal{fields::Upgrades::Quantity, QString(StringRes::QuantityRange).arg(most)};
    return std::nullopt;
}

void copyNames(const Database& db, Record& registration) {
    const auto user = firstOf(db, tables::Users, fields::Users::UserNum, registration.value(fields::Users::UserNum));
    // A customer or product that is not found sets the copied field to null, so no name from an
    // earlier choice is left behind.
    registration.setValue(fields::Registrations::UserName,
                          user ? user->value(fields::Users::LastName) : QVariant());
    const auto product = productOf(db, registration);
    registration.setValue(fields::Registrations::ProductName,
                          product ? product->value(fields::Registrations::ProductName) : QVariant());
    registration.setValue(fields::Upgrades::ProductIndex,
                          product ? product->value(fields::Upgrades::ProductIndex) : QVariant());
}

void computeAmounts(const Database& db, Cursor& record, int quantity) {
    // The price is read from the record, but the quantity is the caller's, and the fee schedule is
    // found through FeeNum.
    const NetIncomeResult result =
        ComputeNetIncome(record.value(fields::Upgrades::Price).toDouble(), quantity,
                         FeeSchedule::find(db, record.value(fields::Upgrades::FeeNum)));
    record.setValue(fields::Upgrades::NetIncome, result.net);
    record.setValue(fields::Upgrades::FeeAmount, result.fee);
    record.setValue(fields::Upgrades::TaxAmount, result.tax);
}

std::optional<double> catalogPrice(const Database& db, const QVariant& productNum, bool upgrade,
                                   const QVariant& currency) {
    const auto product = firstOf(db, tables::Products, fields::Products::ProductNum, productNum);
    if (!product)
        return std::nullopt;
    return inCurrency(db, priceOf(*product, upgrade), currency);
}

void productChosen(const Database& db, Cursor& registration) {
    // With no known product, the versions and the price stay as they were, but the amounts are
    // still recomputed.
    if (const auto product = productOf(db, registration)) {
        registration.setValue(fields::Upgrades::VersionBoughtNum,
                              product->value(fields::Products::VersionNum));
        registration.setValue(fields::Upgrades::CurrVersionNum, product->value(fields::Products::VersionNum));
        setCatalogPrice(db, registration, *product);
    }
    computeAmounts(db, registration, registration.value(fields::Upgrades::Quantity).toInt());
    // This is cleared even when the product lookup fails, so a later save() sees a null
    // ProductIDNum and may issue a new signed key.
    registration.setValue(fields::Upgrades::ProductIDNum, QVariant());
}

void currencyChosen(const Database& db, Cursor& record) {
    // With an unknown product the price is kept, and only the amounts follow the new currency.
    if (const auto product = productOf(db, record))
        setCatalogPrice(db, record, *product);
    computeAmounts(db, record, record.value(fields::Upgrades::Quantity).toInt());
}

std::optional<Refusal> save(Database& db, Record& record, SavedRecord effects) {
    // Everything below happens under this transaction, and commit() runs only at the end; the
    // refusal path returns before it.
    Transaction transaction(db);
    const TableStore store(db, record.def());
    if (!effects.isUpgrade)
        copyNames(db, record);
    if (effects.wasEdit)
        store.update(record);
    else
        store.insert(record);
    // For a registration, the number assigned by the insert becomes effects.regNum, which key
    // issue and applySaveEffects then use. An upgrade keeps the regNum its caller gave.
    if (!effects.isUpgrade)
        effects.regNum = record.integer(fields::Registrations::RegNum);
    // The key needs the registration's number, so it is made once the sale is in.
    const std::optional<Record> product = productOf(db, record);
    // A key is issued only when the record has no code yet, so an edited sale that already holds a
    // code keeps it.
    if (record.isNull(fields::Upgrades::ProductIDNum) && product && ProductKeys::takesSignedKeys(*product)) {
        const auto key = ProductKeys::issue(db, *product, record, effects.regNum);
        if (const Refusal* refusal = std::get_if<Refusal>(&key))
            return *refusal;
        effects.code = std::get<int>(key);
        record.setValue(fields::Upgrades::ProductIDNum, effects.code);
        // Only the ProductIDNum column is written again.
        store.update(record, {fields::Upgrades::ProductIDNum});
    }
    applySaveEffects(db, effects);
    transaction.commit();
    return std::nullopt;
}

void applySaveEffects(Database& db, const SavedRecord& saved) {
    Transaction transaction(db);
    // Only a newly inserted upgrade is counted; editing an existing one leaves the count alone.
    if (saved.isUpgrade && !saved.wasEdit)
        countUpgrade(db, saved.regNum, +1);
    CodePool::afterSave(db, saved.code, saved.userNum, saved.fraud,
                        saved.wasEdit ? saved.codeAtEditStart : QVariant());
    const TableStore users = TableStore(db, tables::Users);
    // The customer's Fraud takes the saved mark on every save, so saving with false clears an
    // earlier mark.
    for (Record user : users.select(Filter::equals(fields::Users::UserNum, saved.userNum))) {
        user.setValue(fields::Users::Fraud, saved.fraud);
        users.update(user);
    }
    transaction.commit();
}

QString deleteRegistrationQuestion(int regNum, qint64 upgrades) {
    // RegNumber is filled with the number first, and the result then fills the question.
    QString question = QString(StringRes::DeleteNamedQuestion).arg(QString(StringRes::RegNumber).arg(regNum));
    if (upgrades > 0)
        question += QString(StringRes::WillDeleteUpgrades).arg(upgrades);
    return question;
}

QString deleteUpgradeQuestion(int regNum) {
    return QString(StringRes::DeleteNamedQuestion).arg(QString(StringRes::UpgradeOfRegNumber).arg(regNum));
}

void deleteRegistration(Database& db, int regNum) {
    const TableStore registrations = TableStore(db, tables::Registrations);
    const TableStore upgrades = TableStore(db, tables::Upgrades);
    Transaction transaction(db);
    QVariantList codes;
    // The upgrades go before their registration. Codes from both go into one list, including null
    // ones, and the pool sees them only after all the rows are removed.
    for (const Record& upgrade : upgrades.select(Filter::equals(fields::Upgrades::RegNum, regNum))) {
        codes << upgrade.value(fields::Upgrades::ProductIDNum);
        upgrades.remove(upgrade.rowId());
    }
    for (const Record& registration :
         registrations.select(Filter::equals(fields::Upgrades::RegNum, regNum))) {
        codes << registration.value(fields::Upgrades::ProductIDNum);
        registrations.remove(registration.rowId());
    }
    CodePool::afterDelete(db, codes);
    transaction.commit();
}

void deleteUpgrade(Database& db, int upgradeNum) {
    const TableStore upgrades = TableStore(db, tables::Upgrades);
    Transaction transaction(db);
    // Each removed upgrade frees its code and lowers its registration's count by exactly one.
    for (const Record& upgrade : upgrades.select(Filter::equals(fields::Upgrades::UpgradeNum, upgradeNum))) {
        upgrades.remove(upgrade.rowId());
        CodePool::afterDelete(db, {upgrade.value(fields::Upgrades::ProductIDNum)});
        countUpgrade(db, upgrade.value(fields::Upgrades::RegNum), -1);
    }
    transaction.commit();
}

} // namespace tv::RegistrationRules
