#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tv {

// The image of a tool-bar button: a short glyph on a rounded coloured tile, drawn at the
// sizes the tool bar asks for, so the program ships no image files.
QIcon toolBarIcon(const QString& glyph, const QColor& colour);

} // namespace tv
