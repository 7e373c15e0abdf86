#include "gui/customers/RegistrationColumns.h"

#include <QTableView>

namespace tv::RegistrationColumns {

const std::vector<std::pair<QString, int>>& withWidths() {
    static const std::vector<std::pair<QString, int>> columns = {
        {QStringLiteral("RegNum"), 7},      {QStringLiteral("NumUpgrades"), 5},
        {QStringLiteral("UserName"), 20},   {QStringLiteral("ProductName"), 20},
        {QStringLiteral("DateBought"), 10}, {QStringLiteral("EMail"), 8},
    };
    return columns;
}

QStringList fields() {
    QStringList names;
    for (const auto& [field, width] : withWidths())
        names << field;
    return names;
}

void applyWidths(QTableView& grid) {
    const int charWidth = grid.fontMetrics().averageCharWidth();
    for (int i = 0; i < int(withWidths().size()); ++i)
        grid.setColumnWidth(i, withWidths()[size_t(i)].second * charWidth + 8);
}

} // namespace tv::RegistrationColumns
