/*
 * Runs the data commands through a progress window. Each command checks that no table is being
 * edited, wraps its job in a lambda over the home folder or database path, runs it in
 * MaintenanceDialog and reports the result. Restore and repair need the database closed, so they
 * close every table window and table first and reopen the tables afterwards, whether or not the
 * job completed. Restore also holds the home lock alone, and after success reloads the settings
 * and calls settingsReloaded so the window can take them up.
 */
#include "gui/app/DataMaintenance.h"

#include "core/base/DbError.h"
#include "core/base/HomeLock.h"
#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/TableSetup.h"
#include "core/maintenance/BackupJob.h"
#include "core/maintenance/RepairJob.h"
#include "core/maintenance/RestoreJob.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace tv {

DataMaintenance::DataMaintenance(MainServices& main, QWidget* window, std::function<void()> settingsReloaded)
    : m_main(main), m_window(window), m_settingsReloaded(std::move(settingsReloaded)) {}

// A blank BackUpDir falls back to the home's data folder; the setting may hold native separators,
// which are converted before the archive name is joined.
QString DataMaintenance::archivePath() const {
    QString folder = m_main.settings().textValue(SettingKey::BackUpDir);
    if (folder.trimmed().isEmpty())
        folder = m_main.data().home().dataDir();
    return QDir(QDir::fromNativeSeparators(folder)).filePath(WindowTexts::ArchiveName);
}

// Returns true when the command must stop: a table with edits in progress makes the user save or
// cancel first.
bool DataMaintenance::refuseWhileEditing() {
    if (!m_main.data().anyTableEditing())
        return false;
    prompt().warn(m_window, WindowTexts::SaveOrCancelFirst);
    return true;
}

// Returns false when a table window refused to close; the tables then stay open and the caller
// stops.
bool DataMaintenance::closeTables() {
    if (!m_main.closeAllTableWindows())
        return false;
    // Closed windows are deleted only later; until then their models, cursors and timers would
    // reach into the database that is about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_main.data().closeAll();
    return true;
}

// An open failure is shown rather than thrown, so the record counts are still reset and the
// caller's end report still runs.
void DataMaintenance::reopenTables() {
    try {
        m_main.data().openAll();
    } catch (const DbError& e) {
        prompt().error(m_window, e.message());
    }
    m_main.resetRecordCounts();
}

MaintenanceResult DataMaintenance::runWindow(MaintenanceOperation operation, MaintenanceDialog::Job job) {
    MaintenanceDialog dialog(operation, m_main.settings(), std::move(job), m_window);
    dialog.exec();
    return dialog.result();
}

// Only a completed job without errors gets the completion message, followed by each note in a box
// of its own.
void DataMaintenance::reportEnd(const MaintenanceResult& result) {
    if (!result.completed || !result.errors.isEmpty())
        return; // a cancelled job changed nothing; errors were read in the window
    prompt().inform(m_window, WindowTexts::ProcessComplete);
    for (const QString& note : result.notes)
        prompt().inform(m_window, note);
}

void DataMaintenance::backUp() {
    if (refuseWhileEditing())
        return;
    // The archive takes the settings as they are now.
    runGuarded(m_window, [this] { m_main.settings().save(); });
    const HomeDirectory& home = m_main.data().home();
    const QString archive = archivePath();
    // The home is captured by reference and the archive path by value; the job runs only inside
    // runWindow, while the home reference is still valid.
    reportEnd(runWindow(MaintenanceOperation::Backup,
                        [&home, archive](const MaintenanceObserver& observer, bool includeKey) {
                            return BackupJob(home, archive, includeKey).run(observer);
                        }));
}

// Unlike backUp, no editing check and no end report: the window's result is ignored.
void DataMaintenance::backUpOnClose() {
    const HomeDirectory& home = m_main.data().home();
    const QString archive = archivePath();
    runWindow(MaintenanceOperation::BackupOnClose,
              [&home, archive](const MaintenanceObserver& observer, bool includeKey) {
                  return BackupJob(home, archive, includeKey).run(observer);
              });
}

void DataMaintenance::restore() {
    if (refuseWhileEditing())
        return;
    const QString archive = archivePath();
    const QFileInfo file(archive);
    if (!file.exists()) {
        prompt().warn(m_window, QString(StringRes::ArchiveNotFound).arg(file.fileName()));
        return;
    }
    // The archive's modification time, in the user's short locale format, goes into the question
    // so the user sees how old the backup is.
    const QString made = QLocale().toString(file.lastModified(), QLocale::ShortFormat);
    if (!prompt().askYesNo(m_window,
                           QString(WindowTexts::RestoreQuestion).arg(QDir::toNativeSeparators(archive), made)))
        return;
    const HomeDirectory& home = m_main.data().home();
    // Alone for the whole restore: no other process may work on half-replaced data.
    HomeLock alone(home);
    if (!alone.tryLock(HomeLock::Mode::Alone)) {
        prompt().warn(m_window, QString(StringRes::RestoreWhileRunning)
                                    .arg(QDir::toNativeSeparators(home.path()), alone.holder(HomeLock::Mode::Alone)));
        return;
    }
    if (!closeTables())
        return;
    const MaintenanceResult result =
        runWindow(MaintenanceOperation::Restore, [&home, archive](const MaintenanceObserver& observer, bool) {
            return RestoreJob(home, archive).run(observer);
        });
    // A cancelled or failed restore leaves the settings in memory untouched.
    if (result.completed) {
        // The restored settings file replaces the settings held in memory.
        runGuarded(m_window, [this] { m_main.settings().load(QLocale::system()); });
        m_settingsReloaded();
    }
    // Reopened in every case, since closeTables closed them before the job ran.
    reopenTables();
    reportEnd(result);
}

void DataMaintenance::repair() {
    if (refuseWhileEditing() || !closeTables())
        return;
    // Repair works on the database file found from the data folder, not through the closed tables.
    const QString database = databaseFile(m_main.data().home().dataDir());
    const MaintenanceResult result =
        runWindow(MaintenanceOperation::Repair, [database](const MaintenanceObserver& observer, bool) {
            return RepairJob(database).run(observer);
        });
    reopenTables();
    reportEnd(result);
}

} // namespace tv
