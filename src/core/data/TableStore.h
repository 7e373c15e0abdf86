#pragma once

#include "core/data/Database.h"
#include "core/data/Filter.h"
#include "core/data/Record.h"

#include <memory>
#include <vector>
#include <optional>

namespace tv {

// Row-level access to one table by its definition: what cursors and headless jobs build on.
class TableStore {
  public:
    TableStore(const Database& db, const TableDef& def);
    // The table of that logical name ("Users").
    TableStore(const Database& db, const QString& tableName);

    const TableDef& def() const { return m_def; }
    const Database& database() const { return m_db; }

    Record newRecord() const { return Record(m_def); }

    // Stores a new row; the record gets its row id and, where the table has one, its auto-increment value.
    void insert(Record& record) const;
    void update(const Record& record) const;
    // Writes only these fields of the record: the indexes without them are left alone.
    void update(const Record& record, const QStringList& fieldNames) const;
    void remove(qint64 rowId) const;
    // Puts a large value into a blob field of a stored row, written in place: SQLite would
    // otherwise build the whole row in memory once more (a second copy of a 100 MB mail).
    void writeBlob(qint64 rowId, const QString& fieldName, QByteArrayView bytes) const;
    std::optional<Record> read(qint64 rowId) const;

    // Rows matching a filter, in the order of an index (empty: the default index).
    std::vector<Record> select(const Filter& filter = {}, const QString& indexName = {},
                               int limit = -1) const;
    qint64 count(const Filter& filter = {}) const;

    // "rowid, field1, field2, ...", the column list every row read uses.
    const QString& selectColumns() const { return m_columns; }
    // Reads a row selected with selectColumns() starting at column 0.
    Record recordFrom(const Statement& st) const;

    // The same for a part of the fields (by position in the definition): "rowid, f3, f7".
    QString selectColumns(const std::vector<int>& fieldIndexes) const;
    Record recordFrom(const Statement& st, const std::vector<int>& fieldIndexes) const;

  private:
    const Database& m_db;
    const TableDef& m_def;
    QString m_columns;
    mutable std::unique_ptr<Statement> m_insert;
    mutable std::vector<int> m_insertFields; // the fields m_insert binds, in order
};

} // namespace tv
