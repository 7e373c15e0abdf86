/*
 * Builds the program icon from painted tiles: each tile is a rounded square with a gradient from
 * lighter at the top to darker at the bottom. The icon gets one pixmap each at 16, 24, 32 and 48
 * pixels.
 */
#include "gui/app/ProgramIcon.h"

#include <QPainter>
#include <QPixmap>

namespace tv {

namespace {

QPixmap tile(const QString& glyph, const QColor& colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, 1, size - 2, size - 2);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour.darker(115));
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, size / 6.0, size / 6.0);

    QFont font = painter.font();
    font.setBold(true);
    // Glyphs of two or more characters get a smaller font; at size 32 that is 12 pixels instead of
    // 19.
    font.setPixelSize(glyph.size() > 1 ? size * 2 / 5 : size * 3 / 5);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, glyph);
    return pixmap;
}

} // namespace

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(tile(QStringLiteral("Tv"), QColor(0x1f4e79), size));
    return icon;
}

} // namespace tv
