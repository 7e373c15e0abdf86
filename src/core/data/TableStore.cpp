/*
 * Reads and writes the rows of one table from its TableDef, building SQL with quoted names and
 * numbered ?N parameters, and converting values through codec. Every full read selects rowid and
 * then each field in definition order (m_columns), and recordFrom reads them back by that layout:
 * column 0 is the row id and field i is column i + 1. insert() keeps one Statement for the last
 * column list it used, so a run of inserts with the same fields prepares once. Blob values are
 * written after their row exists, through SQLite's incremental blob API. Every value is checked
 * with requireFits before a write.
 */
#include "core/data/TableStore.h"

#include "core/data/FieldCodec.h"
#include "core/data/IndexOrder.h"
#include "core/data/Schema.h"
#include "core/data/SqlNames.h"
#include "core/data/SqliteError.h"

#include <QScopeGuard>
#include <numeric>
#include <sqlite3.h>
#include <stdexcept>
#include <unordered_map>

namespace tv {

namespace {

// Builds one UPDATE with a ?N for each listed field in the given order and the rowid last. For
// example, fields {2, 5} give "SET a = ?1, b = ?2 WHERE rowid = ?3". Every value passes
// requireFits before the statement runs.
void updateFields(const Database& db, const TableDef& def, const Record& record, const std::vector<int>& fields) {
    QStringList sets;
    QVariantList params;
    for (const int i : fields) {
        const FieldDef& f = def.fields[size_t(i)];
        codec::requireFits(f, record.at(i));
        params << codec::toSql(f, record.at(i));
        sets << QStringLiteral("%1 = ?%2").arg(sql::quoted(f.name)).arg(params.size());
    }
    params << record.rowId();
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                .arg(sql::quoted(def.name), sets.join(QStringLiteral(", ")))
                .arg(params.size()),
            params);
}

// rowid comes first, so that field i lands in column i + 1, the layout recordFrom expects.
QString columnList(const TableDef& def) {
    QStringList columns{QStringLiteral("rowid")};
    for (const FieldDef& f : def.fields)
        columns << sql::quoted(f.name);
    return columns.join(QStringLiteral(", "));
}

} // namespace

TableStore::TableStore(const Database& db, const QString& tableName)
    : TableStore(db, schema::table(tableName)) {}

TableStore::TableStore(const Database& db, const TableDef& def) : m_db(db), m_def(def) {
    // The schema's tables have their lists made once: a store is made for nearly every read.
    static const std::unordered_map<const TableDef*, QString> schemaColumns = [] {
        std::unordered_map<const TableDef*, QString> lists;
        for (const TableDef& table : schema::allTables())
            lists.emplace(&table, columnList(table));
        return lists;
    }();
    // The map is keyed by the address of each schema table, so only TableDef objects from
    // schema::allTables() find an entry. Any other definition, even with the same contents, has
    // its list built for each store.
    const auto found = schemaColumns.find(&def);
    m_columns = found != schemaColumns.end() ? found->second : columnList(def);
}

Record TableStore::recordFrom(const Statement& st) const {
    Record record(m_def);
    record.setRowId(st.columnInt(0));
    for (int i = 0; i < int(m_def.fields.size()); ++i)
        record.setAt(i, codec::fromColumn(m_def.fields[size_t(i)], st, i + 1));
    return record;
}

QString TableStore::selectColumns(const std::vector<int>& fieldIndexes) const {
    QStringList columns{QStringLiteral("rowid")};
    for (int i : fieldIndexes)
        columns << sql::quoted(m_def.fields[size_t(i)].name);
    return columns.join(QStringLiteral(", "));
}

// Column c + 1 holds field fieldIndexes[c]. Fields not listed keep the value a new Record starts
// them with.
Record TableStore::recordFrom(const Statement& st, const std::vector<int>& fieldIndexes) const {
    Record record(m_def);
    record.setRowId(st.columnInt(0));
    for (size_t c = 0; c < fieldIndexes.size(); ++c)
        record.setAt(fieldIndexes[c],
                     codec::fromColumn(m_def.fields[size_t(fieldIndexes[c])], st, int(c) + 1));
    return record;
}

void TableStore::insert(Record& record) const {
    std::vector<int> fields;
    QVariantList params;
    for (int i = 0; i < int(m_def.fields.size()); ++i) {
        const FieldDef& f = m_def.fields[size_t(i)];
        // A null AutoInc value is left out of the column list, and the field is set from the row
        // id after the insert.
        if (f.type == FieldType::AutoInc && record.at(i).isNull())
            continue;
        codec::requireFits(f, record.at(i));
        fields.push_back(i);
        params << codec::toSql(f, record.at(i));
    }
    // Bulk inserts (a mail run stores thousands of rows) reuse the statement of the same column list.
    if (!m_insert || fields != m_insertFields) {
        QStringList names, marks;
        for (int i : fields) {
            names << sql::quoted(m_def.fields[size_t(i)].name);
            marks << QStringLiteral("?%1").arg(names.size());
        }
        // When every field is left out, DEFAULT VALUES is used, since an empty column list is not
        // valid SQL.
        const QString text =
            names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sql::quoted(m_def.name))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(sql::quoted(m_def.name), names.join(QStringLiteral(", ")),
                                       marks.join(QStringLiteral(", ")));
        m_insert = std::make_unique<Statement>(m_db.prepare(text));
        m_insertFields = std::move(fields);
    }
    // reset() drops the previous row's bindings and kept bytes. params then fills every position
    // of the column list.
    m_insert->reset();
    m_insert->bindAll(params).run();
    // The connection's last insert row id is read right after the run, before any other insert on
    // the connection can change it.
    record.setRowId(m_db.lastInsertRowId());
    if (const FieldDef* autoInc = m_def.autoIncField())
        record.setValue(autoInc->name, int(record.rowId()));
}

void TableStore::writeBlob(qint64 rowId, const QString& fieldName, QByteArrayView bytes) const {
    const FieldDef* field = m_def.field(fieldName);
    // Throws std::logic_error when the field is unknown or is not a Blob field.
    if (!field || field->type != FieldType::Blob)
        throw std::logic_error("not a blob field: " + fieldName.toStdString());
    // A zero-filled blob as the row's last column is never built in memory; it is then filled
    // where it lies.
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = zeroblob(?) WHERE rowid = ?")
                  .arg(sql::quoted(m_def.name), sql::quoted(field->name)),
              {qint64(bytes.size()), rowId});
    // An empty value is complete once the zero-length blob is stored, so no handle is opened.
    if (bytes.isEmpty())
        return;
    sqlite3* db = m_db.handle();
    sqlite3_blob* blob = nullptr;
    // The error is read before the handle closes: closing may clear it.
    auto closing = qScopeGuard([&blob] { sqlite3_blob_close(blob); });
    if (sqlite3_blob_open(db, "main", m_def.name.toUtf8().constData(), field->name.toUtf8().constData(), rowId,
                          1, &blob) != SQLITE_OK)
        throwSqliteError(db);
    // Data is written in 1 MiB pieces because sqlite3_blob_write takes an int count. For example,
    // 2.5 MiB goes as 1, 1 and 0.5 MiB at offsets 0, 1 MiB and 2 MiB.
    constexpr qsizetype Piece = 1024 * 1024;
    for (qsizetype at = 0; at < bytes.size(); at += Piece) {
        const int rc = sqlite3_blob_write(blob, bytes.data() + at, int(std::min(Piece, bytes.size() - at)), int(at));
        if (rc != SQLITE_OK)
            throwSqliteError(db, rc);
    }
    // The guard is dismissed so that the close below can report its own failure instead of being
    // ignored.
    closing.dismiss();
    if (const int rc = sqlite3_blob_close(blob); rc != SQLITE_OK)
        throwSqliteError(db, rc);
}

void TableStore::update(const Record& record) const {
    // Every field, in definition order.
    std::vector<int> fields(m_def.fields.size());
    std::iota(fields.begin(), fields.end(), 0);
    updateFields(m_db, m_def, record, fields);
}

void TableStore::update(const Record& record, const QStringList& fieldNames) const {
    std::vector<int> fields;
    for (const QString& name : fieldNames) {
        // An unknown name throws before anything is written.
        fields.push_back(m_def.fieldIndex(name));
        if (fields.back() < 0)
            throw std::out_of_range("unknown field: " + name.toStdString());
    }
    updateFields(m_db, m_def, record, fields);
}

void TableStore::remove(qint64 rowId) const {
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(sql::quoted(m_def.name)), {rowId});
}

std::optional<Record> TableStore::read(qint64 rowId) const {
    auto st = m_db.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(m_columns, sql::quoted(m_def.name)));
    st.bind(1, rowId);
    // A row id with no row gives nullopt.
    if (!st.step())
        return std::nullopt;
    return recordFrom(st);
}

std::vector<Record> TableStore::select(const Filter& filter, const QString& indexName, int limit) const {
    // An empty index name uses the definition's default index. IndexOrder turns the chosen index
    // into the ORDER BY text.
    const IndexOrder order(m_def, indexName.isEmpty() ? m_def.defaultIndex() : *m_def.index(indexName));
    QVariantList params;
    // filter.sql appends its values to params and returns the WHERE text, so those values bind
    // from position 1.
    const QString where = filter.sql(m_def, params);
    // The default limit of -1 is passed as LIMIT -1, which SQLite treats as no limit.
    auto st = m_db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT %5")
                               .arg(m_columns, sql::quoted(m_def.name), where, order.orderBy())
                               .arg(limit));
    st.bindAll(params);
    std::vector<Record> rows;
    while (st.step())
        rows.push_back(recordFrom(st));
    return rows;
}

qint64 TableStore::count(const Filter& filter) const {
    QVariantList params;
    // Uses the same WHERE text and parameters as select(), so count matches the rows select()
    // would return without a limit.
    const QString where = filter.sql(m_def, params);
    return m_db.count(m_def.name, where, params);
}

} // namespace tv
