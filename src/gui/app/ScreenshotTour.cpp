#include "gui/app/ScreenshotTour.h"

#include "core/data/Cursor.h"
#include "core/data/FieldNames.h"
#include "gui/app/MainWindow.h"
#include "gui/customers/TRegistrationForm.h"
#include "gui/framework/TableWindow.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QTimer>

namespace tv {

namespace {

constexpr int SettleMs = 400; // lets the windows lay out and paint

// "TProductsForm" -> "products"
QString fileNameFor(const QString& className) {
    if (className == QLatin1String("TRegIDForm"))
        return QStringLiteral("code-pool");
    if (className == QLatin1String("TRegistrationForm"))
        return QStringLiteral("registrations");
    QString name = className;
    if (name.startsWith(QLatin1Char('T')))
        name.remove(0, 1);
    if (name.endsWith(QStringLiteral("Form")))
        name.chop(4);
    return name.toLower();
}

// The registrations window on a registration that has upgrades, with the upgrade's record view.
void showAnUpgrade(QWidget* window) {
    auto* registrations = qobject_cast<TRegistrationForm*>(window);
    if (!registrations || !registrations->cursor().locate({fields::Registrations::NumUpgrades}, {1}))
        return;
    registrations->closeInspector();
    registrations->openUpgrades();
    registrations->viewRecord();
}

} // namespace

ScreenshotTour::ScreenshotTour(MainWindow& window, const QString& directory)
    : QObject(&window), m_window(window), m_directory(directory) {
    connect(&window, &MainWindow::startedUp, this,
            [this] { QTimer::singleShot(SettleMs, this, &ScreenshotTour::start); });
}

void ScreenshotTour::start() {
    QDir().mkpath(m_directory);
    m_window.closeAllTableWindows(); // no tips dialog or other window in the pictures
    save(QStringLiteral("main-window"));
    // The File menu lists the table windows; the greyed ones are not available. Each is shown
    // with its record view open, as the user works in it.
    for (QAction* action : m_window.menuBar()->actions().constFirst()->menu()->actions()) {
        if (!action->isEnabled() || !action->objectName().startsWith(QLatin1Char('T')))
            continue;
        const QString className = action->objectName();
        m_shots.push_back({className, fileNameFor(className), [](QWidget* window) {
                               if (auto* table = qobject_cast<TableWindow*>(window))
                                   table->openInspector();
                           }});
        if (className == QLatin1String("TRegistrationForm"))
            m_shots.push_back({className, QStringLiteral("registration-upgrade"), showAnUpgrade});
    }
    next();
}

void ScreenshotTour::next() {
    if (!m_shown.isEmpty()) {
        save(m_shownFile);
        if (m_shots.empty() || m_shots.front().className != m_shown)
            m_window.closeTableWindow(m_shown);
        m_shown.clear();
    }
    if (m_shots.empty()) {
        m_window.close();
        return;
    }
    const Shot shot = m_shots.front();
    m_shots.pop_front();
    m_shown = shot.className;
    m_shownFile = shot.fileName;
    if (QWidget* window = m_window.openTableWindow(shot.className))
        shot.pose(window);
    QTimer::singleShot(SettleMs, this, &ScreenshotTour::next);
}

void ScreenshotTour::save(const QString& name) {
    const QString path = QDir(m_directory).filePath(name + QStringLiteral(".png"));
    if (!m_window.grab().save(path))
        qWarning("Cannot write %s", qPrintable(path));
}

} // namespace tv
