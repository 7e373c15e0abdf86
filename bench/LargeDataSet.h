/*
 * Fills a fresh database in three passes: users, then registrations that point at random users,
 * then upgrades that point at random users and registrations. All inserts share one transaction,
 * and a checkpoint follows it. The fixed seed makes every random draw, and so the data, identical
 * on each run.
 */
#pragma once

// The large data set the benchmarks share: a million registrations with their customers and
// upgrades, the same on every run.
#include "core/data/Database.h"
#include "core/data/TableSetup.h"

#include <QDate>
#include <QRandomGenerator>

namespace tv::bench {

constexpr int kRegistrations = 1'000'000;
constexpr int kUpgrades = 300'000;
constexpr int kUsers = 200'000;

inline void generateLargeDataSet(const QString& dataDir) {
    Database db(databaseFile(dataDir));
    prepareTables(db);
    // The fixed seed 42 means the same sequence of draws on every run, so timings compare the same
    // rows.
    QRandomGenerator random(42);
    const QStringList names = {"Smith", "Jones",  "Miller", "Brown", "Garcia",
                               "Davis", "Wilson", "Moore",  "Clark", "Young"};
    Transaction tx(db);
    auto users =
        db.prepare("INSERT INTO Users (LastName, FirstName, Country, EMail) VALUES (?1, ?2, 'U.S.A.', ?3)");
    for (int i = 0; i < kUsers; ++i) {
        // Last names repeat: i = 12 gives names[2] plus 12, "Miller12", and i = 5012 gives
        // "Miller12" again.
        users.bindAll({names[i % names.size()] + QString::number(i % 5000), QStringLiteral("F%1").arg(i),
                       QStringLiteral("u%1@example.org").arg(i)});
        users.run();
        users.reset();
    }
    auto regs = db.prepare("INSERT INTO Registrations (UserNum, ProductID, Quantity, Price, DateBought, "
                           "ProductIDNum, Fraud, NumUpgrades, UserName, ProductName, Currency, NetIncome) "
                           "VALUES (?1, ?2, 1, ?3, ?4, ?5, 0, 0, ?6, ?7, 1, ?8)");
    const QDate start(2015, 1, 1);
    for (int i = 0; i < kRegistrations; ++i) {
        // bounded(n) yields 0 to n-1, so user numbers fall in 1 to kUsers.
        const int user = 1 + int(random.bounded(kUsers));
        const int product = int(random.bounded(20));
        // ProductIDNum is i + 1, unique from 1 to kRegistrations. UserName is taken from
        // names[user % 10], not the user's stored last name. Dates span 4000 days from 2015-01-01.
        regs.bindAll({user, QStringLiteral("P%1").arg(product), 19.99,
                      start.addDays(random.bounded(4000)).toString(Qt::ISODate), i + 1,
                      names[user % names.size()], QStringLiteral("Product %1").arg(product), 17.5});
        regs.run();
        regs.reset();
    }
    auto ups =
        db.prepare("INSERT INTO Upgrades (UserNum, ProductID, Quantity, Price, DateBought, RegNum, Currency) "
                   "VALUES (?1, ?2, 1, 9.99, ?3, ?4, 1)");
    for (int i = 0; i < kUpgrades; ++i) {
        ups.bindAll({1 + int(random.bounded(kUsers)), QStringLiteral("P%1").arg(random.bounded(20)),
                     start.addDays(random.bounded(4000)).toString(Qt::ISODate),
                     1 + int(random.bounded(kRegistrations))});
        ups.run();
        ups.reset();
    }
    tx.commit();
    // A TRUNCATE checkpoint writes the WAL back into the main file and empties the WAL, so the
    // file alone holds the data.
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace tv::bench
