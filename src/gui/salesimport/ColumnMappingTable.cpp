/*
 * A three-column table with one row per column of a sales file: the header name, the first data
 * row's value, and a combo choosing which sale value that column gives. Row indexes equal file
 * column indexes, and choiceOf reads the combo of a row. showFile rebuilds the rows, showMapping
 * sets the combos from a SalesMapping, and columns() reads them back. The combos keep every sale
 * value on at most one row, because a user choice resets any other row holding the same value to
 * none.
 */
#include "gui/salesimport/ColumnMappingTable.h"

#include "gui/framework/GuiTexts.h"

#include <QComboBox>
#include <QHeaderView>

namespace tv {

ColumnMappingTable::ColumnMappingTable(QWidget* parent) : QTableWidget(0, 3, parent) {
    setObjectName(QStringLiteral("ColumnMapping"));
    setHorizontalHeaderLabels({WindowTexts::SalesColumnHeader, WindowTexts::SalesFirstRowHeader,
                               WindowTexts::SalesGivesHeader});
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    verticalHeader()->hide();
    // Cells are display-only; the combos in column 2 are the only inputs.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
}

void ColumnMappingTable::showFile(const QStringList& header, const QStringList& firstRow) {
    m_header = header;
    setRowCount(int(header.size()));
    for (int row = 0; row < header.size(); ++row) {
        setItem(row, 0, new QTableWidgetItem(header[row]));
        // value() gives an empty string when the first row is shorter than the header.
        setItem(row, 1, new QTableWidgetItem(firstRow.value(row)));
        auto* choice = new QComboBox(this);
        // The "none" entry at index 0 carries no data, so its currentData() is invalid.
        choice->addItem(WindowTexts::SalesNone);
        for (const SaleValueInfo& info : saleValues())
            choice->addItem(WindowTexts::SaleValueCaptions[int(info.value)], int(info.value));
        // activated fires only on user choices, so showMapping's setCurrentIndex neither clears
        // other rows nor emits changed.
        connect(choice, &QComboBox::activated, this, [this, row] {
            // A value comes from one column: choosing it here takes it from any other.
            const QVariant chosen = choiceOf(row)->currentData();
            // An invalid value (none) skips the loop, since any number of rows may give nothing.
            for (int other = 0; chosen.isValid() && other < rowCount(); ++other)
                if (other != row && choiceOf(other)->currentData() == chosen)
                    choiceOf(other)->setCurrentIndex(0);
            emit changed();
        });
        setCellWidget(row, 2, choice);
    }
}

QComboBox* ColumnMappingTable::choiceOf(int column) const {
    return static_cast<QComboBox*>(cellWidget(column, 2));
}

void ColumnMappingTable::showMapping(const SalesMapping& mapping) {
    for (int row = 0; row < rowCount(); ++row)
        choiceOf(row)->setCurrentIndex(0);
    // For each value only the first of its names found in the header is used. Names {"Total",
    // "Amount"} with only "Amount" in the file map to the Amount row.
    for (const auto& [value, names] : mapping.columns) {
        for (const QString& name : names) {
            const int row = headerColumn(m_header, name);
            if (row < 0)
                continue;
            QComboBox* choice = choiceOf(row);
            choice->setCurrentIndex(choice->findData(int(value)));
            break;
        }
    }
}

std::map<SaleValue, QStringList> ColumnMappingTable::columns() const {
    std::map<SaleValue, QStringList> columns;
    for (int row = 0; row < rowCount(); ++row)
        if (const QVariant value = choiceOf(row)->currentData(); value.isValid())
            columns[SaleValue(value.toInt())] = {m_header[row]};
    return columns;
}

} // namespace tv
