/*
 * Checks and deletes fee schedules, the rows of the Fees table that registrations and upgrades
 * point to by FeeNum. refusal() tells why a schedule cannot be stored. dependents() counts the
 * sales that use it, and deleteQuestion() puts those counts into the question shown before
 * deleting. deleteSchedule() unlinks those sales, sets each one's NetIncome back to its rounded
 * price times quantity, and removes the schedule, all in one transaction.
 */
#include "core/catalog/FeeRules.h"

#include "core/base/DecimalRounding.h"
#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv::FeeRules {

namespace {

bool above0(const Record& fees, const QString& field) {
    // Only amounts above zero count, so 0 in both fields of a pair passes the either-or checks
    // below.
    return fees.number(field) > 0;
}

} // namespace

const QStringList& amountFields() {
    // Built once on first call. BasicFee comes first, so it is the field a refusal names when no
    // amount is filled in.
    static const QStringList fields = {fields::Fees::BasicFee,       fields::Fees::PercentFee,
                                       fields::Fees::MinFee,         fields::Fees::PercentDiscount,
                                       fields::Fees::Discount,       fields::Fees::Charges,
                                       fields::Fees::PerOrderCharge, fields::Fees::PercentTax,
                                       fields::Fees::NetPercentFee,  fields::Fees::NetFlatFee};
    return fields;
}

std::optional<Refusal> refusal(const Record& fees) {
    if (fees.text(fields::Fees::Description).trimmed().isEmpty())
        return Refusal{fields::Fees::Description, StringRes::FieldRequired};
    const auto& amounts = amountFields();
    // A single non-null amount is enough here, even 0.
    if (std::all_of(amounts.begin(), amounts.end(), [&](const QString& f) { return fees.isNull(f); }))
        return Refusal{amounts.front(), StringRes::FeeNeedsAmount};
    // Example: PercentDiscount 10 with Discount 5 is refused and names Discount; 10 with 0 is
    // accepted.
    if (above0(fees, fields::Fees::PercentDiscount) && above0(fees, fields::Fees::Discount))
        return Refusal{fields::Fees::Discount, StringRes::FeeBothDiscounts};
    if (above0(fees, fields::Fees::NetPercentFee) && above0(fees, fields::Fees::NetFlatFee))
        return Refusal{fields::Fees::NetPercentFee, StringRes::FeeBothNetFees};
    return std::nullopt;
}

Dependents dependents(const Database& db, const QVariant& feeNum) {
    const Filter uses = Filter::equals(fields::Registrations::FeeNum, feeNum);
    // The same filter serves both tables, so Upgrades uses the Registrations FeeNum column name.
    // The counts come in the order registrations, upgrades.
    return {TableStore(db, tables::Registrations).count(uses), TableStore(db, tables::Upgrades).count(uses)};
}

QString deleteQuestion(const QString& description, const Dependents& dependents) {
    QString question = QString(StringRes::DeleteNamedQuestion).arg(description);
    if (dependents.registrations > 0)
        question += QString(StringRes::WillAlterRegistrationNets).arg(dependents.registrations);
    if (dependents.upgrades > 0)
        question += QString(StringRes::WillAlterUpgradeNets).arg(dependents.upgrades);
    return question;
}

void deleteSchedule(Database& db, const Record& fees) {
    const QVariant feeNum = fees.value(fields::Fees::FeeIDNum);
    Transaction transaction(db);
    for (const QString& table : {tables::Registrations, tables::Upgrades}) {
        const TableStore records = TableStore(db, table);
        for (Record record : records.select(Filter::equals(fields::Registrations::FeeNum, feeNum))) {
            // With no schedule left, net income is the gross; for example, price 19.99 times
            // quantity 3 gives 59.97.
            record.setValue(fields::Registrations::FeeNum, QVariant());
            record.setValue(fields::Upgrades::NetIncome,
                            roundMoney(record.number(fields::Upgrades::Price) *
                                       record.number(fields::Upgrades::Quantity)));
            records.update(record);
        }
    }
    // The schedule is removed only after all its sales are unlinked, inside the same transaction.
    TableStore(db, tables::Fees).remove(fees.rowId());
    transaction.commit();
}

} // namespace tv::FeeRules
