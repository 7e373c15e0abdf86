#include "app/TableWindowInterface.h"

#include <QMdiSubWindow>

namespace tv {

bool TableWindowInterface::closeWindow(QWidget& window) {
    // Closing only the inner widget would leave its empty frame in the MDI area.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        return frame->close();
    return window.close();
}

} // namespace tv
