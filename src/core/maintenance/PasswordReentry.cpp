#include "core/maintenance/PasswordReentry.h"

#include "core/base/PasswordCipher.h"
#include "core/data/FieldNames.h"
#include "core/data/SqliteError.h"
#include "core/maintenance/SqliteFile.h"

#include <sqlite3.h>

namespace tv {

namespace {

struct AccountTable {
    const QString& table;
    const char* kind;
};
const AccountTable kAccountTables[] = {{tables::Pop3, "POP3"}, {tables::SMTP, "SMTP"}};

QString text(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

} // namespace

QStringList markPasswordsForReentry(const SqliteFile& db, const PasswordCipher* cipher) {
    QStringList marked;
    const QString marker = PasswordCipher::reentryMarker();
    for (const AccountTable& accounts : kAccountTables) {
        const QString& table = accounts.table;
        if (!db.hasTable(table))
            continue;
        sqlite3_stmt* select = nullptr;
        const QByteArray sql =
            QStringLiteral("SELECT rowid, Description, Password FROM \"%1\"").arg(table).toUtf8();
        if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &select, nullptr) != SQLITE_OK)
            throwSqliteError(db.handle());
        std::vector<qint64> rows;
        int rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            const QString stored = text(select, 2);
            if (stored.isEmpty() || stored == marker || (cipher && cipher->canDecrypt(stored)))
                continue;
            rows.push_back(sqlite3_column_int64(select, 0));
            marked << QStringLiteral("%1 %2").arg(QLatin1String(accounts.kind), text(select, 1));
        }
        sqlite3_finalize(select);
        if (rc != SQLITE_DONE)
            throwSqliteError(db.handle(), rc);
        for (qint64 row : rows) {
            sqlite3_stmt* update = nullptr;
            const QByteArray change =
                QStringLiteral("UPDATE \"%1\" SET Password=?1 WHERE rowid=?2").arg(table).toUtf8();
            if (sqlite3_prepare_v2(db.handle(), change.constData(), -1, &update, nullptr) != SQLITE_OK)
                throwSqliteError(db.handle());
            const QByteArray value = marker.toUtf8();
            sqlite3_bind_text(update, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 2, row);
            rc = sqlite3_step(update);
            sqlite3_finalize(update);
            if (rc != SQLITE_DONE)
                throwSqliteError(db.handle(), rc);
        }
    }
    return marked;
}

} // namespace tv
