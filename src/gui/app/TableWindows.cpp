/*
 * Keeps at most one table window per class name in the MDI area and routes every open, close and
 * broadcast through that bookkeeping. open either brings an existing frame forward or asks the
 * registry for a new widget, wraps it in a self-deleting MDI frame and records it in m_frames. The
 * QPointer entries turn null when a frame is deleted, and frameOf also ignores hidden or empty
 * frames. As a result, a window that is closed but not yet deleted already counts as gone. The
 * broadcasts (desktop saving, record counts, user settings) walk only the windows frameOf still
 * reports.
 */
#include "gui/app/TableWindows.h"

#include "core/base/Settings.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/TableWindowInterface.h"
#include "gui/framework/TableWindowRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tv {

namespace {

// Null frames and widgets that do not implement the interface both yield nullptr, so callers need
// one check.
TableWindowInterface* interfaceOf(QMdiSubWindow* frame) {
    return frame ? dynamic_cast<TableWindowInterface*>(frame->widget()) : nullptr;
}

} // namespace

TableWindows::TableWindows(QMdiArea& area, MainServices& main) : m_area(area), m_main(main) {}

QMdiSubWindow* TableWindows::frameOf(const QString& className) const {
    const auto found = m_frames.find(className);
    // A closed frame waits for deletion: it no longer counts as open.
    if (found == m_frames.end() || !found->second || found->second->isHidden() || !found->second->widget())
        return nullptr;
    return found->second;
}

QWidget* TableWindows::find(const QString& className) const {
    QMdiSubWindow* frame = frameOf(className);
    return frame ? frame->widget() : nullptr;
}

// Returns the inner widget, or nullptr when the class is unregistered or its widget lacks
// TableWindowInterface.
QWidget* TableWindows::open(const QString& className, bool startAdding, IniFile* desktop) {
    QMdiSubWindow* frame = frameOf(className);
    if (frame)
        bringToFront(frame);
    else if (create(className, desktop))
        frame = frameOf(className);
    TableWindowInterface* window = interfaceOf(frame);
    if (!window)
        return nullptr;
    // Adding starts only from browsing, so a record already being edited in a reopened window is
    // not disturbed.
    if (startAdding && window->isBrowsing())
        window->startAdding();
    return frame->widget();
}

// An unknown class name gives a null widget and returns quietly; a registered widget without the
// interface is warned about and destroyed by the unique_ptr.
QWidget* TableWindows::create(const QString& className, IniFile* desktop) {
    std::unique_ptr<QWidget> widget =
        TableWindowRegistry::instance().create(className, TableWindowContext{m_main.data(), m_main, desktop});
    auto* window = dynamic_cast<TableWindowInterface*>(widget.get());
    if (!window) {
        if (widget)
            qWarning("Table window %s does not implement TableWindowInterface", qPrintable(className));
        return nullptr;
    }
    // The MDI area takes ownership once the pointer is released; WA_DeleteOnClose makes a close
    // delete the frame and its widget.
    QMdiSubWindow* frame = m_area.addSubWindow(widget.release());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    m_frames[className] = frame;
    // The entry is erased only if its pointer is null. If a new frame has meanwhile been stored
    // under the same name, its live pointer keeps the entry.
    connect(frame, &QObject::destroyed, this, [this, className] {
        const auto found = m_frames.find(className);
        if (found != m_frames.end() && !found->second)
            m_frames.erase(found);
    });

    // Placement is restored before the frame is shown, so the window does not appear first at a
    // default spot.
    window->restorePlacement();
    // insert(...).second is true only the first time a class name is inserted, so openingFirstTime
    // runs once per name per program run.
    if (m_openedBefore.insert(className).second)
        window->openingFirstTime();
    window->setCaptionToShownRows();
    if (!frame->isVisible())
        frame->show();
    // With the auto-open setting on, the data inspector is opened as soon as the window has been
    // shown.
    if (m_main.settings().boolValue(SettingKey::AutoOpenDataInsp))
        window->openInspectorOnOpen();
    return frame->widget();
}

void TableWindows::bringToFront(QMdiSubWindow* frame) {
    // A minimised frame is restored first; otherwise activating it would leave it as an icon.
    if (frame->isMinimized())
        frame->showNormal();
    m_area.setActiveSubWindow(frame);
    frame->raise();
    frame->widget()->setFocus();
}

// Returns true when nothing is open; false when the window refuses to close, and then its entry
// stays.
bool TableWindows::close(const QString& className) {
    QMdiSubWindow* frame = frameOf(className);
    if (!frame)
        return true;
    if (!frame->close())
        return false;
    // The frame is deleted later; erasing now keeps a later open from finding the dying frame.
    m_frames.erase(className); // deleted later; never found again
    return true;
}

bool TableWindows::closeAll() {
    bool allClosed = true;
    // The loop runs over a copied list because close erases from m_frames. close(...) is evaluated
    // first, so every window is still asked after one refuses.
    for (const QString& className : openClassNames())
        allClosed = close(className) && allClosed;
    return allClosed;
}

QStringList TableWindows::openClassNames() const {
    QStringList names;
    for (const auto& [className, frame] : m_frames) {
        if (frameOf(className))
            names << className;
    }
    return names;
}

// Each frame is looked up again per name, so a window that closes during an earlier action is
// skipped.
template <typename Action> void TableWindows::forEachWindow(Action action) {
    for (const QString& className : openClassNames()) {
        if (TableWindowInterface* window = interfaceOf(frameOf(className)))
            action(*window);
    }
}

void TableWindows::saveIntoDesktop(IniFile& desktop) {
    forEachWindow([&desktop](TableWindowInterface& window) { window.saveIntoDesktop(desktop); });
}

void TableWindows::resetRecordCounts() {
    forEachWindow([](TableWindowInterface& window) { window.setCaptionToRecordCount(); });
}

void TableWindows::reapplyUserSettings() {
    forEachWindow([](TableWindowInterface& window) { window.reapplyUserSettings(); });
}

} // namespace tv
