#pragma once

#include "core/base/WindowPlacement.h"

class QWidget;

namespace tv {

// Where a window's frame stands: its state and its normal rectangle. A maximised or minimised
// frame is brought back to normal to read that rectangle.
WindowPlacement framePlacement(QWidget& frame);

// Puts the frame where the placement says. A window never placed before opens below and right
// of those already open, starting over at the corner where the next step would leave the area.
void placeFrame(QWidget& frame, const WindowPlacement& placement);

} // namespace tv
