#include "gui/framework/ModalTableWindow.h"

#include "core/base/IniFile.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/TableWindowInterface.h"
#include "gui/framework/TableWindowRegistry.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tv {

bool ModalTableWindow::addOneNow(MainServices& main, const QString& className, QWidget* parent) {
    // Its placement goes to a scratch file: the child window of that class keeps its own.
    IniFile scratch;
    std::unique_ptr<QWidget> window =
        TableWindowRegistry::instance().create(className, TableWindowContext{main.data(), main, &scratch});
    auto* table = dynamic_cast<TableWindowInterface*>(window.get());
    if (!table)
        return false;
    ModalTableWindow dialog(std::move(window), parent);
    table->setCaptionToShownRows();
    table->startAdding();
    dialog.exec();
    return true;
}

ModalTableWindow::ModalTableWindow(std::unique_ptr<QWidget> window, QWidget* parent)
    : QDialog(parent), m_window(window.release()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_window);
    setWindowTitle(m_window->windowTitle());
    resize(m_window->size().expandedTo(QSize(640, 480)));
    m_window->installEventFilter(this);
}

// The table window's own Close hides it once its close query agreed: the dialog ends with it.
bool ModalTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Hide && isVisible())
        QDialog::reject();
    else if (watched == m_window && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(m_window->windowTitle());
    return QDialog::eventFilter(watched, event);
}

void ModalTableWindow::reject() {
    if ((m_window->isHidden() || m_window->close()) && isVisible())
        QDialog::reject();
}

} // namespace tv
