#pragma once

#include "base/WindowPlacement.h"

class QWidget;

namespace tv {

// Where a window's frame stands: its state and its normal rectangle. A maximised or minimised
// frame is brought back to normal to read that rectangle.
WindowPlacement framePlacement(QWidget& frame);

} // namespace tv
