#pragma once

#include "core/data/Database.h"

#include <QVariantMap>

namespace tv {

// One structure change of a table written by an earlier release: from a schema version to
// the next, rebuilding the table on the target version's field list in place. Records, row ids,
// the auto-increment counter and indexes are kept; new fields get the given defaults, else null.
struct UpgradeStep {
    QString table;
    int fromVersion;
    int toVersion;
    QVariantMap defaults; // field -> value every existing record receives
    // What the existing records receive beyond one value for all, in the step's transaction.
    void (*fill)(Database& db) = nullptr;
};

// The steps, in the order they run.
const std::vector<UpgradeStep>& upgradeSteps();

void applyUpgrade(Database& db, const UpgradeStep& step);

// Runs every step whose table exists at exactly the step's from-version.
void upgradeOldTables(Database& db);

} // namespace tv
