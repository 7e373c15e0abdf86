#include "app/ScreenshotTour.h"

#include "app/MainWindow.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QTimer>

namespace tv {

namespace {

constexpr int SettleMs = 400; // lets the windows lay out and paint

// "TProductsForm" -> "products"
QString fileNameFor(const QString& className) {
    QString name = className;
    if (name.startsWith(QLatin1Char('T')))
        name.remove(0, 1);
    if (name.endsWith(QStringLiteral("Form")))
        name.chop(4);
    return name.toLower();
}

} // namespace

ScreenshotTour::ScreenshotTour(MainWindow& window, const QString& directory)
    : QObject(&window), m_window(window), m_directory(directory) {
    connect(&window, &MainWindow::startedUp, this,
            [this] { QTimer::singleShot(SettleMs, this, &ScreenshotTour::start); });
}

void ScreenshotTour::start() {
    QDir().mkpath(m_directory);
    save(QStringLiteral("main-window"));
    // The File menu lists the table windows; the greyed ones are not available.
    for (QAction* action : m_window.menuBar()->actions().constFirst()->menu()->actions()) {
        if (action->isEnabled() && action->objectName().startsWith(QLatin1Char('T')))
            m_pending << action->objectName();
    }
    next();
}

void ScreenshotTour::next() {
    if (!m_shown.isEmpty()) {
        save(fileNameFor(m_shown));
        m_window.closeTableWindow(m_shown);
        m_shown.clear();
    }
    if (m_pending.isEmpty()) {
        m_window.close();
        return;
    }
    m_shown = m_pending.takeFirst();
    m_window.openTableWindow(m_shown);
    QTimer::singleShot(SettleMs, this, &ScreenshotTour::next);
}

void ScreenshotTour::save(const QString& name) {
    const QString path = QDir(m_directory).filePath(name + QStringLiteral(".png"));
    if (!m_window.grab().save(path))
        qWarning("Cannot write %s", qPrintable(path));
}

} // namespace tv
