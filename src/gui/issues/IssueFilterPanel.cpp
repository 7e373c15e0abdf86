/*
 * Builds and runs the filter panel of an issue list: a grid of tick and choice pairs for the
 * priority and for each coded field of the kind's table. reloadEntries refills the coded choices
 * from the value lists, showChoices puts a filter into the widgets, and chosen reads them back
 * into a filter. The priority choice is addressed by position and the coded choices by entry
 * number.
 */
#include "gui/issues/IssueFilterPanel.h"

#include "core/data/CodeTexts.h"
#include "core/issues/IssueLookups.h"
#include "gui/framework/GuiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

namespace tv {

namespace {

// One entry per panel row, in the order the rows are built: priority first, then the coded fields.
struct FilterRow {
    const char* name; // the object names' stem, the same in every language
    GuiText caption;
};
constexpr FilterRow kFilterRows[] = {{"Priority", WindowTexts::Priority},
                                     {"Status", WindowTexts::Status},
                                     {"Type", WindowTexts::Type},
                                     {"OS", WindowTexts::OS}};

} // namespace

IssueFilterPanel::IssueFilterPanel(const Database& db, IssueKind kind, QWidget* parent)
    : QWidget(parent), m_db(db), m_kind(kind) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    // One row for the priority plus one per coded field, each taking its caption and names from
    // kFilterRows at the same position.
    const size_t rows = 1 + IssueTable::of(kind).codedFields.size();
    for (size_t i = 0; i < rows; ++i) {
        const FilterRow& filter = kFilterRows[i];
        Row row{new QCheckBox(filter.caption), new QComboBox};
        // For example, the first row's widgets are named "PriorityFilter" and
        // "PriorityFilterAllow".
        row.choice->setObjectName(QLatin1String(filter.name) + QStringLiteral("Filter"));
        row.check->setObjectName(QLatin1String(filter.name) + QStringLiteral("FilterAllow"));
        // Two pairs per line.
        layout->addWidget(row.check, int(i / 2), int(i % 2) * 2);
        // Row i goes to grid line i / 2. An even i fills columns 0 and 1 and an odd i fills
        // columns 2 and 3, so i = 2 starts the second line.
        layout->addWidget(row.choice, int(i / 2), int(i % 2) * 2 + 1);
        m_rows.push_back(row);
    }
    // Only the choice columns stretch, so the ticks keep their natural width.
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    m_rows.front().choice->addItems(codes::priorities); // the value lists are read when the panel opens
}

void IssueFilterPanel::reloadEntries() {
    const IssueTable& table = IssueTable::of(m_kind);
    for (size_t i = 0; i < table.codedFields.size(); ++i) {
        QComboBox* box = m_rows[i + 1].choice;
        // The entry shown before the refill is found again by its number. If it has gone, findData
        // gives -1 and std::max selects the first entry.
        const QVariant kept = box->currentData();
        box->clear();
        for (const IssueLookups::Entry& entry : IssueLookups::values(m_db, m_kind, table.codedFields[i].type))
            box->addItem(entry.text, entry.number);
        if (kept.isValid())
            box->setCurrentIndex(std::max(0, box->findData(kept)));
    }
}

void IssueFilterPanel::showChoices(const IssueFilter& filter) {
    m_rows.front().check->setChecked(filter.priority.on);
    // The priority value is a position in codes::priorities.
    m_rows.front().choice->setCurrentIndex(filter.priority.value);
    for (size_t i = 0; i < filter.coded.size(); ++i) {
        m_rows[i + 1].check->setChecked(filter.coded[i].on);
        // A saved entry that is gone shows nothing chosen.
        m_rows[i + 1].choice->setCurrentIndex(m_rows[i + 1].choice->findData(filter.coded[i].value));
    }
}

IssueFilter IssueFilterPanel::chosen(const IssueFilter& base) const {
    IssueFilter f = base;
    f.priority.on = m_rows.front().check->isChecked();
    // With no priority chosen (index -1), the value becomes 0.
    f.priority.value = std::max(0, m_rows.front().choice->currentIndex());
    for (size_t i = 0; i < f.coded.size(); ++i) {
        f.coded[i].on = m_rows[i + 1].check->isChecked();
        const QVariant entry = m_rows[i + 1].choice->currentData();
        // A coded field with nothing chosen keeps the value from base.
        if (entry.isValid())
            f.coded[i].value = entry.toInt();
    }
    return f;
}

} // namespace tv
