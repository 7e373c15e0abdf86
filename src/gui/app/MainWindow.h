#pragma once

#include "gui/framework/MainServices.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QComboBox;
class QMdiArea;
class QMenu;
class QToolBar;

namespace tv {

class AboutBox;
class DataMaintenance;
class DesktopCommands;
class DesktopStore;
struct TableWindowEntry;
class HelpWindow;
class LowCodeStockBar;
class TableWindows;
class TSetupWizardForm;

// The frame of the program: the menus, the tool bar, the MDI area holding the table
// windows, the start-up step run once it shows, and the exit path.
class MainWindow : public QMainWindow, public MainServices {
    Q_OBJECT
  public:
    MainWindow(DataModule& data, Settings& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The splash is closed by the deferred start-up step.
    void setSplash(std::unique_ptr<AboutBox> splash);

    DataModule& data() override { return m_data; }
    Settings& settings() override { return m_settings; }
    QWidget* openTableWindow(const QString& className, bool startAdding = false) override;
    QWidget* tableWindow(const QString& className) const override;
    bool closeTableWindow(const QString& className) override;
    bool closeAllTableWindows() override;
    void resetRecordCounts() override;
    void reapplyUserSettings() override;
    void showHelpTopic(int topic) override;

    QMdiArea* mdiArea() const { return m_mdiArea; }
    LowCodeStockBar& lowCodeStockBar() const { return *m_lowCodeStockBar; }
    HelpWindow& helpWindow();

    // "Please Save or Cancel your changes first" while any table is edited; true then.
    bool refuseWhileEditing();
    // "E&xit": closes the main window unless a table is edited.
    void exitProgram();
    // Shows the tips dialog (not modal), from Help and at start-up.
    void showTips();
    // "&Customize...": the settings window on all its pages, or on one (0 to 7).
    void openCustomize(int page = -1);
    // "&Setup Wizard...": opens the wizard or brings it to the front.
    TSetupWizardForm* openSetupWizard();
    // Clears every table, when the data are marked as sample data.
    void startOver();
    // A later start of the program asked for this one.
    void bringToFront();
    // The "&Data" commands.
    DataMaintenance& maintenance() { return *m_maintenance; }
    // The "Desk&Top" commands.
    DesktopCommands& desktops() { return *m_desktopCommands; }

  signals:
    // The deferred start-up step has run (the splash is closed, tips are offered).
    void startedUp();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildFileMenu();
    void buildViewMenu();
    void buildReportsMenu();
    void buildUtilityMenu();
    void buildHelpMenu();
    void buildToolBar();
    QAction* addTableCommand(QMenu* menu, const TableWindowEntry& table);
    void updateCaption();
    void applyViewSettings();
    void deferredStartUp();
    void shutDown();
    void applyReloadedSettings();

    DataModule& m_data;
    Settings& m_settings;
    QMdiArea* m_mdiArea;
    LowCodeStockBar* m_lowCodeStockBar; // owned as a child
    std::unique_ptr<TableWindows> m_tableWindows;
    std::unique_ptr<AboutBox> m_splash;
    std::unique_ptr<HelpWindow> m_helpWindow;
    std::unique_ptr<DataMaintenance> m_maintenance;
    std::unique_ptr<DesktopStore> m_desktopStore;
    DesktopCommands* m_desktopCommands; // owned as a child
    bool m_startUpPosted = false;
    const bool m_wizardRanAtStart; // the wizard's table steps wait until a later start
    QPointer<TSetupWizardForm> m_wizard;

    std::vector<QAction*> m_tableActions; // File menu order
    QAction* m_exitAction = nullptr;
    QAction* m_contentsAction = nullptr;
    QAction* m_toolBarAction = nullptr;
    QAction* m_captionsAction = nullptr;
    QAction* m_desktopListAction = nullptr;
    QAction* m_startOverAction = nullptr;
    QAction* m_startOverSeparator = nullptr;
    QAction* m_desktopListWidget = nullptr;
    QMenu* m_dataMenu = nullptr;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_desktopList = nullptr;
};

} // namespace tv
