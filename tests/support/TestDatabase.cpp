/*
 * Builds a database with every table prepared in a temporary folder; each add or count makes a
 * TableStore for the table's schema entry on the spot.
 */
#include "TestDatabase.h"

#include "core/data/Schema.h"
#include "core/data/TableSetup.h"

namespace tv::test {

// Relies on m_dir being declared before m_folder and m_db, so the folder path exists when the
// database file is named from it.
TestDatabase::TestDatabase() : m_folder(m_dir.path()), m_db(databaseFile(m_folder)) {
    prepareTables(m_db);
}

TableStore TestDatabase::store(const QString& table) const {
    return TableStore(m_db, schema::table(table));
}

Record addRecord(const Database& db, const QString& table, const QVariantMap& values) {
    const TableStore store(db, schema::table(table));
    Record record = store.newRecord();
    for (auto it = values.begin(); it != values.end(); ++it)
        record.setValue(it.key(), it.value());
    store.insert(record);
    return record;
}

Record TestDatabase::add(const QString& table, const QVariantMap& values) const {
    return addRecord(m_db, table, values);
}

qint64 TestDatabase::count(const QString& table, const Filter& filter) const {
    return store(table).count(filter);
}

} // namespace tv::test
