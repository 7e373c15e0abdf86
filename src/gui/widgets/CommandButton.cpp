#include "gui/widgets/CommandButton.h"

#include <QAction>
#include <QKeyEvent>

namespace tv {

CommandButton::CommandButton(QAction* action, QWidget* parent) : QToolButton(parent) {
    // A button takes its caption from the icon text, which drops the "&" unless set itself.
    if (action->iconText() != action->text())
        action->setIconText(action->text());
    setDefaultAction(action);
    setIconSize(QSize(24, 24));
    setFocusPolicy(Qt::TabFocus);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace tv
