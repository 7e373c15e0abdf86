#pragma once

#include "core/maintenance/MaintenanceObserver.h"

#include <QDialog>
#include <atomic>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;

namespace tv {

class Settings;

enum class MaintenanceOperation { BackupOnClose = -1, Backup = 0, Restore = 1, Repair = 2 };

// The small modal window of repair, backup and restore: a read-only check box per table, ticked
// as the table is done, a meter with a text line, and an error page that shows with the first
// error. The job runs on a worker thread and reports here; Cancel asks it to stop. A backup
// first offers whether the archive takes the key of the stored mail passwords, then starts on
// "&Start"; the other operations start as soon as the window shows. Without errors the window
// closes itself when the work ends; with errors it stays open on the error page.
class MaintenanceDialog : public QDialog {
    Q_OBJECT
  public:
    using Job = std::function<MaintenanceResult(const MaintenanceObserver& observer, bool includeKey)>;

    MaintenanceDialog(MaintenanceOperation operation, Settings& settings, Job job, QWidget* parent = nullptr);
    ~MaintenanceDialog() override;

    bool started() const { return m_thread != nullptr; }
    bool working() const { return m_working; }
    const MaintenanceResult& result() const { return m_result; }

  signals:
    void workFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void start();
    void finish();
    void addErrorLine(const QString& line);
    MaintenanceObserver observer();
    template <typename F> void post(F f);

    MaintenanceOperation m_operation;
    Settings& m_settings;
    Job m_job;
    std::vector<QCheckBox*> m_tables;
    QCheckBox* m_includeKey = nullptr;
    QLabel* m_status;
    QProgressBar* m_meter;
    QLabel* m_errorHeading;
    QListWidget* m_errors;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_cancelButton;
    QPushButton* m_closeButton;
    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel = false;
    bool m_working = false;
    MaintenanceResult m_result;
};

} // namespace tv
