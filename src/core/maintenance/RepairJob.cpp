#include "core/maintenance/RepairJob.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/SqlNames.h"
#include "core/maintenance/MaintenanceTables.h"
#include "core/maintenance/SqliteFile.h"

#include <QFileInfo>

namespace tv {

RepairJob::RepairJob(const QString& databasePath) : m_path(databasePath) {}

MaintenanceResult RepairJob::run(const MaintenanceObserver& observer) {
    MaintenanceResult result;
    const auto report = [&](const QString& line) {
        result.errors << line;
        observer.addError(line);
    };
    if (!QFileInfo(m_path).isFile()) {
        report(QString(StringRes::NoDatabase).arg(m_path));
        return result;
    }
    try {
        SqliteFile db(m_path, SqliteFile::Mode::ReadWrite);
        const std::vector<MaintenanceTable>& tables = maintenanceTables();
        for (int i = 0; i < int(tables.size()); ++i) {
            if (observer.cancelled())
                throw MaintenanceCancelled{};
            const MaintenanceTable& table = tables.at(std::size_t(i));
            observer.setProgress(0);
            observer.setStatus(QString(StringRes::CheckingTable).arg(table.fileName()));
            // A failure on one table is reported and the next table follows.
            try {
                if (!db.hasTable(table.name)) {
                    m_damageFound = m_damageLeft = true;
                    report(QString(StringRes::TableMissing).arg(table.fileName()));
                    continue;
                }
                const bool sound = integrityProblems(db, table.name).isEmpty();
                observer.setProgress(50);
                observer.setStatus(QString(StringRes::RebuildingIndexes).arg(table.fileName()));
                db.exec(QStringLiteral("REINDEX %1").arg(sql::quoted(table.name)));
                observer.setProgress(100);
                if (sound) {
                    observer.markTable(i);
                    continue;
                }
                m_damageFound = true;
                report(QString(StringRes::TableDamaged).arg(table.fileName()));
                if (integrityProblems(db, table.name).isEmpty()) {
                    result.notes << QString(StringRes::TableRepaired).arg(table.fileName());
                } else {
                    m_damageLeft = true;
                    report(QString(StringRes::TableStillDamaged).arg(table.fileName()));
                }
            } catch (const DbError& e) {
                m_damageFound = m_damageLeft = true;
                report(QStringLiteral("%1 %2").arg(table.fileName(), e.message()));
            }
        }
        observer.setStatus(StringRes::CompactingDatabase);
        db.exec(QStringLiteral("VACUUM"));
        // What the table checks do not cover: free pages and pages used twice.
        const QStringList rest = integrityProblems(db);
        if (!rest.isEmpty() && !m_damageLeft) {
            m_damageFound = m_damageLeft = true;
            for (const QString& line : rest)
                report(line);
        }
        observer.setStatus(QString());
        result.completed = true;
    } catch (const MaintenanceCancelled&) {
        result.cancelled = true;
    } catch (const DbError& e) {
        m_damageLeft = true;
        report(e.message());
    }
    return result;
}

} // namespace tv
