/*
 * Ties the desktop store to the "Desk&Top" submenu and the tool bar's combo box. Saving asks for a
 * name, records it in the store, adds a menu item for a new name, refreshes the list and writes
 * the open windows into the desktop's file; opening closes every table window before loading the
 * saved ones. Menu items, combo box and store must stay in step, so each change to the store is
 * followed by fillList and, where names came or went, by adding or deleting menu items. addMenuTo
 * must run before the commands, which use the menu pointers.
 */
#include "gui/app/DesktopCommands.h"

#include "core/base/Settings.h"
#include "gui/app/DesktopDialog.h"
#include "gui/app/TableWindows.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/TableWindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>

namespace tv {

namespace {

// Names are the user's own text: a "&" in one is shown, not taken as a mnemonic.
QString menuCaption(const QString& name) {
    // Doubling each "&" makes Qt show it literally: "A&B" becomes "A&&B" and is shown as A&B.
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

DesktopCommands::DesktopCommands(DesktopStore& store, TableWindows& windows, MainServices& main,
                                 QWidget* window)
    : QObject(window), m_store(store), m_windows(windows), m_main(main), m_window(window) {}

void DesktopCommands::addMenuTo(QMenu* menu) {
    m_menu = menu->addMenu(WindowTexts::DeskTopMenu);
    m_menu->setObjectName(QStringLiteral("DeskTopMenu"));
    m_saveAction = m_menu->addAction(WindowTexts::SaveDesktopAction, this, &DesktopCommands::saveDesktop);
    m_saveAction->setObjectName(QStringLiteral("SaveDeskTopAction"));
    m_deleteAction =
        m_menu->addAction(WindowTexts::DeleteDesktopsAction, this, &DesktopCommands::deleteDesktops);
    m_deleteAction->setObjectName(QStringLiteral("DeleteDeskTopAction"));
    m_itemsSeparator = m_menu->addSeparator();
    for (const QString& name : m_store.savedNames())
        addMenuItem(name);
    // Visibility is refreshed each time the parent menu opens, since windows and desktops change
    // between uses.
    connect(menu, &QMenu::aboutToShow, this, &DesktopCommands::updateMenu);
    updateMenu();
}

void DesktopCommands::updateMenu() {
    m_saveAction->setVisible(!m_windows.openClassNames().isEmpty());
    // Delete appears only with more than one name; the submenu itself is disabled when neither
    // Save nor Delete is visible.
    m_deleteAction->setVisible(m_store.names().size() > 1);
    m_itemsSeparator->setVisible(!m_store.savedNames().isEmpty());
    m_menu->menuAction()->setEnabled(m_saveAction->isVisible() || m_deleteAction->isVisible());
}

void DesktopCommands::addMenuItem(const QString& name) {
    QAction* item = m_menu->addAction(menuCaption(name));
    // The raw name is kept as data because the caption may have doubled ampersands; deleteDesktops
    // matches items on this data.
    item->setData(name);
    connectGuarded(item, &QAction::triggered, this, [this, name] { openDesktop(name); });
}

QComboBox* DesktopCommands::createList(QWidget* parent) {
    m_list = new QComboBox(parent);
    m_list->setObjectName(QStringLiteral("DeskTopList"));
    m_list->setMinimumContentsLength(16);
    m_list->setToolTip(WindowTexts::DesktopsTip);
    fillList();
    connect(m_list, &QComboBox::activated, this, &DesktopCommands::listChosen);
    return m_list;
}

void DesktopCommands::fillList() {
    if (!m_list)
        return;
    // Signals are blocked while refilling so that clearing and re-adding entries cannot fire
    // activated and open a desktop.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_list->addItems(m_store.names());
    // findText gives -1 when the current name is not in the list, leaving no entry shown.
    m_list->setCurrentIndex(m_list->findText(m_store.current()));
}

void DesktopCommands::listChosen(int index) {
    const QString name = m_list->itemText(index);
    // Choosing the desktop already shown does nothing; names are compared without case.
    if (name.compare(m_store.current(), Qt::CaseInsensitive) == 0)
        return;
    openDesktop(name);
}

void DesktopCommands::saveDesktop() {
    if (m_windows.openClassNames().isEmpty())
        return;
    DesktopDialog dialog(DesktopDialog::Mode::Save, m_store.names(), {}, m_main, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.name();
    // The result tells whether the name is new, which needs a menu item, and whether the name list
    // changed, which needs writing.
    const DesktopStore::Recorded recorded = m_store.recordSave(name, dialog.makeDefault());
    if (recorded.isNew)
        addMenuItem(name);
    fillList();
    if (recorded.listChanged)
        runGuarded(m_window, [this] { m_store.writeList(); });

    // The desktop's file starts empty, so windows from an earlier save under the same name do not
    // linger.
    IniFile desktop = m_store.emptyFile(name);
    m_windows.saveIntoDesktop(desktop);
    runGuarded(m_window, [&desktop] { desktop.save(); });
}

void DesktopCommands::deleteDesktops() {
    DesktopDialog dialog(DesktopDialog::Mode::Delete, m_store.names(), m_store.defaultName(), m_main,
                         m_window);
    // The dialog calls this for each confirmed deletion while it stays open, so menu and list
    // update at once; the list file is written once, after the dialog closes.
    dialog.setDeleteAction([this, &dialog](const QString& name) {
        if (!m_store.remove(name)) {
            prompt().error(&dialog, QString(WindowTexts::CannotDeleteDesktop).arg(name));
            return false;
        }
        for (QAction* item : m_menu->actions()) {
            // Matched without case on the stored name; deleting the QAction also removes it from
            // the menu.
            if (item->data().toString().compare(name, Qt::CaseInsensitive) == 0)
                delete item;
        }
        fillList();
        return true;
    });
    dialog.exec();
    if (dialog.deletedAny())
        runGuarded(m_window, [this] { m_store.writeList(); });
}

bool DesktopCommands::openDesktop(const QString& name) {
    m_windows.closeAll();
    // Pending events run so the windows finish closing before the check for any that stayed open.
    QApplication::processEvents();
    if (!m_windows.openClassNames().isEmpty()) {
        fillList(); // the list goes back to the desktop still shown
        return false;
    }
    m_store.setCurrent(name);
    fillList();
    if (std::optional<IniFile> desktop = m_store.load(name)) {
        const QStringList order = TableWindowRegistry::instance().desktopOrder();
        // Windows open in the registry's desktop order, limited to those saved in the file, and
        // each gets the file to restore its own state.
        for (const QString& className : DesktopStore::windowsIn(*desktop, order))
            m_windows.open(className, false, &*desktop);
    }
    return true;
}

} // namespace tv
