#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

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

// Table windows by class name. Each window's source file registers itself with a static
// TableWindowRegistry::Registration; a File menu item whose window is not registered stays
// disabled.
class TableWindowRegistry {
  public:
    static TableWindowRegistry& instance();

    void add(const QString& className, TableWindowFactory factory);
    bool contains(const QString& className) const { return m_factories.count(className) > 0; }
    // nullptr when the class name is not registered.
    std::unique_ptr<QWidget> create(const QString& className, const TableWindowContext& context) const;

    struct Registration {
        Registration(const QString& className, TableWindowFactory factory) {
            instance().add(className, std::move(factory));
        }
    };

  private:
    std::map<QString, TableWindowFactory> m_factories;
};

} // namespace tv
