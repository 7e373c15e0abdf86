#pragma once

#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace tv {

class DataModule;
class IniFile;
class MainServices;

// What a table window gets when it is created.
struct TableWindowContext {
    DataModule& data;
    MainServices& main;
    // Set when the desktop loader opens the window: it then belongs to that desktop and
    // reads (and, when the desktop is saved, writes) its placement there.
    IniFile* desktop = nullptr;
};

// Makes a table window. The widget must also derive from TableWindowInterface.
using TableWindowFactory = std::function<std::unique_ptr<QWidget>(const TableWindowContext&)>;

// Everything the program says about one table window, in one place: its File menu item and
// tool bar button, its help page, and where a desktop opens it among the others.
struct TableWindowEntry {
    QString className;
    QString menuText; // empty: the window is in no menu and on no desktop
    QKeyCombination shortcut;
    QString hint; // the tool bar button's tip
    const char* icon = nullptr; // freedesktop name
    int helpTopic = 0;
    int menuOrder = 0;    // in the File menu and on the tool bar
    int desktopOrder = 0; // a desktop opens its windows in this order
};

// Table windows by class name. Each window's source file registers itself with a static
// TableWindowRegistry::Registered<Window> and its entry.
class TableWindowRegistry {
  public:
    static TableWindowRegistry& instance();

    void add(TableWindowEntry entry, TableWindowFactory factory);
    bool contains(const QString& className) const { return m_windows.count(className) > 0; }
    // nullptr when the class name is not registered.
    const TableWindowEntry* entry(const QString& className) const;
    // The windows of the File menu and the tool bar, in their order.
    std::vector<const TableWindowEntry*> menuEntries() const;
    // The class names a desktop may hold, in the order a desktop opens them.
    QStringList desktopOrder() const;
    // nullptr when the class name is not registered.
    std::unique_ptr<QWidget> create(const QString& className, const TableWindowContext& context) const;

    // A window made from the context alone: `const Registered<TFeesForm> registration({...});`
    template <typename Window> struct Registered {
        explicit Registered(TableWindowEntry entry) {
            instance().add(std::move(entry), [](const TableWindowContext& context) -> std::unique_ptr<QWidget> {
                return std::make_unique<Window>(context);
            });
        }
    };

  private:
    struct Window {
        TableWindowEntry entry;
        TableWindowFactory factory;
    };
    std::map<QString, Window> m_windows;
};

} // namespace tv
