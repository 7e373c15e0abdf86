#include "core/customers/RegistrationRules.h"

#include "core/base/StringRes.h"
#include "core/catalog/CodePool.h"
#include "core/catalog/NetIncome.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv::RegistrationRules {

namespace {

const QString kProductIDNum = QStringLiteral("ProductIDNum");
const QString kRegNum = QStringLiteral("RegNum");
const QString kNumUpgrades = QStringLiteral("NumUpgrades");

std::optional<Record> firstOf(const Database& db, const char* table, const char* field,
                              const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    auto rows = TableStore(db, table).select(Filter::equals(QLatin1String(field), value), {}, 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// The product of a registration or upgrade, a cursor's or a record's.
template <typename Row> std::optional<Record> productOf(const Database& db, const Row& record) {
    return firstOf(db, "Products", "ProductNum", record.value(QStringLiteral("ProductID")));
}

bool isUpgrade(const Cursor& record) {
    return record.def().name == QLatin1String("Upgrades");
}

double inCurrency(const Database& db, double amount, const QVariant& currency) {
    const auto row = firstOf(db, "Currency", "CurrencyNum", currency);
    if (!row || row->isNull(QStringLiteral("ConvertRate")))
        return amount;
    return ConvertPrice(amount, row->number(QStringLiteral("ConvertRate")));
}

double priceOf(const Record& product, bool upgrade) {
    return product.number(upgrade ? QStringLiteral("UpgradePrice") : QStringLiteral("Price"));
}

void setCatalogPrice(const Database& db, Cursor& record, const Record& product) {
    record.setValue(QStringLiteral("Price"), inCurrency(db, priceOf(product, isUpgrade(record)),
                                                        record.value(QStringLiteral("Currency"))));
}

void countUpgrade(Database& db, const QVariant& regNum, int step) {
    const TableStore registrations = TableStore(db, "Registrations");
    for (Record registration : registrations.select(Filter::equals(kRegNum, regNum))) {
        registration.setValue(kNumUpgrades, std::max(0, registration.integer(kNumUpgrades) + step));
        registrations.update(registration);
    }
}

} // namespace

std::optional<Refusal> refusal(const Record& record) {
    const bool upgrade = record.def().name == QLatin1String("Upgrades");
    if (!upgrade && record.integer(QStringLiteral("UserNum")) <= 0)
        return Refusal{QStringLiteral("UserNum"), StringRes::FieldRequired};
    if (!upgrade && record.text(QStringLiteral("ProductID")).trimmed().isEmpty())
        return Refusal{QStringLiteral("ProductID"), StringRes::FieldRequired};
    if (record.isNull(QStringLiteral("DateBought")))
        return Refusal{QStringLiteral("DateBought"), StringRes::FieldRequired};
    // A sale of no copies would count one copy's income as none in the reports.
    const int most = upgrade ? 99 : 99999;
    const int quantity = record.integer(QStringLiteral("Quantity"));
    if (record.isNull(QStringLiteral("Quantity")) || quantity < 1 || quantity > most)
        return Refusal{QStringLiteral("Quantity"), QString(StringRes::QuantityRange).arg(most)};
    return std::nullopt;
}

void copyNames(const Database& db, Record& registration) {
    const auto user = firstOf(db, "Users", "UserNum", registration.value(QStringLiteral("UserNum")));
    registration.setValue(QStringLiteral("UserName"),
                          user ? user->value(QStringLiteral("LastName")) : QVariant());
    const auto product = productOf(db, registration);
    registration.setValue(QStringLiteral("ProductName"),
                          product ? product->value(QStringLiteral("ProductName")) : QVariant());
    registration.setValue(QStringLiteral("ProductIndex"),
                          product ? product->value(QStringLiteral("ProductIndex")) : QVariant());
}

void computeAmounts(const Database& db, Cursor& record, int quantity) {
    const NetIncomeResult result =
        ComputeNetIncome(record.value(QStringLiteral("Price")).toDouble(), quantity,
                         FeeSchedule::find(db, record.value(QStringLiteral("FeeNum"))));
    record.setValue(QStringLiteral("NetIncome"), result.net);
    record.setValue(QStringLiteral("FeeAmount"), result.fee);
    record.setValue(QStringLiteral("TaxAmount"), result.tax);
}

std::optional<double> catalogPrice(const Database& db, const QVariant& productNum, bool upgrade,
                                   const QVariant& currency) {
    const auto product = firstOf(db, "Products", "ProductNum", productNum);
    if (!product)
        return std::nullopt;
    return inCurrency(db, priceOf(*product, upgrade), currency);
}

void productChosen(const Database& db, Cursor& registration) {
    if (const auto product = productOf(db, registration)) {
        registration.setValue(QStringLiteral("VersionBoughtNum"),
                              product->value(QStringLiteral("VersionNum")));
        registration.setValue(QStringLiteral("CurrVersionNum"), product->value(QStringLiteral("VersionNum")));
        setCatalogPrice(db, registration, *product);
    }
    computeAmounts(db, registration, registration.value(QStringLiteral("Quantity")).toInt());
    registration.setValue(kProductIDNum, QVariant());
}

void currencyChosen(const Database& db, Cursor& record) {
    if (const auto product = productOf(db, record))
        setCatalogPrice(db, record, *product);
    computeAmounts(db, record, record.value(QStringLiteral("Quantity")).toInt());
}

void save(Database& db, Record& record, SavedRecord effects) {
    Transaction transaction(db);
    const TableStore store(db, record.def());
    if (!effects.isUpgrade)
        copyNames(db, record);
    if (effects.wasEdit)
        store.update(record);
    else
        store.insert(record);
    if (!effects.isUpgrade)
        effects.regNum = record.integer(kRegNum);
    applySaveEffects(db, effects);
    transaction.commit();
}

void applySaveEffects(Database& db, const SavedRecord& saved) {
    Transaction transaction(db);
    if (saved.isUpgrade && !saved.wasEdit)
        countUpgrade(db, saved.regNum, +1);
    CodePool::afterSave(db, saved.code, saved.userNum, saved.fraud,
                        saved.wasEdit ? saved.codeAtEditStart : QVariant());
    const TableStore users = TableStore(db, "Users");
    for (Record user : users.select(Filter::equals(QStringLiteral("UserNum"), saved.userNum))) {
        user.setValue(QStringLiteral("Fraud"), saved.fraud);
        users.update(user);
    }
    transaction.commit();
}

QString deleteRegistrationQuestion(int regNum, qint64 upgrades) {
    QString question = QString(StringRes::DeleteNamedQuestion).arg(QString(StringRes::RegNumber).arg(regNum));
    if (upgrades > 0)
        question += QString(StringRes::WillDeleteUpgrades).arg(upgrades);
    return question;
}

QString deleteUpgradeQuestion(int regNum) {
    return QString(StringRes::DeleteNamedQuestion).arg(QString(StringRes::UpgradeOfRegNumber).arg(regNum));
}

void deleteRegistration(Database& db, int regNum) {
    const TableStore registrations = TableStore(db, "Registrations");
    const TableStore upgrades = TableStore(db, "Upgrades");
    Transaction transaction(db);
    QVariantList codes;
    for (const Record& upgrade : upgrades.select(Filter::equals(kRegNum, regNum))) {
        codes << upgrade.value(kProductIDNum);
        upgrades.remove(upgrade.rowId());
    }
    for (const Record& registration : registrations.select(Filter::equals(kRegNum, regNum))) {
        codes << registration.value(kProductIDNum);
        registrations.remove(registration.rowId());
    }
    CodePool::afterDelete(db, codes);
    transaction.commit();
}

void deleteUpgrade(Database& db, int upgradeNum) {
    const TableStore upgrades = TableStore(db, "Upgrades");
    Transaction transaction(db);
    for (const Record& upgrade : upgrades.select(Filter::equals(QStringLiteral("UpgradeNum"), upgradeNum))) {
        upgrades.remove(upgrade.rowId());
        CodePool::afterDelete(db, {upgrade.value(kProductIDNum)});
        countUpgrade(db, upgrade.value(kRegNum), -1);
    }
    transaction.commit();
}

} // namespace tv::RegistrationRules
