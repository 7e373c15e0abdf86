/*
 * Turns a stored setting value into a QColor: none gives an invalid colour, system values a
 * palette colour, and others the RGB bytes.
 */
#include "gui/widgets/SettingColor.h"

#include <QPalette>
#include <QToolTip>

namespace tv {

namespace {
constexpr quint32 kSystemColour = 0x80000000u;
} // namespace

QColor settingColor(int stored) {
    const auto bits = quint32(stored);
    if (stored == StoredColour::None)
        return {};
    if (bits & kSystemColour) {
        if (stored == StoredColour::InfoBackground)
            return QToolTip::palette().color(QPalette::ToolTipBase);
        if (stored == StoredColour::ButtonFace)
            return QPalette().color(QPalette::Button);
        // Any other system index falls back to the base colour.
        return QPalette().color(QPalette::Base);
    }
    // Example: 0x0000FF00 gives red 0, green 255, blue 0.
    return QColor(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

} // namespace tv
