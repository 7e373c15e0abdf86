#pragma once

#include <QColor>

namespace tv {

// System colours as the settings store them (0x80000000 plus the system colour's index), and
// "none": a row shown in the grid's own colour.
namespace StoredColour {
inline constexpr int WindowBackground = int(0x80000005u);
inline constexpr int ButtonFace = int(0x8000000Fu);
inline constexpr int InfoBackground = int(0x80000018u);
inline constexpr int None = 0x1FFFFFFF;
} // namespace StoredColour

// A colour as the settings store it: 0x00BBGGRR, or 0x80000000 plus a system colour index
// (of which the grids use the tool-tip background); an invalid colour for "none".
QColor settingColor(int stored);

} // namespace tv
