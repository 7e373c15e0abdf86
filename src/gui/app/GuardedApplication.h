#pragma once

#include <QApplication>
#include <functional>

namespace tv {

// The last resort around event dispatch: an exception that escaped every window's own guard
// is logged and shown, and the program goes on instead of ending.
class GuardedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one dispatch under the last resort; an escaped exception counts as not handled.
    static bool dispatchGuarded(const std::function<bool()>& dispatch);
};

} // namespace tv
