/*
 * Shows one colour held as a stored integer and lets the user change it. setStored paints a swatch
 * icon from that integer. pick loads the colour list into the picker's custom slots, opens the
 * picker on the current colour and sends an accepted choice back through setStored.
 */
#include "gui/customize/ColorButton.h"

#include "gui/widgets/SettingColor.h"

#include <QColorDialog>
#include <QPixmap>

namespace tv {

namespace {

// A line of the colour list: "ColorA=BBGGRR" or just the hex value, as the settings store colours.
QColor listedColour(const QString& line) {
    // Reads the text after the last '=' as hex; with no '=' the whole line is read. A line that
    // does not parse gives an invalid colour, which pick skips.
    bool ok = false;
    const int stored = line.section(QLatin1Char('='), -1).trimmed().toInt(&ok, 16);
    return ok ? settingColor(stored) : QColor();
}

// Packs red into the low byte, green into the next and blue above it: red 255, green 128, blue 0
// gives 0x0080FF.
int toStored(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

} // namespace

ColorButton::ColorButton(const QStringList& customColours, QWidget* parent)
    : QToolButton(parent), m_customColours(customColours) {
    setIconSize(QSize(40, 14));
    connect(this, &QToolButton::clicked, this, &ColorButton::pick);
}

void ColorButton::setStored(int stored) {
    m_stored = stored;
    QPixmap swatch(iconSize());
    const QColor colour = settingColor(stored);
    swatch.fill(colour.isValid() ? colour : QColor(Qt::transparent));
    setIcon(swatch);
}

void ColorButton::pick() {
    // Valid list entries fill the custom slots in order; entries past the picker's slot count are
    // dropped.
    int slot = 0;
    for (const QString& line : m_customColours) {
        const QColor colour = listedColour(line);
        if (colour.isValid() && slot < QColorDialog::customCount())
            QColorDialog::setCustomColor(slot++, colour);
    }
    const QColor chosen = QColorDialog::getColor(settingColor(m_stored), this);
    if (chosen.isValid())
        setStored(toStored(chosen));
}

} // namespace tv
