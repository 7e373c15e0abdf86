#pragma once

#include <QDialog>
#include <memory>

namespace tv {

class MainServices;
class TableWindowInterface;

// A table window shown as a modal window of its own, for a window that offers "Do you want to
// Add One Now?": it starts a new record at once and is discarded when it closes. Closing goes
// through the table window's own close query.
class ModalTableWindow : public QDialog {
    Q_OBJECT
  public:
    // False when no window of that class is registered.
    static bool addOneNow(MainServices& main, const QString& className, QWidget* parent);

    ModalTableWindow(std::unique_ptr<QWidget> window, QWidget* parent);
    QWidget& window() const { return *m_window; }

    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_window;
};

} // namespace tv
