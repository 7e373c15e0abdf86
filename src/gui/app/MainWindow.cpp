/*
 * Builds the program frame: a zero-margin column with the low-code bar above the MDI area, the
 * File, View, Reports, Utility and Help menus, and a tool bar that reuses the File menu's table
 * actions plus the help-contents and exit actions. Table-window calls of the main services
 * interface pass to TableWindows, and help goes to a HelpWindow made on first use. The first show
 * posts a deferred start-up that opens the default desktop or the setup wizard, drops the splash
 * and may offer tips. Closing refuses while a table is edited, closes all table windows, then
 * saves settings, optionally backs up and closes the data.
 */
#include "gui/app/MainWindow.h"

#include "core/base/DbError.h"
#include "core/base/DesktopStore.h"
#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "gui/app/AboutBox.h"
#include "gui/app/DataMaintenance.h"
#include "gui/app/DesktopCommands.h"
#include "gui/app/HelpWindow.h"
#include "gui/app/LowCodeStockBar.h"
#include "gui/app/ShortcutPriority.h"
#include "gui/app/TSetupWizardForm.h"
#include "gui/app/TableWindows.h"
#include "gui/app/TipsDialog.h"
#include "gui/customize/TCustomizeForm.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MakerInfo.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/TableWindowRegistry.h"
#include "gui/mail/out/TQueuedEmailsForm.h"
#include "gui/salesimport/SalesImportDialog.h"
#include "gui/mail/out/TSendEMailForm.h"
#include "gui/reports/ReportCommands.h"
#include "gui/widgets/ThemeIcon.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace tv {

namespace {

// The bar is one pixel taller than the 32-pixel icons, and buildToolBar zeroes the padding and
// spacing so the buttons fill it.
constexpr int ToolBarHeight = 33;
constexpr int ToolButtonSize = 32;

} // namespace

// m_wizardRanAtStart is read once here, so running the wizard later in this session does not
// change what the start-up step or the wizard treat as a first run.
MainWindow::MainWindow(DataModule& data, Settings& settings, QWidget* parent)
    : QMainWindow(parent), m_data(data), m_settings(settings), m_mdiArea(new QMdiArea(this)),
      m_wizardRanAtStart(settings.boolValue(SettingKey::WizardRan)) {
    setObjectName(QStringLiteral("MainWindow"));
    setContextMenuPolicy(Qt::NoContextMenu); // the tool bar is shown and hidden only from View
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Since the bar hides itself when no product is low, it takes no room in the column and the
    // MDI area fills the window.
    m_lowCodeStockBar = new LowCodeStockBar(data, centre);
    column->addWidget(m_lowCodeStockBar);
    column->addWidget(m_mdiArea);
    setCentralWidget(centre);
    m_tableWindows = std::make_unique<TableWindows>(*m_mdiArea, *this);
    // DataMaintenance is given applyReloadedSettings to call, so the View ticks, tool bar, caption
    // and open windows can be brought in line with reloaded settings.
    m_maintenance = std::make_unique<DataMaintenance>(*this, this, [this] { applyReloadedSettings(); });
    m_desktopStore = std::make_unique<DesktopStore>(data.home(), settings);
    // Made after the table windows and the desktop store, because it is handed both.
    m_desktopCommands = new DesktopCommands(*m_desktopStore, *m_tableWindows, *this, this);
    new ShortcutPriority(*this);
    // Back from another program (perhaps a second one on this home): its changes show.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Only a switch to the active state, and only with open data, asks the data module to
        // notice outside changes.
        if (state == Qt::ApplicationActive && m_data.isOpen())
            m_data.noticeOutsideChanges();
    });

    buildFileMenu();
    buildViewMenu();
    buildReportsMenu();
    buildUtilityMenu();
    buildHelpMenu();
    // The tool bar comes after the File and Help menus because it reuses their actions.
    // applyViewSettings must follow it, since it touches the tool bar and the desktop list widget.
    buildToolBar();
    applyViewSettings();
    updateCaption();
    resize(1024, 720);
}

MainWindow::~MainWindow() = default;

void MainWindow::setSplash(std::unique_ptr<AboutBox> splash) {
    m_splash = std::move(splash);
}

void MainWindow::buildFileMenu() {
    QMenu* menu = menuBar()->addMenu(WindowTexts::FileMenu);
    // One action per registry entry. They are kept in m_tableActions so the tool bar later shows
    // the very same actions in File menu order.
    for (const TableWindowEntry* entry : TableWindowRegistry::instance().menuEntries())
        m_tableActions.push_back(addTableCommand(menu, *entry));
    menu->addSeparator();
    m_exitAction = menu->addAction(WindowTexts::ExitAction, this, &MainWindow::exitProgram);
    m_exitAction->setObjectName(QStringLiteral("ExitAction"));
    m_exitAction->setToolTip(WindowTexts::ExitTip);
    m_exitAction->setIcon(themeIcon("application-exit"));
    m_exitAction->setIconVisibleInMenu(false);
}

QAction* MainWindow::addTableCommand(QMenu* menu, const TableWindowEntry& table) {
    const QString className = table.className;
    QAction* action = menu->addAction(table.menuText);
    action->setObjectName(className);
    action->setShortcut(table.shortcut);
    action->setToolTip(table.hint);
    action->setIcon(themeIcon(table.icon));
    action->setIconVisibleInMenu(false);
    // The class name is captured by value, so each action opens its own table window.
    connectGuarded(action, &QAction::triggered, this, [this, className] { openTableWindow(className); });
    return action;
}

void MainWindow::buildViewMenu() {
    QMenu* menu = menuBar()->addMenu(WindowTexts::ViewMenu);
    // Each toggle starts ticked from the stored setting, writes the new state back when clicked,
    // then calls the given member. For example, unticking Main Tool Bar stores false for
    // ShowMainToolBar, and applyViewSettings then hides the bar.
    const auto addToggle = [this, menu](const QString& text, const char* name, SettingKey key,
                                        void (MainWindow::*apply)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setChecked(m_settings.boolValue(key));
        connectGuarded(action, &QAction::triggered, this, [this, key, apply](bool on) {
            m_settings.setBool(key, on);
            (this->*apply)();
        });
        return action;
    };
    m_toolBarAction = addToggle(WindowTexts::MainToolBarAction, "ViewMainToolBar",
                                SettingKey::ShowMainToolBar, &MainWindow::applyViewSettings);
    // Button captions are applied through reapplyUserSettings, which passes them on to the table
    // windows rather than the main window's own view.
    m_captionsAction = addToggle(WindowTexts::ButtonCaptionsAction, "ViewButtonCaptions",
                                 SettingKey::ShowBtnCaptions, &MainWindow::reapplyUserSettings);
    m_desktopListAction = addToggle(WindowTexts::DeskTopListAction, "ViewDeskTopList",
                                    SettingKey::ShowDeskTopList, &MainWindow::applyViewSettings);
}

void MainWindow::buildReportsMenu() {
    QMenu* menu = menuBar()->addMenu(WindowTexts::ReportsMenu);
    (new ReportCommands(*this, this))->addTo(menu);
}

void MainWindow::buildUtilityMenu() {
    QMenu* menu = menuBar()->addMenu(WindowTexts::UtilityMenu);
    QAction* customize = menu->addAction(WindowTexts::CustomizeAction, this, [this] { openCustomize(); });
    customize->setObjectName(QStringLiteral("CustomizeAction"));
    customize->setShortcut(Qt::CTRL | Qt::Key_C);
    menu->addSeparator();

    m_desktopCommands->addMenuTo(menu);

    m_dataMenu = menu->addMenu(WindowTexts::DataMenu);
    m_dataMenu->setObjectName(QStringLiteral("DataMenu"));
    m_dataMenu->addAction(WindowTexts::BackupAction, this, [this] { m_maintenance->backUp(); })
        ->setObjectName(QStringLiteral("BackupAction"));
    m_dataMenu->addAction(WindowTexts::RestoreAction, this, [this] { m_maintenance->restore(); })
        ->setObjectName(QStringLiteral("RestoreAction"));
    m_dataMenu->addSeparator();
    m_dataMenu->addAction(WindowTexts::RepairAction, this, [this] { m_maintenance->repair(); })
        ->setObjectName(QStringLiteral("RepairAction"));
    // Start Over appears only when the data module offers it. It is inserted before the first Data
    // action, with a separator after it, and both are kept so startOver can hide them once the
    // data are cleared.
    if (m_data.startOverOffered()) {
        QAction* first = m_dataMenu->actions().constFirst();
        m_startOverAction = new QAction(WindowTexts::StartOverAction, m_dataMenu);
        m_startOverAction->setObjectName(QStringLiteral("StartOverAction"));
        connectGuarded(m_startOverAction, &QAction::triggered, this, &MainWindow::startOver);
        m_dataMenu->insertAction(first, m_startOverAction);
        m_startOverSeparator = m_dataMenu->insertSeparator(first);
    }

    menu->addSeparator();
    menu->addAction(WindowTexts::ImportSalesAction, this, [this] { SalesImportDialog::open(*this, this); })
        ->setObjectName(QStringLiteral("ImportSalesAction"));
    menu->addAction(WindowTexts::QueuedEmailsAction, this, [this] { TQueuedEmailsForm::open(*this, this); })
        ->setObjectName(QStringLiteral("QueuedEmailsAction"));
    menu->addSeparator();
    menu->addAction(WindowTexts::SetupWizardAction, this, &MainWindow::openSetupWizard)
        ->setObjectName(QStringLiteral("SetupWizardAction"));
}

void MainWindow::buildHelpMenu() {
    QMenu* menu = menuBar()->addMenu(WindowTexts::HelpCaption);
    // Kept so the tool bar can show the same contents action.
    m_contentsAction =
        menu->addAction(WindowTexts::ContentsAction, this, [this] { helpWindow().showContents(); });
    m_contentsAction->setObjectName(QStringLiteral("HelpContentsAction"));
    m_contentsAction->setToolTip(WindowTexts::HelpTip);
    m_contentsAction->setIcon(themeIcon("help-contents"));
    m_contentsAction->setIconVisibleInMenu(false);
    menu->addAction(WindowTexts::TopicSearchAction, this, [this] { helpWindow().showSearch(); });
    menu->addAction(WindowTexts::HelpOnHelpAction, this, [this] { helpWindow().showHelpOnHelp(); });
    // The FAQ opens by topic number through showHelpTopic, not through a named page.
    menu->addAction(WindowTexts::FaqAction, this, [this] { showHelpTopic(HelpTopic::Faq); });
    menu->addAction(WindowTexts::TipsAction, this, &MainWindow::showTips)
        ->setObjectName(QStringLiteral("TipsAction"));
    menu->addSeparator();
    menu->addAction(WindowTexts::ContactUsAction, this,
                    [this] { TSendEMailForm::open(*this, TSendEMailForm::Opening::Support, 0, this); })
        ->setObjectName(QStringLiteral("ContactUsAction"));
    menu->addAction(WindowTexts::MakerWebPageAction, this,
                    [] { QDesktopServices::openUrl(QUrl(QString(MakerInfo::WebPage))); });
    menu->addSeparator();
    // The About box is modal and lives on the stack only until exec returns.
    menu->addAction(WindowTexts::AboutTallyvaneAction, this, [this] {
        AboutBox about(AboutBox::Form::Modal, this);
        about.exec();
    });
}

void MainWindow::buildToolBar() {
    m_toolBar = new QToolBar(WindowTexts::MainToolBar, this);
    m_toolBar->setObjectName(QStringLiteral("MainToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(ToolButtonSize, ToolButtonSize));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setFixedHeight(ToolBarHeight);
    m_toolBar->setContentsMargins(0, 0, 0, 0);
    m_toolBar->layout()->setSpacing(0);
    m_toolBar->setStyleSheet(QStringLiteral("QToolBar { padding: 0px; spacing: 0px; }"
                                            "QToolButton { padding: 0px; margin: 0px; }"));
    // These are the same QAction objects as in the File menu, so shortcuts, state and triggering
    // are shared between menu and bar.
    for (QAction* action : m_tableActions)
        m_toolBar->addAction(action);
    m_toolBar->addAction(m_contentsAction);
    m_toolBar->addAction(m_exitAction);

    // addWidget wraps the desktop combo in an action. That action is kept in m_desktopListWidget
    // so applyViewSettings can hide the list without hiding the rest of the bar.
    m_desktopList = m_desktopCommands->createList(m_toolBar);
    m_desktopListWidget = m_toolBar->addWidget(m_desktopList);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void MainWindow::applyViewSettings() {
    m_toolBar->setVisible(m_settings.boolValue(SettingKey::ShowMainToolBar));
    m_desktopListWidget->setVisible(m_settings.boolValue(SettingKey::ShowDeskTopList));
}

void MainWindow::updateCaption() {
    const QString company = m_settings.textValue(SettingKey::Company).trimmed();
    // A company name that is blank after trimming, such as two spaces, falls back to the
    // application display name. Otherwise the trimmed name fills the caption template.
    setWindowTitle(company.isEmpty() ? QGuiApplication::applicationDisplayName()
                                     : QString(WindowTexts::MainCaption).arg(company));
}

// The table-window members of the main services interface pass straight to TableWindows.
QWidget* MainWindow::openTableWindow(const QString& className, bool startAdding) {
    return m_tableWindows->open(className, startAdding);
}

QWidget* MainWindow::tableWindow(const QString& className) const {
    return m_tableWindows->find(className);
}

bool MainWindow::closeTableWindow(const QString& className) {
    return m_tableWindows->close(className);
}

bool MainWindow::closeAllTableWindows() {
    return m_tableWindows->closeAll();
}

void MainWindow::resetRecordCounts() {
    m_tableWindows->resetRecordCounts();
}

void MainWindow::reapplyUserSettings() {
    m_tableWindows->reapplyUserSettings();
}

HelpWindow& MainWindow::helpWindow() {
    // Made on first use with the folder found from the program's directory, then reused by every
    // later help call.
    if (!m_helpWindow)
        m_helpWindow = std::make_unique<HelpWindow>(
            HelpWindow::findHelpDirectory(QCoreApplication::applicationDirPath()), this);
    return *m_helpWindow;
}

void MainWindow::showHelpTopic(int topic) {
    helpWindow().showTopic(topic);
}

bool MainWindow::refuseWhileEditing() {
    // Returns false without a prompt when no table is being edited, so callers can chain it in a
    // condition.
    if (!m_data.anyTableEditing())
        return false;
    prompt().warn(this, WindowTexts::SaveOrCancelFirst);
    return true;
}

void MainWindow::exitProgram() {
    if (!refuseWhileEditing())
        close();
}

void MainWindow::showTips() {
    // bounded(n) returns 0 to n-1, so adding 1 picks a starting tip from 1 to tipCount. With 5
    // tips, first is 1 to 5.
    const int first = QRandomGenerator::global()->bounded(TipsDialog::tipCount()) + 1;
    // Shown without being kept; as a child of the window it is deleted with it at the latest.
    auto* tips = new TipsDialog(m_settings, first, this);
    tips->show();
}

void MainWindow::bringToFront() {
    // A minimized window is restored first, then raised and activated so it comes in front of
    // other programs' windows.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The flag makes the start-up step run once, whatever later show events arrive.
    if (m_startUpPosted)
        return;
    m_startUpPosted = true;
    // Queued, so the start-up work runs from the event loop after this show event has returned.
    QMetaObject::invokeMethod(this, &MainWindow::deferredStartUp, Qt::QueuedConnection);
}

void MainWindow::deferredStartUp() {
    // A first run opens the setup wizard, which offers the tips when it closes.
    if (m_wizardRanAtStart)
        m_desktopCommands->openDesktop(m_desktopStore->defaultName());
    else
        openSetupWizard();
    // The splash is dropped only after the desktop or the wizard has been opened.
    m_splash.reset();
    // A problem reported by the password store is shown once the window is up.
    if (const QString& problem = m_data.passwords().problem(); !problem.isEmpty())
        prompt().warn(this, QString(StringRes::KeyFileProblemAtStart).arg(problem));
    // Tips are offered here only on later starts; on a first run the wizard's closedOnFirstRun
    // signal offers them. Queuing lets startedUp be emitted before the tips open.
    if (m_wizardRanAtStart && m_settings.boolValue(SettingKey::ShowTips))
        QMetaObject::invokeMethod(this, &MainWindow::showTips, Qt::QueuedConnection);
    emit startedUp();
}

void MainWindow::startOver() {
    // Any step can stop it: an edited table, a No answer (the default), or a table window that
    // refuses to close. Windows are closed only after the user agrees.
    if (refuseWhileEditing() ||
        !prompt().askYesNo(this, WindowTexts::StartOverQuestion, PromptService::Answer::No) ||
        !closeAllTableWindows())
        return;
    try {
        m_data.startOver();
    } catch (const DbError& e) {
        // A DbError from clearing is shown, and the Start Over command stays visible.
        prompt().error(this, e.message());
        return;
    }
    // After clearing, the command and its separator are hidden for the rest of the session, and
    // the wizard opens for the cleared data.
    m_startOverAction->setVisible(false);
    m_startOverSeparator->setVisible(false);
    prompt().inform(this, WindowTexts::DataCleared);
    openSetupWizard();
}

void MainWindow::openCustomize(int page) {
    // A page of -1, the default, opens the settings window on all its pages.
    TCustomizeForm customize(*this, page, this);
    customize.exec();
    if (customize.saved())
        applyReloadedSettings(); // tool bar, caption, and every open window's colours and captions
}

TSetupWizardForm* MainWindow::openSetupWizard() {
    // m_wizard is a QPointer, so it becomes null when the wizard is destroyed and the next call
    // makes a new one. While the wizard lives, calls only bring it forward.
    if (!m_wizard) {
        m_wizard =
            new TSetupWizardForm(*this, m_wizardRanAtStart,
                                 {&TCustomizeForm::hasPage, [this](int page) { openCustomize(page); }}, this);
        // Queued, so the tips open only after the wizard's own closing has finished.
        connect(m_wizard, &TSetupWizardForm::closedOnFirstRun, this, &MainWindow::showTips,
                Qt::QueuedConnection);
    }
    m_wizard->show();
    m_wizard->raise();
    m_wizard->activateWindow();
    return m_wizard;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_data.isOpen()) { // already shut down
        event->accept();
        return;
    }
    // A refused close leaves the program running with all its windows: either a table is being
    // edited or a table window would not close.
    if (refuseWhileEditing() || !closeAllTableWindows()) {
        event->ignore();
        return;
    }
    shutDown();
    event->accept();
}

void MainWindow::shutDown() {
    // The help window is not a child in the MDI area, so it is closed here explicitly.
    if (m_helpWindow)
        m_helpWindow->close();
    runGuarded(this, [this] { m_settings.saveAtExit(); });
    // After the settings are written, so that the archive holds them as they are now.
    if (m_settings.boolValue(SettingKey::AutoZipOnClose))
        m_maintenance->backUpOnClose();
    // The data are closed last, after the backup. Any later close event then finds isOpen false
    // and is accepted at once.
    m_data.closeAll();
}

void MainWindow::applyReloadedSettings() {
    // The View ticks are set from the reloaded values before applying them, so the menu and the
    // tool bar agree. setChecked does not emit triggered, so nothing is written back to the
    // settings.
    m_toolBarAction->setChecked(m_settings.boolValue(SettingKey::ShowMainToolBar));
    m_captionsAction->setChecked(m_settings.boolValue(SettingKey::ShowBtnCaptions));
    m_desktopListAction->setChecked(m_settings.boolValue(SettingKey::ShowDeskTopList));
    applyViewSettings();
    updateCaption();
    reapplyUserSettings();
}

} // namespace tv
