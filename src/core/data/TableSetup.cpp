/*
 * Upgrades old tables first, then, in schema open order, creates missing tables and refreshes the
 * indexes of tables at the current version. Tables at any other version are left alone.
 */
#include "core/data/TableSetup.h"

#include "core/data/Schema.h"
#include "core/data/TableUpgrade.h"

#include <QDir>

namespace tv {

void prepareTables(Database& db) {
    upgradeOldTables(db);
    for (const QString& name : schema::openOrder()) {
        const TableDef& def = schema::table(name);
        if (!db.tableExists(name))
            db.createTable(def);
        else if (db.tableVersion(name) == def.version)
            db.updateIndexes(def);
    }
}

QString databaseFile(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("Tallyvane.db"));
}

} // namespace tv
