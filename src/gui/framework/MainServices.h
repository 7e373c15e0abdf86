#pragma once

#include <QString>

class QWidget;

namespace tv {

class DataModule;
class Settings;

// What the main window offers the windows it holds. Table windows, dialogs and the
// settings window call these instead of reaching into the main window.
class MainServices {
  public:
    virtual ~MainServices() = default;

    virtual DataModule& data() = 0;
    virtual Settings& settings() = 0;

    // Opens a table window by its class name ("TUsersForm"): one instance, brought to the
    // front when already open. With startAdding the window begins a new record at once when
    // its table is in browse state ("Do you want to Add One Now?"). Returns the window (the
    // widget the factory made), or nullptr when no window of that name is registered.
    virtual QWidget* openTableWindow(const QString& className, bool startAdding = false) = 0;
    // The open window of that class name, or nullptr.
    virtual QWidget* tableWindow(const QString& className) const = 0;
    // Closes one window through its own close query; true when it is closed (or was not open).
    virtual bool closeTableWindow(const QString& className) = 0;
    // Closes every open table window through its close query; true when all are closed.
    virtual bool closeAllTableWindows() = 0;

    // Every open table window re-sets its caption to its record count (after imports,
    // deletions, repairs, code additions).
    virtual void resetRecordCounts() = 0;
    // Every open table window re-applies colours and button captions from the settings.
    virtual void reapplyUserSettings() = 0;

    // Shows the help window at a topic number.
    virtual void showHelpTopic(int topic) = 0;
};

} // namespace tv
