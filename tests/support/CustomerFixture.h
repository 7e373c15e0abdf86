#pragma once

#include <QString>

namespace tv {
class Database;
}

namespace tv::test {

// Customers who bought products, for the list mailing and its Send To window.
struct TestCustomer {
    QString lastName;
    QString firstName;
    QString email;
    bool validEmail = true;
    bool noSolicit = false;
    bool fraud = false;
};

// Each returns the new record's number (ProductIndex, VersionNum, UserNum, RegNum, UpgradeNum).
int addProduct(const Database& db, const QString& productNum, const QString& name);
int addVersion(const Database& db, int productIndex, const QString& version);
int addCustomer(const Database& db, const TestCustomer& customer);
int addRegistration(const Database& db, int userNum, const QString& productNum, int currVersionNum = 0,
                    int boughtVersionNum = 0);
int addUpgrade(const Database& db, int regNum, int userNum, int currVersionNum, int boughtVersionNum = 0);

} // namespace tv::test
