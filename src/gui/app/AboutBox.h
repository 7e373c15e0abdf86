#pragma once

#include <QDialog>

class QPushButton;

namespace tv {

// The program's name, version and maker. Shown as the splash window while the program
// starts (without its OK button) and from "About Tallyvane..."; a click or a key anywhere
// closes the modal form.
class AboutBox : public QDialog {
    Q_OBJECT
  public:
    enum class Form { Splash, Modal };

    explicit AboutBox(Form form, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Form m_form;
};

} // namespace tv
