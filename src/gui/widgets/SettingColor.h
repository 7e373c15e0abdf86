#pragma once

#include <QColor>

namespace tv {

// A colour as the settings store it: 0x00BBGGRR, or 0x80000000 plus a system colour index
// (of which the grids use the tool-tip background).
QColor settingColor(int stored);

} // namespace tv
