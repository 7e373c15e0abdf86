#include "core/catalog/ProductRules.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/data/UniqueSave.h"

namespace tv::ProductRules {

namespace {

// Product numbers are compared without regard to case, as the product key is.
Filter productNumIs(const char* field, const QString& productNum) {
    return Filter::equalsNoCase(QLatin1String(field), productNum);
}

} // namespace

Dependents dependents(const Database& db, const QString& productNum) {
    return {TableStore(db, "Registrations").count(productNumIs("ProductID", productNum)),
            TableStore(db, "ProductIDs").count(productNumIs("ProductNum", productNum)),
            TableStore(db, "RegistrationReplys").count(productNumIs("ProductNum", productNum))};
}

QString deleteQuestion(const QString& productName, const Dependents& dependents) {
    QString question = QString(StringRes::DeleteNamedQuestion).arg(productName);
    if (dependents.registrations > 0)
        question += QString(StringRes::WillDeleteRegistrations).arg(dependents.registrations);
    if (dependents.codes > 0)
        question += QString(StringRes::WillDeleteCodes).arg(dependents.codes);
    if (dependents.replies > 0)
        question += QString(StringRes::WillDeleteReplies).arg(dependents.replies);
    return question;
}

void deleteWithDependents(Database& db, const QString& productNum, const QVariant& productIndex) {
    const TableStore registrations = TableStore(db, "Registrations");
    const TableStore upgrades = TableStore(db, "Upgrades");
    const TableStore codes = TableStore(db, "ProductIDs");
    const TableStore replies = TableStore(db, "RegistrationReplys");
    const TableStore versions = TableStore(db, "Versions");
    const TableStore products = TableStore(db, "Products");
    Transaction transaction(db);
    for (const Record& registration : registrations.select(productNumIs("ProductID", productNum))) {
        for (const Record& upgrade : upgrades.select(
                 Filter::equals(QStringLiteral("RegNum"), registration.value(QStringLiteral("RegNum")))))
            upgrades.remove(upgrade.rowId());
        registrations.remove(registration.rowId());
    }
    for (const Record& code : codes.select(productNumIs("ProductNum", productNum)))
        codes.remove(code.rowId());
    for (const Record& reply : replies.select(productNumIs("ProductNum", productNum)))
        replies.remove(reply.rowId());
    if (!productIndex.isNull())
        for (const Record& version :
             versions.select(Filter::equals(QStringLiteral("ProductIndex"), productIndex)))
            versions.remove(version.rowId());
    for (const Record& product : products.select(productNumIs("ProductNum", productNum)))
        products.remove(product.rowId());
    transaction.commit();
}

namespace {

// The version row of writeCurrentVersion; throws DbError when the engine refuses it.
int storeCurrentVersion(Database& db, const Record& product) {
    const TableStore versions = TableStore(db, "Versions");
    const QVariant productIndex = product.value(QStringLiteral("ProductIndex"));
    const QVariant version = product.value(QStringLiteral("Version"));
    const auto found = versions.select(Filter::equals(QStringLiteral("ProductIndex"), productIndex) &&
                                           Filter::equals(QStringLiteral("Version"), version),
                                       {}, 1);
    Record row = found.empty() ? versions.newRecord() : found.front();
    row.setValue(QStringLiteral("ProductIndex"), productIndex);
    row.setValue(QStringLiteral("Version"), version);
    row.setValue(QStringLiteral("Price"), product.value(QStringLiteral("Price")));
    row.setValue(QStringLiteral("UpgradePrice"), product.value(QStringLiteral("UpgradePrice")));
    if (!product.isNull(QStringLiteral("ReleaseDate")))
        row.setValue(QStringLiteral("ReleaseDate"), product.value(QStringLiteral("ReleaseDate")));
    if (found.empty())
        versions.insert(row);
    else
        versions.update(row);
    return row.integer(QStringLiteral("VersionNum"));
}

} // namespace

std::optional<int> writeCurrentVersion(Database& db, const Record& product) {
    try {
        return storeCurrentVersion(db, product);
    } catch (const DbError&) {
        return std::nullopt;
    }
}

void save(Database& db, Record& product, bool isNew) {
    const TableStore products = TableStore(db, "Products");
    Transaction transaction(db);
    if (isNew)
        products.insert(product);
    product.setValue(QStringLiteral("VersionNum"), storeCurrentVersion(db, product));
    products.update(product);
    transaction.commit();
}

std::optional<Refusal> saveVersion(Database& db, Record& version, bool isNew) {
    return saveUnique(db, version, isNew, [&db, &version] {
        const auto product = TableStore(db, "Products")
                                 .select(Filter::equals(QStringLiteral("ProductIndex"),
                                                        version.value(QStringLiteral("ProductIndex"))),
                                         {}, 1);
        return Refusal{
            QStringLiteral("Version"),
            QString(StringRes::VersionAlreadyPresent)
                .arg(version.text(QStringLiteral("Version")),
                     product.empty() ? QString() : product.front().text(QStringLiteral("ProductName")))};
    });
}

int renameInRegistrations(Database& db, const QString& oldName, const QString& newName) {
    const TableStore registrations = TableStore(db, "Registrations");
    Transaction transaction(db);
    int changed = 0;
    for (Record registration :
         registrations.select(Filter::equalsNoCase(QStringLiteral("ProductName"), oldName))) {
        registration.setValue(QStringLiteral("ProductName"), newName);
        registrations.update(registration);
        ++changed;
    }
    transaction.commit();
    return changed;
}

QString priceMask(const QString& decimalPiece) {
    return QStringLiteral("[#][#][#][#][") + decimalPiece + QStringLiteral("[#][#]]");
}

} // namespace tv::ProductRules
