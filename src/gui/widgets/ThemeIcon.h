#pragma once

#include <QIcon>

namespace tv {

// An icon by its freedesktop name ("document-save") from the desktop's icon theme, or from the
// program's own fallback set where that theme has none.
QIcon themeIcon(const char* name);

} // namespace tv
