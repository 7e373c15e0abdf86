#include "data/TableSetup.h"

#include "data/Schema.h"
#include "data/SqlNames.h"
#include "data/TableUpgrade.h"

#include <QDir>

namespace tv {

namespace {

// An index added to a definition appears in files made before it.
void addMissingIndexes(Database& db, const TableDef& def) {
    Statement exists = db.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1"));
    for (const IndexDef& index : def.indexes) {
        exists.reset();
        if (exists.bindAll({def.name + QLatin1Char('.') + index.name}).step())
            continue;
        TableDef only = def;
        only.indexes = {index};
        for (const QString& statement : sql::createIndexes(only, def.fields, def.name))
            db.exec(statement);
    }
}

} // namespace

void prepareTables(Database& db) {
    upgradeOldTables(db);
    for (const QString& name : schema::openOrder()) {
        if (!db.tableExists(name))
            db.createTable(schema::table(name));
        else
            addMissingIndexes(db, schema::table(name));
    }
}

QString databaseFile(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("Tallyvane.db"));
}

} // namespace tv
