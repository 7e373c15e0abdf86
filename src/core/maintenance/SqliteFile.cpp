#include "core/maintenance/SqliteFile.h"

#include "core/base/StringRes.h"
#include "core/data/SqlNames.h"
#include "core/data/SqliteError.h"

#include <QDir>
#include <sqlite3.h>

namespace tv {

namespace {
// Counted in the engine's virtual-machine steps, not in rows.
constexpr int kStepsBetweenChecks = 10000;
}

SqliteFile::SqliteFile(const QString& path, Mode mode) {
    // A connection is used on the thread that opened it only: no lock around every call.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    // On failure the engine may still hand out a handle; it is null only when memory ran out,
    // which picks the message.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        // Closed here because the destructor does not run when the constructor throws; closing a
        // null handle does nothing.
        sqlite3_close(m_db);
        throw DbError(DbError::Kind::Engine,
                      QString(StringRes::CannotOpenDatabase).arg(QDir::toNativeSeparators(path), message));
    }
    // Extended codes let throwSqliteError tell, for example, kinds of I/O errors apart.
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to 5 seconds for another connection's lock before failing with a busy error.
    sqlite3_busy_timeout(m_db, 5000);
}

SqliteFile::~SqliteFile() {
    sqlite3_close_v2(m_db);
}

void SqliteFile::exec(const QString& sql) const {
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqliteError(m_db);
}

QStringList SqliteFile::column(const QString& sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throwSqliteError(m_db);
    QStringList values;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    // Finalized before any throw so the statement is never leaked; the step's code is passed
    // because the error must come from it.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throwSqliteError(m_db, rc);
    return values;
}

bool SqliteFile::hasTable(const QString& name) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1", -1, &statement,
                           nullptr) != SQLITE_OK)
        throwSqliteError(m_db);
    const QByteArray utf8 = name.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the name, so the buffer's lifetime does not matter.
    sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    // One step is enough: a row means the table exists, done means it does not.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throwSqliteError(m_db, rc);
    return rc == SQLITE_ROW;
}

void SqliteFile::setInterruptCheck(std::function<bool()> check) {
    m_interrupt = std::move(check);
    // An empty check removes the handler entirely.
    if (!m_interrupt) {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        return;
    }
    // The handler holds this pointer; a nonzero return makes the running statement fail as
    // interrupted.
    sqlite3_progress_handler(
        m_db, kStepsBetweenChecks,
        [](void* self) { return static_cast<SqliteFile*>(self)->m_interrupt() ? 1 : 0; }, this);
}

QStringList integrityProblems(const SqliteFile& db, const QString& table, IntegrityDepth depth) {
    const QString name =
        depth == IntegrityDepth::Full ? QStringLiteral("integrity_check") : QStringLiteral("quick_check");
    const QString pragma = table.isEmpty() ? QStringLiteral("PRAGMA %1").arg(name)
                                           : QStringLiteral("PRAGMA %1(%2)").arg(name, sql::quoted(table));
    QStringList lines = db.column(pragma);
    // The engine answers a single "ok" row when it finds nothing.
    if (lines == QStringList{QStringLiteral("ok")})
        lines.clear();
    return lines;
}

} // namespace tv
