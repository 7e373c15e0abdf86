/*
 * Keeps the ProductIDs table as a pool of codes per product: a code with a null UserNum is free,
 * and a revoked code keeps its holder. Saving or deleting a registration or upgrade ends in
 * afterSave() or afterDelete(). These assign the new code and free an old one only when no
 * Registrations or Upgrades row still carries it, each inside one transaction. Deleting a code
 * itself goes dependents(), then deleteQuestion() for the user, then deleteWithDependents(), which
 * works out the dependents again inside its own transaction. save() resets the holder, then leaves
 * the duplicate-text check to saveUnique().
 */
#include "core/catalog/CodePool.h"

#include "core/base/StringRes.h"
#include "core/catalog/ProductKeys.h"
#include "core/data/CodeTexts.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/data/UniqueSave.h"

namespace tv::CodePool {

namespace {

// Numbers start at 1: null and 0 both mean "no code".
bool isCodeNumber(const QVariant& number) {
    // Example: 7 is a code number; null, 0 and -3 are not, and a non-numeric text converts to 0
    // and fails too.
    return !number.isNull() && number.toInt() > 0;
}

Filter holding(const QVariant& codeNumber) {
    // This filter is applied to the Registrations and Upgrades tables as well, so those tables
    // carry the code number in a column of the same name.
    return Filter::equals(fields::ProductIDs::ProductIDNum, codeNumber.toInt());
}

Filter revoked() {
    return Filter::equals(fields::ProductIDs::Revoked, true);
}

Filter notRevoked() {
    // A Revoked column that was never set is null, so "not revoked" has to match null as well as
    // false.
    return Filter::equals(fields::ProductIDs::Revoked, {}) ||
           Filter::equals(fields::ProductIDs::Revoked, false);
}

// Sets the holder and fraud mark of a code; false when no code has the number.
bool setHolder(Database& db, const QVariant& codeNumber, const QVariant& userNum, bool fraud) {
    if (!isCodeNumber(codeNumber))
        return false;
    const TableStore codes = TableStore(db, tables::ProductIDs);
    // With a limit of 1, only the first code row with the number is changed.
    std::vector<Record> found = codes.select(holding(codeNumber), {}, 1);
    if (found.empty())
        return false;
    Record& code = found.front();
    code.setValue(fields::ProductIDs::UserNum, userNum);
    code.setValue(fields::ProductIDs::Fraud, fraud);
    codes.update(code);
    return true;
}

} // namespace

std::vector<FreeCode> freeCodes(const Database& db, const QString& productNum, int limit) {
    std::vector<FreeCode> result;
    // Free means no holder, the same product regardless of letter case, and not revoked; rows come
    // in RegistrationID order.
    for (const Record& code :
         TableStore(db, tables::ProductIDs)
             .select(Filter::equals(fields::ProductIDs::UserNum, {}) &&
                         Filter::equalsNoCase(fields::ProductIDs::ProductNum, productNum) && notRevoked(),
                     QStringLiteral("RegistrationID"), limit))
        result.push_back(
            {code.integer(fields::ProductIDs::ProductIDNum), code.text(fields::ProductIDs::RegistrationID)});
    return result;
}

PickList checkPickList(const Database& db, const QString& productNum, bool recordHasCode) {
    if (productNum.trimmed().isEmpty())
        return PickList::NeedsProduct;
    // The signed-key check comes before the free-code check, so such a product never gets
    // OfferToAdd, even with an empty pool.
    if (ProductKeys::takesSignedKeys(db, productNum))
        return PickList::MadeOnSave;
    // A record that already shows a code opens its list even when the pool has no free code.
    if (!recordHasCode && freeCodes(db, productNum).empty())
        return PickList::OfferToAdd;
    return PickList::Open;
}

QString pickListMessage(PickList check) {
    switch (check) {
    case PickList::NeedsProduct:
        return StringRes::SelectProductFirst;
    case PickList::OfferToAdd:
        return StringRes::NoFreeCodesAddNow;
    case PickList::MadeOnSave:
        return StringRes::KeyMadeOnSave;
    case PickList::Open:
        break;
    }
    return {};
}

bool assignCode(Database& db, const QVariant& codeNumber, const QVariant& userNum, bool fraud) {
    return setHolder(db, codeNumber, userNum, fraud);
}

bool releaseCode(Database& db, const QVariant& codeNumber) {
    // A revoked code is never freed and keeps its holder. A number with no code row falls through
    // to setHolder(), which returns false.
    if (isCodeNumber(codeNumber) &&
        TableStore(db, tables::ProductIDs).count(holding(codeNumber) && revoked()) > 0)
        return false;
    return setHolder(db, codeNumber, QVariant(), false);
}

QStringList revokedCodes(const Database& db, const QString& productNum) {
    Filter filter = revoked();
    if (!productNum.isEmpty())
        filter = filter && Filter::equalsNoCase(fields::ProductIDs::ProductNum, productNum);
    QStringList texts;
    for (const Record& code :
         TableStore(db, tables::ProductIDs).select(filter, QStringLiteral("ProductIDsTableIndex1")))
        texts << code.text(fields::ProductIDs::RegistrationID);
    return texts;
}

std::vector<LowStock> lowStock(const Database& db, const QStringList& productNums) {
    const TableStore pool(db, tables::ProductIDs);
    std::vector<LowStock> low;
    for (const Record& product :
         TableStore(db, tables::Products).select({}, QStringLiteral("ProductTableIndex1"))) {
        const QString productNum = product.text(fields::Products::ProductNum);
        // Product numbers are compared regardless of letter case; signed-key products keep no pool
        // and are skipped.
        if ((!productNums.isEmpty() && !productNums.contains(productNum, Qt::CaseInsensitive)) ||
            ProductKeys::takesSignedKeys(product))
            continue;
        const QString threshold = fields::Products::LowCodeThreshold;
        // A null threshold takes codes::defaultLowCodeThreshold. A threshold of 0 or less turns
        // the warning off for that product.
        const int least = product.isNull(threshold) ? codes::defaultLowCodeThreshold : product.integer(threshold);
        const Filter ofProduct = Filter::equalsNoCase(fields::Products::ProductNum, productNum);
        if (least <= 0)
            continue;
        // Example: with a threshold of 5, a product with 2 free codes is listed with 2. A product
        // whose 10 codes are all used is listed with 0. A product with no codes at all is skipped.
        const qint64 freeCount =
            pool.count(ofProduct && Filter::equals(fields::ProductIDs::UserNum, {}) && notRevoked());
        // A product that never had codes sells without them.
        if (freeCount < least && (freeCount > 0 || pool.count(ofProduct) > 0))
            low.push_back({productNum, product.text(fields::Products::ProductName), freeCount});
    }
    return low;
}

bool isHeld(const Database& db, const QVariant& codeNumber) {
    // Only Registrations and Upgrades rows count here; the UserNum of the code row itself does
    // not.
    return isCodeNumber(codeNumber) &&
           (TableStore(db, tables::Registrations).count(holding(codeNumber)) > 0 ||
            TableStore(db, tables::Upgrades).count(holding(codeNumber)) > 0);
}

void afterSave(Database& db, const QVariant& codeNumber, const QVariant& userNum, bool fraud,
               const QVariant& codeBeforeEdit) {
    // The assignment and the release of the old code are committed together.
    Transaction transaction(db);
    assignCode(db, codeNumber, userNum, fraud);
    // Example: a registration edited from code 12 to 15 frees 12, unless an upgrade still carries
    // 12. The edited record is already stored with 15, so it no longer holds 12 itself.
    if (isCodeNumber(codeBeforeEdit) && codeBeforeEdit.toInt() != codeNumber.toInt() &&
        !isHeld(db, codeBeforeEdit))
        releaseCode(db, codeBeforeEdit);
    transaction.commit();
}

void afterDelete(Database& db, const QVariantList& codeNumbers) {
    Transaction transaction(db);
    // Each number is checked after the deletions, so a code that a kept upgrade still carries
    // stays assigned. A null or 0 number is left alone, because setHolder() refuses it.
    for (const QVariant& number : codeNumbers)
        if (!isHeld(db, number))
            releaseCode(db, number);
    transaction.commit();
}

Dependents dependents(const Database& db, int codeNumber) {
    Dependents result;
    const TableStore upgrades = TableStore(db, tables::Upgrades);
    const std::vector<Record> code = TableStore(db, tables::ProductIDs).select(holding(codeNumber), {}, 1);
    // A number with no code row counts as not free, so it takes the registration or upgrade path
    // below.
    result.free = !code.empty() && code.front().isNull(fields::Registrations::UserNum);
    if (result.free) {
        // For a free code these are counts of records that will only lose the number, not be
        // deleted.
        result.registrations = TableStore(db, tables::Registrations).count(holding(codeNumber));
        result.upgrades = upgrades.count(holding(codeNumber));
        return result;
    }
    const std::vector<Record> registrations =
        TableStore(db, tables::Registrations).select(holding(codeNumber), {}, 1);
    if (!registrations.empty()) {
        result.regNum = registrations.front().value(fields::Registrations::RegNum);
        result.registrations = 1;
        result.upgrades = upgrades.count(Filter::equals(fields::Registrations::RegNum, result.regNum));
    } else {
        // No registration holds the code, so only the upgrades carrying it directly are counted.
        result.upgrades = upgrades.count(holding(codeNumber));
    }
    return result;
}

QString deleteQuestion(int codeNumber, const Dependents& dependents) {
    // Example: an assigned code 12 with one registration and 3 upgrades gives the question, then
    // the delete-registrations line with 1, then the delete-upgrades line with 3.
    QString question =
        QString(StringRes::DeleteNamedQuestion).arg(QString(StringRes::ProdIdName).arg(codeNumber));
    if (dependents.registrations > 0)
        question +=
            QString(dependents.free ? StringRes::WillUnlinkRegistrations : StringRes::WillDeleteRegistrations)
                .arg(dependents.registrations);
    if (dependents.upgrades > 0)
        question += QString(dependents.free ? StringRes::WillUnlinkUpgrades : StringRes::WillDeleteUpgrades)
                        .arg(dependents.upgrades);
    return question;
}

void deleteWithDependents(Database& db, int codeNumber) {
    const TableStore registrations = TableStore(db, tables::Registrations);
    const TableStore upgrades = TableStore(db, tables::Upgrades);
    const TableStore codes = TableStore(db, tables::ProductIDs);
    Transaction transaction(db);
    // Dependents are worked out again inside the transaction, so what goes matches the tables at
    // this moment, not the counts the user was shown.
    const Dependents found = dependents(db, codeNumber);
    if (found.free) {
        // A free code: every registration and upgrade carrying the number keeps its row, with
        // ProductIDNum set to null.
        for (const TableStore* carriers : {&registrations, &upgrades}) {
            for (Record carrier : carriers->select(holding(codeNumber))) {
                carrier.setValue(fields::Registrations::ProductIDNum, QVariant());
                carriers->update(carrier);
            }
        }
    } else if (!found.regNum.isNull()) {
        // Upgrades go before their registration; both are matched by RegNum, so every row with
        // that registration number is removed.
        for (const Record& upgrade :
             upgrades.select(Filter::equals(fields::Registrations::RegNum, found.regNum)))
            upgrades.remove(upgrade.rowId());
        for (const Record& registration :
             registrations.select(Filter::equals(fields::Registrations::RegNum, found.regNum)))
            registrations.remove(registration.rowId());
    } else {
        // Each upgrade holding the code is removed, and every registration with its RegNum first
        // loses one from NumUpgrades; for example, 2 becomes 1.
        for (const Record& upgrade :
             upgrades.select(Filter::equals(fields::Registrations::ProductIDNum, codeNumber))) {
            for (Record registration : registrations.select(Filter::equals(
                     fields::Registrations::RegNum, upgrade.value(fields::Registrations::RegNum)))) {
                const QString numUpgrades = fields::Registrations::NumUpgrades;
                registration.setValue(numUpgrades, registration.integer(numUpgrades) - 1);
                registrations.update(registration);
            }
            upgrades.remove(upgrade.rowId());
        }
    }
    // Whichever branch ran, every code row with the number is removed last, inside the same
    // transaction.
    for (const Record& code : codes.select(Filter::equals(fields::Registrations::ProductIDNum, codeNumber)))
        codes.remove(code.rowId());
    transaction.commit();
}

std::optional<QString> productNamed(const Database& db, const QString& text) {
    const QString productNum = fields::Products::ProductNum;
    // A blank text returns nullopt without a query. Otherwise the trimmed text is matched
    // regardless of letter case, and the stored spelling comes back; for example, "abc" gives
    // "ABC".
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::vector<Record> found =
        TableStore(db, tables::Products).select(Filter::equalsNoCase(productNum, text.trimmed()), {}, 1);
    if (found.empty())
        return std::nullopt;
    return found.front().text(productNum);
}

std::optional<Refusal> refusal(const Database& db, const Record& code) {
    const QString productNum = fields::ProductIDs::ProductNum;
    const QString codeText = fields::ProductIDs::RegistrationID;
    // The product is checked before the code text, so when both are blank the refusal names the
    // product field.
    for (const QString& field : {productNum, codeText})
        if (code.text(field).trimmed().isEmpty())
            return Refusal{field, StringRes::FieldRequired};
    // A code under a product that does not exist would never show in any list.
    if (!productNamed(db, code.text(productNum)))
        return Refusal{productNum, QString(StringRes::NotAProduct).arg(code.text(productNum))};
    return std::nullopt;
}

Filter viewFilter(View view) {
    switch (view) {
    case View::Free:
        return Filter::equals(fields::ProductIDs::UserNum, {});
    case View::Used:
        return Filter::notEquals(fields::ProductIDs::UserNum, {});
    case View::All:
        break;
    }
    return {};
}

QString caption(qint64 shown, View view) {
    // View::All adds an empty note, so the caption's second placeholder is filled with nothing.
    const QString note = view == View::Free   ? QString(StringRes::ShowingFreeOnly)
                         : view == View::Used ? QString(StringRes::ShowingUsedOnly)
                                              : QString();
    return QString(StringRes::CodePoolCaption).arg(shown).arg(note);
}

std::optional<Refusal> save(Database& db, Record& code, bool isNew) {
    if (std::optional<Refusal> refused = refusal(db, code))
        return refused;
    // A holder of 0 or less, or a text that converts to 0, counts as no holder.
    if (code.value(fields::ProductIDs::UserNum).toInt() <= 0) {
        code.setValue(fields::ProductIDs::UserNum, QVariant());
        code.setValue(fields::ProductIDs::Fraud, false);
    }
    // The callback gives the refusal for a duplicate and names the RegistrationID field.
    return saveUnique(db, code, isNew, [] {
        return Refusal{fields::ProductIDs::RegistrationID, StringRes::DuplicateCode};
    });
}

} // namespace tv::CodePool
