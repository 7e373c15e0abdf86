#include "support/TestDatabase.h"

#include "data/Schema.h"
#include "data/TableSetup.h"

namespace tv::test {

TestDatabase::TestDatabase() : m_folder(m_dir.path()), m_db(databaseFile(m_folder)) {
    prepareTables(m_db);
}

TableStore TestDatabase::store(const QString& table) const {
    return TableStore(m_db, schema::table(table));
}

Record TestDatabase::add(const QString& table, const QVariantMap& values) const {
    const TableStore s = store(table);
    Record record = s.newRecord();
    for (auto it = values.begin(); it != values.end(); ++it)
        record.setValue(it.key(), it.value());
    s.insert(record);
    return record;
}

qint64 TestDatabase::count(const QString& table, const Filter& filter) const {
    return store(table).count(filter);
}

} // namespace tv::test
