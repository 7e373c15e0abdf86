#pragma once

#include "core/base/DesktopStore.h"

#include <QObject>

class QAction;
class QComboBox;
class QMenu;
class QWidget;

namespace tv {

class MainServices;
class TableWindows;

// The "Desk&Top" submenu and the tool bar's desktop list: saving the open windows as a
// desktop, opening one in their place, and deleting desktops.
class DesktopCommands : public QObject {
    Q_OBJECT
  public:
    DesktopCommands(DesktopStore& store, TableWindows& windows, MainServices& main, QWidget* window);

    // Adds the "Desk&Top" submenu to the menu.
    void addMenuTo(QMenu* menu);
    // The tool bar's drop-down of the desktop list, showing the current desktop.
    QComboBox* createList(QWidget* parent);

    // "&Save...": nothing unless a table window is open.
    void saveDesktop();
    // "&Delete...".
    void deleteDesktops();
    // Closes every table window and opens the desktop's windows where they were saved;
    // false when a window refused to close (nothing else happens then).
    bool openDesktop(const QString& name);

  private:
    void updateMenu();
    void addMenuItem(const QString& name);
    void fillList();
    void listChosen(int index);

    DesktopStore& m_store;
    TableWindows& m_windows;
    MainServices& m_main;
    QWidget* m_window;
    QMenu* m_menu = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_itemsSeparator = nullptr;
    QComboBox* m_list = nullptr;
};

} // namespace tv
