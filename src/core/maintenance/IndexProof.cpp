#include "core/maintenance/IndexProof.h"

#include "core/data/SqlNames.h"
#include "core/data/SqliteError.h"
#include "core/maintenance/SqliteFile.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <cstring>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace tv {

namespace {

using StatementPtr = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

StatementPtr prepare(sqlite3* db, const QString& sql, const QStringList& texts = {}) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throwSqliteError(db);
    StatementPtr owned(statement, &sqlite3_finalize);
    for (int i = 0; i < int(texts.size()); ++i) {
        const QByteArray utf8 = texts.at(i).toUtf8();
        sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    return owned;
}

bool step(sqlite3* db, sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throwSqliteError(db, rc);
    return false;
}

QString textAt(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

// The engine's built-in collations; an index with any other is left to the full check.
enum class Collation { Binary, NoCase, RTrim };

struct KeyColumn {
    QString name;
    Collation collation = Collation::Binary;
    bool descending = false;
};

struct IndexShape {
    QString name;
    bool unique = false;
    std::vector<KeyColumn> columns;
    std::vector<int> tablePositions; // where each key column is in the table scan
};

// One value as the engine compares it. Numbers keep their storage class: the engine compares
// an integer and a real by value, and so do compare() and the hash.
struct Value {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    std::string bytes;

    void read(sqlite3_stmt* statement, int column) {
        type = sqlite3_column_type(statement, column);
        switch (type) {
        case SQLITE_INTEGER:
            integer = sqlite3_column_int64(statement, column);
            break;
        case SQLITE_FLOAT:
            real = sqlite3_column_double(statement, column);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
            if (data)
                bytes.assign(data, std::size_t(sqlite3_column_bytes(statement, column)));
            else
                bytes.clear();
            break;
        }
        default:
            break;
        }
    }
};

int sign(qint64 difference) {
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

int compareIntegerReal(qint64 integer, double real) {
    if (real < -9223372036854775808.0)
        return 1;
    if (real >= 9223372036854775808.0)
        return -1;
    const auto whole = qint64(real);
    if (integer != whole)
        return integer < whole ? -1 : 1;
    // Exact: below 2^53 both parts are exact, above it the real has no fraction.
    const double fraction = real - double(whole);
    return fraction > 0 ? -1 : fraction < 0 ? 1 : 0;
}

int compareNumbers(const Value& a, const Value& b) {
    if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER)
        return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
    if (a.type == SQLITE_FLOAT && b.type == SQLITE_FLOAT)
        return a.real < b.real ? -1 : a.real > b.real ? 1 : 0;
    if (a.type == SQLITE_INTEGER)
        return compareIntegerReal(a.integer, b.real);
    return -compareIntegerReal(b.integer, a.real);
}

int compareBytes(const char* a, std::size_t aSize, const char* b, std::size_t bSize) {
    const int c = std::memcmp(a, b, std::min(aSize, bSize));
    return c != 0 ? sign(c) : sign(qint64(aSize) - qint64(bSize));
}

// As the engine's NOCASE: only the ASCII letters fold.
int compareNoCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return sign(qint64(a.size()) - qint64(b.size()));
}

std::size_t withoutTrailingBlanks(const std::string& text) {
    std::size_t size = text.size();
    while (size > 0 && text[size - 1] == ' ')
        --size;
    return size;
}

int rank(int type) {
    switch (type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return 1;
    case SQLITE_TEXT:
        return 2;
    default:
        return 3;
    }
}

int compare(const Value& a, const Value& b, Collation collation) {
    if (rank(a.type) != rank(b.type))
        return rank(a.type) < rank(b.type) ? -1 : 1;
    switch (rank(a.type)) {
    case 0:
        return 0;
    case 1:
        return compareNumbers(a, b);
    case 2:
        if (collation == Collation::NoCase)
            return compareNoCase(a.bytes, b.bytes);
        if (collation == Collation::RTrim)
            return compareBytes(a.bytes.data(), withoutTrailingBlanks(a.bytes), b.bytes.data(),
                                withoutTrailingBlanks(b.bytes));
        return compareBytes(a.bytes.data(), a.bytes.size(), b.bytes.data(), b.bytes.size());
    default:
        return compareBytes(a.bytes.data(), a.bytes.size(), b.bytes.data(), b.bytes.size());
    }
}

// Entries are summed as keyed hashes: equal sums mean equal sets of entries, in any order. The
// key is new on every proof, so no file can be made to match by design.
class EntrySum {
  public:
    explicit EntrySum(std::size_t seed) : m_seed(seed) {}

    void add(const Value* const* values, std::size_t count) {
        m_buffer.clear();
        for (std::size_t i = 0; i < count; ++i)
            append(*values[i]);
        m_sum += qHashBits(m_buffer.data(), m_buffer.size(), m_seed);
        ++m_count;
    }
    bool operator==(const EntrySum& other) const { return m_sum == other.m_sum && m_count == other.m_count; }

  private:
    void append(const Value& value) {
        // A whole real is the integer it equals, as the engine finds it.
        if (value.type == SQLITE_FLOAT && value.real >= -9223372036854775808.0 &&
            value.real < 9223372036854775808.0 && double(qint64(value.real)) == value.real) {
            appendNumber(SQLITE_INTEGER, qint64(value.real));
            return;
        }
        switch (value.type) {
        case SQLITE_INTEGER:
            appendNumber(SQLITE_INTEGER, value.integer);
            break;
        case SQLITE_FLOAT: {
            qint64 bits;
            std::memcpy(&bits, &value.real, sizeof bits);
            appendNumber(SQLITE_FLOAT, bits);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            appendNumber(value.type, qint64(value.bytes.size()));
            m_buffer += value.bytes;
            break;
        default:
            m_buffer += char(SQLITE_NULL);
            break;
        }
    }
    void appendNumber(int type, qint64 number) {
        m_buffer += char(type);
        m_buffer.append(reinterpret_cast<const char*>(&number), sizeof number);
    }

    std::size_t m_seed;
    std::string m_buffer;
    quint64 m_sum = 0;
    qint64 m_count = 0;
};

std::optional<Collation> collationNamed(const QString& name) {
    if (name.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
        return Collation::Binary;
    if (name.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0)
        return Collation::NoCase;
    if (name.compare(QLatin1String("RTRIM"), Qt::CaseInsensitive) == 0)
        return Collation::RTrim;
    return std::nullopt;
}

// The table's indexes, or nothing when one of them is of a kind the proof does not cover
// (over an expression, partial, or with a collation of its own).
std::optional<std::vector<IndexShape>> indexesOf(sqlite3* db, const QString& table) {
    std::vector<IndexShape> indexes;
    StatementPtr list = prepare(db, QStringLiteral("SELECT name, \"unique\", partial FROM pragma_index_list(?1)"),
                                {table});
    while (step(db, list.get())) {
        if (sqlite3_column_int(list.get(), 2) != 0)
            return std::nullopt;
        IndexShape index;
        index.name = textAt(list.get(), 0);
        index.unique = sqlite3_column_int(list.get(), 1) != 0;
        StatementPtr info = prepare(
            db, QStringLiteral("SELECT cid, name, desc, coll FROM pragma_index_xinfo(?1) WHERE key ORDER BY seqno"),
            {index.name});
        while (step(db, info.get())) {
            const std::optional<Collation> collation = collationNamed(textAt(info.get(), 3));
            if (sqlite3_column_int(info.get(), 0) < 0 || !collation)
                return std::nullopt;
            index.columns.push_back({textAt(info.get(), 1), *collation, sqlite3_column_int(info.get(), 2) != 0});
        }
        if (index.columns.empty())
            return std::nullopt;
        indexes.push_back(std::move(index));
    }
    return indexes;
}

bool isPlainRowidTable(sqlite3* db, const QString& table) {
    StatementPtr kind = prepare(
        db, QStringLiteral("SELECT wr FROM pragma_table_list WHERE schema = 'main' AND type = 'table' AND name = ?1"),
        {table});
    if (!step(db, kind.get()) || sqlite3_column_int(kind.get(), 0) != 0)
        return false;
    StatementPtr encoding = prepare(db, QStringLiteral("PRAGMA encoding"));
    return step(db, encoding.get()) && textAt(encoding.get(), 0) == QLatin1String("UTF-8");
}

QString keyList(const IndexShape& index) {
    QStringList names;
    for (const KeyColumn& column : index.columns)
        names << sql::quoted(column.name);
    return names.join(QStringLiteral(", "));
}

// Reads the index alone, in its order: its entries' sum, and whether each entry follows the one
// before it (and, in a unique index, differs from it in a key that is not NULL).
bool readIndex(sqlite3* db, const QString& table, const IndexShape& index, EntrySum& sum) {
    const QString select = QStringLiteral("SELECT %1, rowid FROM %2 INDEXED BY %3")
                               .arg(keyList(index), sql::quoted(table), sql::quoted(index.name));
    // Only a scan that never looks at the table reads what the index holds.
    StatementPtr plan = prepare(db, QStringLiteral("EXPLAIN QUERY PLAN ") + select);
    if (!step(db, plan.get()) || !textAt(plan.get(), 3).contains(QLatin1String("COVERING INDEX")))
        return false;
    StatementPtr scan = prepare(db, select);
    const std::size_t width = index.columns.size() + 1;
    std::vector<Value> previous(width), current(width);
    std::vector<const Value*> pointers(width);
    bool first = true;
    while (step(db, scan.get())) {
        for (std::size_t i = 0; i < width; ++i) {
            current[i].read(scan.get(), int(i));
            pointers[i] = &current[i];
        }
        sum.add(pointers.data(), width);
        if (current.back().type != SQLITE_INTEGER)
            return false;
        if (!first) {
            int order = 0;
            bool keyHasNull = false;
            for (std::size_t i = 0; i < index.columns.size() && order == 0; ++i) {
                order = compare(previous[i], current[i], index.columns[i].collation);
                if (index.columns[i].descending)
                    order = -order;
            }
            for (std::size_t i = 0; i < index.columns.size(); ++i)
                keyHasNull = keyHasNull || current[i].type == SQLITE_NULL;
            if (order == 0 && index.unique && !keyHasNull)
                return false;
            if (order == 0)
                order = previous.back().integer < current.back().integer ? -1 : 1;
            if (order >= 0)
                return false;
        }
        std::swap(previous, current);
        first = false;
    }
    return true;
}

} // namespace

bool indexesProvenSound(const SqliteFile& db, const QString& table, int part, int parts) {
    sqlite3* handle = db.handle();
    if (!isPlainRowidTable(handle, table))
        return false;
    const std::optional<std::vector<IndexShape>> found = indexesOf(handle, table);
    if (!found)
        return false;
    std::vector<IndexShape> indexes;
    for (std::size_t i = 0; i < found->size(); ++i) {
        if (int(i % std::size_t(parts)) == part)
            indexes.push_back(found->at(i));
    }

    // One scan of the table gives every index's columns, and the type of its last column: asking
    // for that decodes every row's record to its end.
    StatementPtr columns = prepare(handle, QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {table});
    QString lastColumn;
    while (step(handle, columns.get())) {
        lastColumn = textAt(columns.get(), 0);
        // A column by one of the row id's names would hide the row id from both scans.
        for (const char* rowid : {"rowid", "_rowid_", "oid"}) {
            if (lastColumn.compare(QLatin1String(rowid), Qt::CaseInsensitive) == 0)
                return false;
        }
    }
    if (lastColumn.isEmpty())
        return false;
    QStringList scanned;
    for (IndexShape& index : indexes) {
        for (const KeyColumn& column : index.columns) {
            if (!scanned.contains(column.name))
                scanned << column.name;
            index.tablePositions.push_back(int(scanned.indexOf(column.name)) + 1);
        }
    }
    QStringList selected{QStringLiteral("typeof(%1)").arg(sql::quoted(lastColumn))};
    for (const QString& name : scanned)
        selected << sql::quoted(name);
    StatementPtr rows = prepare(handle, QStringLiteral("SELECT %1, rowid FROM %2 NOT INDEXED")
                                            .arg(selected.join(QStringLiteral(", ")), sql::quoted(table)));

    const std::size_t seed = std::size_t(QRandomGenerator::system()->generate64());
    std::vector<EntrySum> fromTable(indexes.size(), EntrySum(seed));
    std::vector<Value> row(std::size_t(selected.size()) + 1);
    std::vector<const Value*> entry;
    while (step(handle, rows.get())) {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i].read(rows.get(), int(i));
        for (std::size_t k = 0; k < indexes.size(); ++k) {
            entry.clear();
            for (int position : indexes[k].tablePositions)
                entry.push_back(&row[std::size_t(position)]);
            entry.push_back(&row.back());
            fromTable[k].add(entry.data(), entry.size());
        }
    }
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        EntrySum fromIndex(seed);
        if (!readIndex(handle, table, indexes[k], fromIndex) || !(fromIndex == fromTable[k]))
            return false;
    }
    return true;
}

} // namespace tv
