/*
 * Fills a read-only grid with one row per order field and one column per sample, showing what the
 * edited rules make of each sample's text. showOutcomes rebuilds all cells from a SampleOutcome
 * per sample, which compares the saved and the edited parser. A changed value gets bold text, a
 * tooltip with the saved value and a hidden marker; a key field the outcome reports missing gets a
 * red cell, and its column heading turns red. isChanged, isFlagged and valueText read back the
 * state left by the last showOutcomes call.
 */
#include "gui/parsing/SampleValuesTable.h"

#include "core/parsing/SampleOutcome.h"
#include "gui/framework/GuiTexts.h"

#include <QHeaderView>

namespace tv {

namespace {
// Marks a cell whose value differs from the saved rules. isChanged reads this role, not the
// colour, because a missing-field cell keeps its red background even when changed.
constexpr int kChangedRole = Qt::UserRole + 1;
} // namespace

const QColor SampleValuesTable::kChangedColor(255, 236, 150);
const QColor SampleValuesTable::kMissingColor(255, 170, 170);

SampleValuesTable::SampleValuesTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("SampleValuesTable"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are fixed here, and a row's index is its OrderField value; isChanged and valueText rely
    // on that.
    setRowCount(kOrderFieldCount);
    QStringList names;
    for (int field = 0; field < kOrderFieldCount; ++field)
        names << orderFieldName(OrderField(field));
    setVerticalHeaderLabels(names);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void SampleValuesTable::showOutcomes(const std::vector<ParserSample>& samples, const EmailParser& saved,
                                     const EmailParser& edited) {
    // The old items go first, then the column count follows the new sample list and every flag
    // resets to false.
    clearContents();
    setColumnCount(int(samples.size()));
    m_flagged.assign(samples.size(), false);
    for (int column = 0; column < int(samples.size()); ++column) {
        const SampleOutcome outcome(saved, edited, samples[size_t(column)].text());
        QStringList lacking;
        // Missing-field cells are created before the value loop, which reuses them, so they keep
        // the missing colour.
        for (OrderField missing : outcome.missingKeyFields()) {
            lacking << QString(WindowTexts::SampleLacks).arg(orderFieldName(missing));
            auto* cell = new QTableWidgetItem;
            cell->setBackground(kMissingColor);
            setItem(int(missing), column, cell);
        }
        for (int row = 0; row < kOrderFieldCount; ++row) {
            const OrderField field = OrderField(row);
            QTableWidgetItem* cell = item(row, column);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(row, column, cell);
            }
            cell->setText(outcome.values().text(field));
            if (outcome.changed(field)) {
                QFont bold = font();
                bold.setBold(true);
                cell->setFont(bold);
                // Only a cell with no background yet gets the changed colour, so red wins over
                // yellow.
                if (cell->background().style() == Qt::NoBrush)
                    cell->setBackground(kChangedColor);
                cell->setData(kChangedRole, true);
                cell->setToolTip(QString(WindowTexts::SampleChanged).arg(outcome.savedValues().text(field)));
            }
        }
        auto* heading = new QTableWidgetItem(samples[size_t(column)].description);
        // A column is flagged only when at least one key field is missing; the heading tooltip has
        // one line per missing field.
        if (!lacking.isEmpty()) {
            m_flagged[size_t(column)] = true;
            heading->setForeground(Qt::red);
            heading->setToolTip(lacking.join(QLatin1Char('\n')));
        }
        setHorizontalHeaderItem(column, heading);
    }
    resizeColumnsToContents();
}

bool SampleValuesTable::isChanged(int sample, OrderField field) const {
    const QTableWidgetItem* cell = item(int(field), sample);
    return cell && cell->data(kChangedRole).toBool();
}

bool SampleValuesTable::isFlagged(int sample) const {
    // A negative index, or one past the last shown sample, gives false.
    return sample >= 0 && sample < int(m_flagged.size()) && m_flagged[size_t(sample)];
}

QString SampleValuesTable::valueText(int sample, OrderField field) const {
    const QTableWidgetItem* cell = item(int(field), sample);
    // Gives an empty string where no cell exists, e.g. for a sample index beyond the shown
    // columns.
    return cell ? cell->text() : QString();
}

} // namespace tv
