/*
 * Rules about customers: what ValidEmail holds on save and while editing, the delete question, and
 * two writes that reach from a customer's UserNum into its registrations. Each write runs in its
 * own Transaction.
 */
#include "core/customers/UserRules.h"

#include "core/base/StringRes.h"
#include "core/catalog/CodePool.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv::UserRules {

namespace {

Filter ofUser(int userNum) {
    return Filter::equals(fields::Registrations::UserNum, userNum);
}

} // namespace

bool validEmailOnSave(bool isNew, const QString& email, bool shown) {
    // A new customer with an address of only blanks is saved with false; an existing one keeps the
    // box's state whatever the address.
    return isNew ? !email.trimmed().isEmpty() : shown;
}

bool validEmailWhileEditing(const QString& email, bool ticked) {
    // An unticked box stays unticked even when there is an address.
    return ticked && !email.trimmed().isEmpty();
}

qint64 registrationCount(const Database& db, int userNum) {
    return TableStore(db, tables::Registrations).count(ofUser(userNum));
}

QString deleteQuestion(const QString& firstName, const QString& lastName, qint64 registrations) {
    // The name is first and last joined by one blank, e.g. "John Smith".
    QString question = QString(StringRes::DeleteNamedQuestion).arg(firstName + QLatin1Char(' ') + lastName);
    if (registrations > 0)
        question += QString(StringRes::WillDeleteRegistrations).arg(registrations);
    return question;
}

void deleteWithRegistrations(Database& db, int userNum) {
    const TableStore users = TableStore(db, tables::Users);
    const TableStore registrations = TableStore(db, tables::Registrations);
    const TableStore upgrades = TableStore(db, tables::Upgrades);
    const QString codeNum = fields::Upgrades::ProductIDNum;
    Transaction transaction(db);
    QVariantList codes; // of the registrations and of their upgrades alike
    // Each registration's upgrades are found through its RegNum and removed before it. The codes
    // are freed once, after all the rows are gone, and the customer row is removed last.
    for (const Record& registration : registrations.select(ofUser(userNum))) {
        for (const Record& upgrade : upgrades.select(
                 Filter::equals(fields::Upgrades::RegNum, registration.value(fields::Upgrades::RegNum)))) {
            codes << upgrade.value(codeNum);
            upgrades.remove(upgrade.rowId());
        }
        codes << registration.value(codeNum);
        registrations.remove(registration.rowId());
    }
    CodePool::afterDelete(db, codes);
    for (const Record& user : users.select(ofUser(userNum)))
        users.remove(user.rowId());
    transaction.commit();
}

int copyLastName(Database& db, int userNum, const QString& lastName) {
    const TableStore registrations = TableStore(db, tables::Registrations);
    Transaction transaction(db);
    // Every registration of the customer is rewritten and counted, even one whose UserName already
    // held the name.
    int changed = 0;
    for (Record registration : registrations.select(ofUser(userNum))) {
        registration.setValue(fields::Registrations::UserName, lastName);
        registrations.update(registration);
        ++changed;
    }
    transaction.commit();
    return changed;
}

} // namespace tv::UserRules
