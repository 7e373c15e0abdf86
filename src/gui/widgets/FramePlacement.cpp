#include "widgets/FramePlacement.h"

#include <QWidget>

namespace tv {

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

} // namespace tv
