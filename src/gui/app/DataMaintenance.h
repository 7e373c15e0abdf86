#pragma once

#include "gui/app/MaintenanceDialog.h"

#include <functional>

class QWidget;

namespace tv {

class MainServices;

// The "&Data" commands: backup, restore and repair of the data, each in the progress window,
// and the silent backup at exit. Restore and repair close every table window and table while
// they work and open the tables again afterwards; the backup copies the open database.
class DataMaintenance {
  public:
    // settingsReloaded runs after a restore brought back the settings file.
    DataMaintenance(MainServices& main, QWidget* window, std::function<void()> settingsReloaded);

    void backUp();
    void restore();
    void repair();
    // The backup of AutoZipOnClose: no questions and no closing message.
    void backUpOnClose();

    // Data.zip in the backup folder (BackUpDir).
    QString archivePath() const;

  private:
    bool refuseWhileEditing();
    bool closeTables();
    void reopenTables();
    MaintenanceResult runWindow(MaintenanceOperation operation, MaintenanceDialog::Job job);
    void reportEnd(const MaintenanceResult& result);

    MainServices& m_main;
    QWidget* m_window;
    std::function<void()> m_settingsReloaded;
};

} // namespace tv
