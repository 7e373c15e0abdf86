/*
 * Inserts rows into the Products, Versions, Users, Registrations and Upgrades tables through
 * addRecord. Each function returns the number the database assigned to the new row, read from that
 * table's key column in the returned record.
 */
#include "CustomerFixture.h"

#include "TestDatabase.h"

namespace tv::test {

int addProduct(const Database& db, const QString& productNum, const QString& name) {
    return addRecord(db, QStringLiteral("Products"), {{"ProductNum", productNum}, {"ProductName", name}})
        .integer(QStringLiteral("ProductIndex"));
}

int addVersion(const Database& db, int productIndex, const QString& version) {
    return addRecord(db, QStringLiteral("Versions"), {{"ProductIndex", productIndex}, {"Version", version}})
        .integer(QStringLiteral("VersionNum"));
}

// The defaults in TestCustomer store ValidEmail as true and both NoSolicit and Fraud as false,
// unless a test sets them.
int addCustomer(const Database& db, const TestCustomer& customer) {
    return addRecord(db, QStringLiteral("Users"),
                     {{"LastName", customer.lastName},
                      {"FirstName", customer.firstName},
                      {"EMail", customer.email},
                      {"ValidEmail", customer.validEmail},
                      {"NoSolicit", customer.noSolicit},
                      {"Fraud", customer.fraud}})
        .integer(QStringLiteral("UserNum"));
}

int addRegistration(const Database& db, int userNum, const QString& productNum, int currVersionNum,
                    int boughtVersionNum) {
    // A registration names its product by the ProductID text, which is the product number, and not
    // by ProductIndex.
    return addRecord(db, QStringLiteral("Registrations"),
                     {{"UserNum", userNum},
                      {"ProductID", productNum},
                      {"CurrVersionNum", currVersionNum},
                      {"VersionBoughtNum", boughtVersionNum}})
        .integer(QStringLiteral("RegNum"));
}

int addUpgrade(const Database& db, int regNum, int userNum, int currVersionNum, int boughtVersionNum) {
    // An upgrade stores both the registration number and the user number. Nothing here checks that
    // they belong together.
    return addRecord(db, QStringLiteral("Upgrades"),
                     {{"RegNum", regNum},
                      {"UserNum", userNum},
                      {"CurrVersionNum", currVersionNum},
                      {"VersionBoughtNum", boughtVersionNum}})
        .integer(QStringLiteral("UpgradeNum"));
}

} // namespace tv::test
