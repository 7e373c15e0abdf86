#include "core/catalog/FeeRules.h"

#include "core/base/DecimalRounding.h"
#include "core/base/StringRes.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv::FeeRules {

namespace {

const QString kFeeNum = QStringLiteral("FeeNum");

bool above0(const Record& fees, const char* field) {
    return fees.number(QLatin1String(field)) > 0;
}

} // namespace

const QStringList& amountFields() {
    static const QStringList fields = {QStringLiteral("BasicFee"),       QStringLiteral("PercentFee"),
                                       QStringLiteral("MinFee"),         QStringLiteral("PercentDiscount"),
                                       QStringLiteral("Discount"),       QStringLiteral("Charges"),
                                       QStringLiteral("PerOrderCharge"), QStringLiteral("PercentTax"),
                                       QStringLiteral("NetPercentFee"),  QStringLiteral("NetFlatFee")};
    return fields;
}

std::optional<Refusal> refusal(const Record& fees) {
    if (fees.text(QStringLiteral("Description")).trimmed().isEmpty())
        return Refusal{QStringLiteral("Description"), StringRes::FieldRequired};
    const auto& amounts = amountFields();
    if (std::all_of(amounts.begin(), amounts.end(), [&](const QString& f) { return fees.isNull(f); }))
        return Refusal{amounts.front(), StringRes::FeeNeedsAmount};
    if (above0(fees, "PercentDiscount") && above0(fees, "Discount"))
        return Refusal{QStringLiteral("Discount"), StringRes::FeeBothDiscounts};
    if (above0(fees, "NetPercentFee") && above0(fees, "NetFlatFee"))
        return Refusal{QStringLiteral("NetPercentFee"), StringRes::FeeBothNetFees};
    return std::nullopt;
}

Dependents dependents(const Database& db, const QVariant& feeNum) {
    const Filter uses = Filter::equals(kFeeNum, feeNum);
    return {TableStore(db, "Registrations").count(uses), TableStore(db, "Upgrades").count(uses)};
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
    const QVariant feeNum = fees.value(QStringLiteral("FeeIDNum"));
    Transaction transaction(db);
    for (const char* table : {"Registrations", "Upgrades"}) {
        const TableStore records = TableStore(db, table);
        for (Record record : records.select(Filter::equals(kFeeNum, feeNum))) {
            record.setValue(kFeeNum, QVariant());
            record.setValue(QStringLiteral("NetIncome"),
                            roundMoney(record.number(QStringLiteral("Price")) *
                                       record.number(QStringLiteral("Quantity"))));
            records.update(record);
        }
    }
    TableStore(db, "Fees").remove(fees.rowId());
    transaction.commit();
}

} // namespace tv::FeeRules
