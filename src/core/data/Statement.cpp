/*
 * Wraps one SQLite prepared statement that is borrowed from a per-connection StatementCache and
 * handed back to it when the Statement is destroyed. Callers bind values by 1-based position, step
 * through rows and read columns by 0-based index. Text and blob values are copied once into
 * m_bound and bound as SQLITE_STATIC, so SQLite reads those bytes in place for as long as the
 * Statement holds them. reset() rewinds the statement, sets every parameter to NULL and then drops
 * the kept bytes. Failures while binding, stepping or preparing are raised as DbError through
 * throwSqliteError.
 */
#include "core/data/Statement.h"

#include "core/data/SqliteError.h"
#include "core/data/StatementCache.h"

#include <sqlite3.h>

namespace tv {

Statement::Statement(sqlite3* db, std::shared_ptr<StatementCache> cache, const QString& sql)
    : m_db(db), m_cache(std::move(cache)), m_sql(sql.toUtf8()) {
    // The SQL is stored as UTF-8 because the cache keys idle statements by these exact bytes, and
    // giveBack must be passed the same bytes. If take() throws, no Statement is built, so every
    // constructed one starts with a handle.
    m_stmt = m_cache->take(m_sql);
}

Statement::~Statement() {
    if (m_stmt)
        m_cache->giveBack(m_stmt, m_sql); // unbinds before the kept values below go
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_cache(std::move(other.m_cache)), m_sql(std::move(other.m_sql)),
      m_stmt(other.m_stmt), m_bound(std::move(other.m_bound)) {
    // The moved-from statement holds no handle, so its destructor gives nothing back.
    other.m_stmt = nullptr;
}

Statement& Statement::bind(int position, const QVariant& value) {
    int rc = SQLITE_OK;
    // A null or invalid QVariant binds SQL NULL before its type is looked at.
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(m_stmt, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
            break;
        // A byte array is bound as a blob; it is not converted to text.
        case QMetaType::QByteArray: {
            const QByteArray& bytes = keep(position, value.toByteArray());
            rc = sqlite3_bind_blob64(m_stmt, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_STATIC);
            break;
        }
        // Any other type, such as QString or a date, is bound as the UTF-8 of its toString().
        default: {
            const QByteArray& text = keep(position, value.toString().toUtf8());
            rc = sqlite3_bind_text64(m_stmt, position, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_STATIC, SQLITE_UTF8);
        }
        }
    }
    // A bind error, such as a position beyond the statement's parameters, is raised from the
    // connection's last error.
    if (rc != SQLITE_OK)
        throwSqliteError(m_db);
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values) {
    // Element i binds position i + 1. Positions past the list keep their old values, so reset()
    // first when reusing the statement.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // On an error the statement is reset before throwing, so it can be stepped again or handed
    // back. The step's own code is passed on.
    sqlite3_reset(m_stmt);
    throwSqliteError(m_db, rc);
}

void Statement::run() {
    // Steps past every row and ignores it, for statements run only for their effect.
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    // Parameters are cleared before m_bound is emptied, so SQLite no longer points at the bytes
    // when they are freed.
    sqlite3_clear_bindings(m_stmt);
    m_bound.clear();
}

const QByteArray& Statement::keep(int position, QByteArray bytes) {
    // The vector is indexed directly by the 1-based position, so slot 0 stays empty. Binding
    // position 3 first resizes it to 4.
    if (m_bound.size() <= size_t(position))
        m_bound.resize(size_t(position) + 1);
    // SQLite reads the old value only when stepping, and it is bound anew before that.
    m_bound[size_t(position)] = std::move(bytes);
    // The reference is used at once by bind(); a later keep() that resizes the vector would leave
    // it dangling.
    return m_bound[size_t(position)];
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QVariant Statement::column(int index) const {
    // The column's storage type picks the QVariant type. SQLITE_NULL falls to the default case and
    // gives an invalid QVariant.
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_TEXT:
        return QVariant(columnText(index));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, index));
        // The bytes are copied because SQLite's pointer is only good until the next step or reset.
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, index)));
    }
    default:
        return {};
    }
}

bool Statement::columnIsNull(int index) const {
    return sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

double Statement::columnDouble(int index) const {
    // SQLite converts other storage types here: NULL reads as 0.0 and text is parsed as a number.
    return sqlite3_column_double(m_stmt, index);
}

qint64 Statement::columnInt(int index) const {
    return sqlite3_column_int64(m_stmt, index);
}

QString Statement::columnText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    // A NULL column gives a null text pointer and so a null QString. The explicit byte count keeps
    // any embedded zero characters.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, index)) : QString();
}

} // namespace tv
