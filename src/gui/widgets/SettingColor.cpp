#include "widgets/SettingColor.h"

#include <QPalette>
#include <QToolTip>

namespace tv {

namespace {
constexpr quint32 kSystemColour = 0x80000000u;
constexpr int kInfoBackground = 0x18;
} // namespace

QColor settingColor(int stored) {
    const auto bits = quint32(stored);
    if (bits & kSystemColour) {
        if (int(bits & 0xFFu) == kInfoBackground)
            return QToolTip::palette().color(QPalette::ToolTipBase);
        return QPalette().color(QPalette::Base);
    }
    return QColor(int(bits & 0xFFu), int((bits >> 8) & 0xFFu), int((bits >> 16) & 0xFFu));
}

} // namespace tv
