/*
 * Reads and restores a window frame's state and normal rectangle, and cascades frames that have no
 * stored placement inside their MDI area. framePlacement leaves the frame in the normal state
 * after reading it. placeFrame sets the rectangle, may shift it by cascading, and applies the
 * state last.
 */
#include "gui/widgets/FramePlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QWidget>

namespace tv {

namespace {

void cascade(QWidget& frame) {
    auto* sub = qobject_cast<QMdiSubWindow*>(&frame);
    // Only a subwindow inside an MDI area is cascaded; any other frame keeps the rectangle just
    // set.
    if (!sub || !sub->mdiArea())
        return;
    const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) + 4;
    const QSize room = sub->mdiArea()->viewport()->size();
    int others = int(sub->mdiArea()->subWindowList().size()) - 1;
    // Example: with a step of 24, an 800x600 viewport and a 400x300 frame, min(16, 12) + 1 gives
    // 13 positions, so the fourteenth window starts again at the corner. The max keeps the modulo
    // from dividing by zero when the frame is larger than the area.
    const int fits =
        std::max(1, std::min((room.width() - frame.width()) / step, (room.height() - frame.height()) / step) + 1);
    others %= fits;
    frame.move(others * step, others * step);
}

} // namespace

WindowPlacement framePlacement(QWidget& frame) {
    const Qt::WindowStates states = frame.windowState();
    WindowPlacement placement;
    placement.state = states & Qt::WindowMaximized   ? WindowPlacement::Maximised
                      : states & Qt::WindowMinimized ? WindowPlacement::Minimised
                                                     : WindowPlacement::Normal;
    if (placement.state != WindowPlacement::Normal)
        frame.setWindowState(Qt::WindowNoState);
    const QRect rect = frame.geometry();
    placement.left = rect.left();
    placement.top = rect.top();
    placement.width = rect.width();
    placement.height = rect.height();
    return placement;
}

void placeFrame(QWidget& frame, const WindowPlacement& placement) {
    frame.setGeometry(placement.left, placement.top, placement.width, placement.height);
    if (!placement.placed)
        cascade(frame);
    if (placement.state == WindowPlacement::Maximised)
        frame.setWindowState(Qt::WindowMaximized);
    else if (placement.state == WindowPlacement::Minimised)
        frame.setWindowState(Qt::WindowMinimized);
}

} // namespace tv
