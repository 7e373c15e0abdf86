#include "data/TableSetup.h"

#include "data/Schema.h"
#include "data/TableUpgrade.h"

#include <QDir>

namespace tv {

void prepareTables(Database& db) {
    upgradeOldTables(db);
    for (const QString& name : schema::openOrder()) {
        if (!db.tableExists(name))
            db.createTable(schema::table(name));
    }
}

QString databaseFile(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("Tallyvane.db"));
}

} // namespace tv
