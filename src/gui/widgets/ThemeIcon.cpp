#include "gui/widgets/ThemeIcon.h"

namespace tv {

QIcon themeIcon(const char* name) {
    // The bundled set is a theme of its own in the resources (":/icons/tallyvane").
    static const bool fallbackSet = [] {
        QIcon::setFallbackThemeName(QStringLiteral("tallyvane"));
        return true;
    }();
    Q_UNUSED(fallbackSet)
    return QIcon::fromTheme(QLatin1String(name));
}

} // namespace tv
