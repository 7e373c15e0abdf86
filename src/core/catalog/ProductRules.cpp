/*
 * Product upkeep in the database. It counts and deletes a product's dependents, saves a product
 * with its current Versions row, saves version rows with a duplicate check, and renames the
 * product name held in registrations. Product numbers are matched without regard to case. save
 * runs in one transaction: key pair, insert when the product is new, version row, then an update
 * that records the VersionNum. writeCurrentVersion is the same version step on its own, and it
 * turns an engine refusal into nothing.
 */
#include "core/catalog/ProductRules.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/catalog/ProductKeys.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/data/UniqueSave.h"

namespace tv::ProductRules {

namespace {

// Product numbers are compared without regard to case, as the product key is.
Filter productNumIs(const QString& field, const QString& productNum) {
    return Filter::equalsNoCase(field, productNum);
}

} // namespace

// Three counts, one query each; versions are not counted.
Dependents dependents(const Database& db, const QString& productNum) {
    return {
        TableStore(db, tables::Registrations)
            .count(productNumIs(fields::Registrations::ProductID, productNum)),
        TableStore(db, tables::ProductIDs).count(productNumIs(fields::ProductIDs::ProductNum, productNum)),
        TableStore(db, tables::RegistrationReplys)
            .count(productNumIs(fields::RegistrationReplys::ProductNum, productNum))};
}

QString deleteQuestion(const QString& productName, const Dependents& dependents) {
    QString question = QString(StringRes::DeleteNamedQuestion).arg(productName);
    // Each line is appended only for a count above zero, so a product with no dependents gets just
    // the name line.
    if (dependents.registrations > 0)
        question += QString(StringRes::WillDeleteRegistrations).arg(dependents.registrations);
    if (dependents.codes > 0)
        question += QString(StringRes::WillDeleteCodes).arg(dependents.codes);
    if (dependents.replies > 0)
        question += QString(StringRes::WillDeleteReplies).arg(dependents.replies);
    return question;
}

void deleteWithDependents(Database& db, const QString& productNum, const QVariant& productIndex) {
    const TableStore registrations = TableStore(db, tables::Registrations);
    const TableStore upgrades = TableStore(db, tables::Upgrades);
    const TableStore codes = TableStore(db, tables::ProductIDs);
    const TableStore replies = TableStore(db, tables::RegistrationReplys);
    const TableStore versions = TableStore(db, tables::Versions);
    const TableStore products = TableStore(db, tables::Products);
    // Every removal below shares this transaction and is committed only when the loop reaches
    // commit.
    Transaction transaction(db);
    // Upgrades are tied to a registration by RegNum, so they are removed per registration, before
    // the registration itself goes.
    for (const Record& registration :
         registrations.select(productNumIs(fields::Upgrades::ProductID, productNum))) {
        for (const Record& upgrade : upgrades.select(
                 Filter::equals(fields::Upgrades::RegNum, registration.value(fields::Upgrades::RegNum))))
            upgrades.remove(upgrade.rowId());
        registrations.remove(registration.rowId());
    }
    for (const Record& code : codes.select(productNumIs(fields::Products::ProductNum, productNum)))
        codes.remove(code.rowId());
    for (const Record& reply : replies.select(productNumIs(fields::Products::ProductNum, productNum)))
        replies.remove(reply.rowId());
    // Versions are matched by ProductIndex rather than product number, and a null index leaves
    // them alone.
    if (!productIndex.isNull())
        for (const Record& version :
             versions.select(Filter::equals(fields::Products::ProductIndex, productIndex)))
            versions.remove(version.rowId());
    for (const Record& product : products.select(productNumIs(fields::Products::ProductNum, productNum)))
        products.remove(product.rowId());
    transaction.commit();
}

namespace {

// The version row of writeCurrentVersion; throws DbError when the engine refuses it.
int storeCurrentVersion(Database& db, const Record& product) {
    const TableStore versions = TableStore(db, tables::Versions);
    const QVariant productIndex = product.value(fields::Versions::ProductIndex);
    const QVariant version = product.value(fields::Versions::Version);
    const auto found = versions.select(Filter::equals(fields::Versions::ProductIndex, productIndex) &&
                                           Filter::equals(fields::Versions::Version, version),
                                       {}, 1);
    // An existing (ProductIndex, Version) row is updated rather than duplicated, so saving the
    // same version again only refreshes its prices.
    Record row = found.empty() ? versions.newRecord() : found.front();
    row.setValue(fields::Versions::ProductIndex, productIndex);
    row.setValue(fields::Versions::Version, version);
    row.setValue(fields::Versions::Price, product.value(fields::Versions::Price));
    row.setValue(fields::Versions::UpgradePrice, product.value(fields::Versions::UpgradePrice));
    // A null ReleaseDate on the product leaves any date already on the row as it was.
    if (!product.isNull(fields::Versions::ReleaseDate))
        row.setValue(fields::Versions::ReleaseDate, product.value(fields::Versions::ReleaseDate));
    if (found.empty())
        versions.insert(row);
    else
        versions.update(row);
    return row.integer(fields::Versions::VersionNum);
}

} // namespace

// Only DbError is caught here; any other exception passes to the caller.
std::optional<int> writeCurrentVersion(Database& db, const Record& product) {
    try {
        return storeCurrentVersion(db, product);
    } catch (const DbError&) {
        return std::nullopt;
    }
}

std::optional<Refusal> save(Database& db, Record& product, bool isNew) {
    const int edition = product.integer(fields::Products::KeyEdition);
    // The range is checked only for products that take signed keys, since the edition goes into a
    // 16-bit field of each key. For example, 0 and 65536 are refused, while 1 and 65535 pass.
    if (ProductKeys::takesSignedKeys(product) && (edition < 1 || edition > 0xFFFF))
        return Refusal{fields::Products::KeyEdition, QString(StringRes::KeyEditionOutOfRange).arg(0xFFFF)};
    const TableStore products = TableStore(db, tables::Products);
    Transaction transaction(db);
    // The key pair is settled before the insert, so a new product is stored with it from its first
    // row.
    ProductKeys::keepKeyPair(db, product, isNew);
    if (isNew)
        products.insert(product);
    // For a new product the version row can only be written after the insert, which gives the
    // product its ProductIndex. The second write then stores the VersionNum that row got.
    product.setValue(fields::Products::VersionNum, storeCurrentVersion(db, product));
    products.update(product);
    transaction.commit();    return std::nullopt;
}

std::optional<Refusal> saveVersion(Database& db, Record& version, bool isNew) {
    // The lambda builds the refusal for a duplicate version. It looks the product up only for its
    // name and leaves the name empty when the ProductIndex matches no product.
    return saveUnique(db, version, isNew, [&db, &version] {
        const auto product = TableStore(db, tables::Products)
                                 .select(Filter::equals(fields::Products::ProductIndex,
                                                        version.value(fields::Products::ProductIndex)),
                                         {}, 1);
        return Refusal{
            fields::Products::Version,
            QString(StringRes::VersionAlreadyPresent)
                .arg(version.text(fields::Products::Version),
                     product.empty() ? QString() : product.front().text(fields::Products::ProductName))};
    });
}

int renameInRegistrations(Database& db, const QString& oldName, const QString& newName) {
    const TableStore registrations = TableStore(db, tables::Registrations);
    Transaction transaction(db);
    int changed = 0;
    // Each record is taken as a copy so it can be changed and written back; the returned count is
    // the number of rows updated.
    for (Record registration :
         registrations.select(Filter::equalsNoCase(fields::Registrations::ProductName, oldName))) {
        registration.setValue(fields::Registrations::ProductName, newName);
        registrations.update(registration);
        ++changed;
    }
    transaction.commit();
    return changed;
}

QString priceMask(const QString& decimalPiece) {
    // With decimalPiece "." the mask is [#][#][#][#][.[#][#]].
    return QStringLiteral("[#][#][#][#][") + decimalPiece + QStringLiteral("[#][#]]");
}

} // namespace tv::ProductRules
