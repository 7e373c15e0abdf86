/*
 * Keeps one list of registration columns with widths in characters. fields gives the names in that
 * order, and applyWidths sizes the grid's columns by position.
 */
#include "gui/customers/RegistrationColumns.h"

#include "core/data/FieldNames.h"

#include <QTableView>

namespace tv::RegistrationColumns {

const std::vector<std::pair<QString, int>>& withWidths() {
    static const std::vector<std::pair<QString, int>> columns = {
        {fields::Registrations::RegNum, 7},      {fields::Registrations::NumUpgrades, 5},
        {fields::Registrations::UserName, 20},   {fields::Registrations::ProductName, 20},
        {fields::Registrations::DateBought, 10}, {fields::Registrations::EMail, 8},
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
