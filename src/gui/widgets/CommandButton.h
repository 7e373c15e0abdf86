#pragma once

#include <QToolButton>

class QAction;

namespace tv {

// An image button for a command: its caption keeps the action's "&" mnemonic (Alt+letter
// presses it), and Return or Enter presses it when it has the focus, as Space does.
class CommandButton : public QToolButton {
  public:
    explicit CommandButton(QAction* action, QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tv
