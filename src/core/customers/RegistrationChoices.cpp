#include "core/customers/RegistrationChoices.h"

#include "core/catalog/CodePool.h"
#include "core/data/TableStore.h"

#include <functional>

namespace tv::RegistrationChoices {

namespace {

const QString kUserNum = QStringLiteral("UserNum");
const QString kProductNum = QStringLiteral("ProductNum");
const QString kProductIndex = QStringLiteral("ProductIndex");
const QString kVersionNum = QStringLiteral("VersionNum");

QString joined(const QStringList& parts) {
    return parts.join(QStringLiteral(", "));
}

// One entry per row of the table in the index's order.
Choices listed(const Database& db, const QString& table, const QString& index,
               const std::function<Choice(const Record&)>& entry) {
    Choices choices;
    for (const Record& row : TableStore(db, table).select({}, index))
        choices.push_back(entry(row));
    return choices;
}

} // namespace

Choices customers(const Database& db) {
    return listed(db, QStringLiteral("Users"), QStringLiteral("NameIndex"), [](const Record& user) {
        return Choice{joined({user.text(QStringLiteral("LastName")), user.text(QStringLiteral("FirstName")),
                              user.text(kUserNum)}),
                      user.value(kUserNum)};
    });
}

Choices products(const Database& db) {
    return listed(db, QStringLiteral("Products"), QStringLiteral("ProductName"), [](const Record& product) {
        return Choice{joined({product.text(QStringLiteral("ProductName")), product.text(kProductNum)}),
                      product.value(kProductNum)};
    });
}

Choices currencies(const Database& db) {
    return listed(db, QStringLiteral("Currency"), {}, [](const Record& currency) {
        return Choice{
            joined({currency.text(QStringLiteral("Name")), currency.text(QStringLiteral("Symbol"))}),
            currency.value(QStringLiteral("CurrencyNum"))};
    });
}

Choices currencyNames(const Database& db) {
    return listed(db, QStringLiteral("Currency"), {}, [](const Record& currency) {
        return Choice{currency.text(QStringLiteral("Name")), currency.integer(QStringLiteral("CurrencyNum"))};
    });
}

Choices feeSchedules(const Database& db) {
    return listed(db, QStringLiteral("Fees"), QStringLiteral("Description"), [](const Record& fee) {
        return Choice{joined({fee.text(QStringLiteral("Description")), fee.text(QStringLiteral("FeeIDNum"))}),
                      fee.value(QStringLiteral("FeeIDNum"))};
    });
}

Choices freeCodes(const Database& db, const QString& productNum) {
    Choices choices;
    for (const CodePool::FreeCode& code : CodePool::freeCodes(db, productNum))
        choices.push_back({joined({code.text, QString::number(code.number)}), code.number});
    return choices;
}

Choices versions(const Database& db, const QVariant& productIndex) {
    Choices choices;
    if (productIndex.isNull())
        return choices;
    for (const Record& version :
         TableStore(db, "Versions").select(Filter::equals(kProductIndex, productIndex)))
        choices.push_back({version.text(QStringLiteral("Version")), version.value(kVersionNum)});
    return choices;
}

std::optional<QVariant> versionNamed(const Database& db, const QVariant& productIndex, const QString& text) {
    if (productIndex.isNull())
        return std::nullopt;
    const auto found = TableStore(db, "Versions")
                           .select(Filter::equals(kProductIndex, productIndex) &&
                                       Filter::equals(QStringLiteral("Version"), text),
                                   {}, 1);
    if (found.empty())
        return std::nullopt;
    return found.front().value(kVersionNum);
}

Choices productsWithNumber(const Database& db) {
    return listed(db, QStringLiteral("Products"), {}, [](const Record& product) {
        return Choice{QStringLiteral("%1 (%2)").arg(product.text(QStringLiteral("ProductName")),
                                                    product.text(kProductNum)),
                      product.value(kProductNum)};
    });
}

Choices customersWithNumber(const Database& db) {
    return listed(db, QStringLiteral("Users"), QStringLiteral("NameIndex"), [](const Record& user) {
        return Choice{QStringLiteral("%1, %2 (%3)")
                          .arg(user.text(QStringLiteral("LastName")), user.text(QStringLiteral("FirstName")),
                               user.text(kUserNum)),
                      user.value(kUserNum)};
    });
}

QString shownText(const Database& db, const QString& table, const QString& key, const QVariant& value,
                  const QString& shown) {
    if (value.isNull())
        return {};
    const auto rows = TableStore(db, table).select(Filter::equals(key, value), {}, 1);
    return rows.empty() ? QString() : rows.front().text(shown);
}

bool isEmpty(const Database& db, const QString& table) {
    return TableStore(db, table).count() == 0;
}

} // namespace tv::RegistrationChoices
