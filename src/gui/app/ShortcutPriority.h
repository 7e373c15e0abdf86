#pragma once

#include <QKeyCombination>
#include <QObject>
#include <functional>

class QAction;
class QKeyEvent;
class QMainWindow;
class QWidget;

namespace tv {

// Settles which command a key press belongs to when two parts of the main window want it:
// - Alt+letter goes to the mnemonic of the focused table window (its buttons and labels)
//   before the menu bar's, so "&Help" and "Sea&rch" work from inside a window;
// - the main window's command shortcuts (Ctrl+U Users ...) win over the key bindings of the
//   focused text field, except the clipboard, undo and select-all keys it needs; a command of
//   the focused window with the same keys comes first.
class ShortcutPriority : public QObject {
  public:
    explicit ShortcutPriority(QMainWindow& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* mnemonicTarget(const QKeyEvent& key) const;
    QAction* mainCommand(const QKeyEvent& key) const;

    QMainWindow& m_window;
    std::function<void()> m_pending; // the override was claimed: the press runs this
    QKeyCombination m_pendingKey;
};

} // namespace tv
