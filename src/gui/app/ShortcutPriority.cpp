/*
 * Filters every key event of the application and, at ShortcutOverride time, claims a key for a
 * mnemonic of the focused MDI child or for a main-window command. It stores the claimed action and
 * its key, and runs that action on the matching KeyPress that follows, so both events of one key
 * are needed.
 */
#include "gui/app/ShortcutPriority.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <utility>

namespace tv {

namespace {

// The table window holding the focus: the MDI child it sits in.
QMdiSubWindow* focusedChild(QMainWindow& window) {
    // Walks up from the focus widget and stops at the main window; a focus outside the main
    // window's tree runs out of parents and yields none.
    for (QWidget* w = QApplication::focusWidget(); w && w != &window; w = w->parentWidget()) {
        if (auto* child = qobject_cast<QMdiSubWindow*>(w))
            return child;
    }
    return nullptr;
}

bool isAltLetter(const QKeyEvent& key) {
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier &&
           ((key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) ||
            (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9));
}

bool isTextEditingKey(const QKeyEvent& key) {
    for (const auto standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                QKeySequence::Undo, QKeySequence::SelectAll})
        if (key.matches(standard))
            return true;
    return false;
}

} // namespace

ShortcutPriority::ShortcutPriority(QMainWindow& window) : QObject(&window), m_window(window) {
    qApp->installEventFilter(this);
}

QWidget* ShortcutPriority::mnemonicTarget(const QKeyEvent& key) const {
    QMdiSubWindow* child = focusedChild(m_window);
    if (!child || !child->widget())
        return nullptr;
    const QKeySequence pressed(key.keyCombination());
    const auto usable = [child](QWidget* w) { return w->isEnabled() && w->isVisibleTo(child); };
    // Buttons are searched before labels, so a button wins over a label with the same mnemonic;
    // within each kind the first usable match wins.
    for (auto* button : child->widget()->findChildren<QAbstractButton*>()) {
        if (usable(button) && QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
    for (auto* label : child->widget()->findChildren<QLabel*>()) {
        // A label counts only with a buddy, and both must be enabled and visible; the buddy gets
        // the focus, not the label.
        if (label->buddy() && usable(label) && usable(label->buddy()) &&
            QKeySequence::mnemonic(label->text()) == pressed)
            return label->buddy();
    }
    return nullptr;
}

QAction* ShortcutPriority::mainCommand(const QKeyEvent& key) const {
    if ((key.modifiers() & Qt::ControlModifier) == 0 || isTextEditingKey(key))
        return nullptr;
    const QKeySequence pressed(key.keyCombination());
    const auto takes = [&pressed](QAction* action) {
        return action->isEnabled() && action->shortcut() == pressed;
    };
    // A command of the focused window itself (Ctrl+U "unselect all" in a grid) comes first.
    if (QMdiSubWindow* child = focusedChild(m_window); child && child->widget()) {
        // An enabled action of the focused child with the same shortcut makes this return null,
        // leaving the key to that child.
        for (QAction* action : child->widget()->findChildren<QAction*>())
            if (takes(action))
                return nullptr;
    }
    for (QAction* action : m_window.findChildren<QAction*>()) {
        // Only window-context shortcuts are forced, not widget-scoped actions of the main window.
        if (takes(action) && action->shortcutContext() == Qt::WindowShortcut)
            return action;
    }
    return nullptr;
}

// The override is claimed for the focused widget, so neither the shortcut map nor the widget's
// own key bindings act on the key; the press that follows runs the command.
bool ShortcutPriority::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    // A dialog of the main window shares its activation but keeps its own keys.
    if (watched != QApplication::focusWidget() || !m_window.isActiveWindow() ||
        QApplication::focusWidget()->window() != &m_window)
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Each override first drops any earlier pending action, so a press never runs one claimed
        // for another key.
        m_pending = {};
        if (QWidget* target = isAltLetter(key) ? mnemonicTarget(key) : nullptr) {
            // QPointer covers the target being deleted between override and press; then nothing
            // happens.
            m_pending = [target = QPointer<QWidget>(target)] {
                if (auto* button = qobject_cast<QAbstractButton*>(target.data()))
                    button->click();
                else if (target)
                    target->setFocus(Qt::ShortcutFocusReason);
            };
        } else if (QAction* command = mainCommand(key)) {
            m_pending = [command = QPointer<QAction>(command)] {
                if (command)
                    command->trigger();
            };
        }
        if (!m_pending)
            return false;
        m_pendingKey = key.keyCombination();
        event->accept();
        return true;
    }
    // Only a press of the same key combination as the claim runs the action.
    if (!m_pending || key.keyCombination() != m_pendingKey)
        return false;
    // std::exchange clears the pending action before calling it, so a key event sent while it runs
    // cannot run it again.
    std::exchange(m_pending, {})();
    return true;
}

} // namespace tv
