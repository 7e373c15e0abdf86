/*
 * A grid over the upgrades cursor. A GridModel reads the kColumns fields plus ProductIDs::Fraud
 * and Upgrades::Currency and shows product and version numbers as their texts, and a GridDelegate
 * marks fraud rows. A RecordView on the same cursor is the grid's inspector, opened under a row by
 * openView. Selection and cursor follow each other: syncToCursor moves the selection to the
 * cursor's row without letting rowChanged react, and rowChanged moves the cursor when the user
 * picks another row, unless an edit is under way.
 */
#include "gui/customers/UpgradesGrid.h"

#include "core/customers/RegistrationChoices.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "gui/framework/RecordView.h"
#include "gui/widgets/GridDelegate.h"

namespace tv {

namespace {

// Field and designed width per column. This order sets both the columns() list and the widths
// handed to setDesignedWidths.
const std::vector<std::pair<QString, int>> kColumns = {
    {fields::Registrations::CurrVersionNum, 10},
    {fields::ProductIDs::ProductIDNum, 10},
    {fields::Registrations::DateBought, 10},
    {fields::Users::EMail, 5},
};

} // namespace

UpgradesGrid::UpgradesGrid(DataModule& data, Cursor& upgrades, QWidget* parent)
    : TableGrid(parent), m_cursor(upgrades) {
    setObjectName(QStringLiteral("UpgradesGrid"));
    m_model = std::make_unique<GridModel>(upgrades);
    m_model->setAlsoRead({fields::ProductIDs::Fraud, fields::Upgrades::Currency});
    m_model->setColumns(columns());
    // The DataModule is captured by reference, so it must outlive the model.
    m_model->setDisplayText([&data](const Record& record, const FieldDef& field) {
        // Numbers of other tables show as their texts.
        const auto textOf = [&](const QString& table, const QString& key, const QString& shown) {
            // Looks up the record's value under the key field of the given table and returns that
            // row's shown field. For example, a ProductIDNum shows as that product's
            // RegistrationID.
            return RegistrationChoices::shownText(data.database(), table, key,
                                                  record.value(field.name), shown);
        };
        if (field.name == fields::ProductIDs::ProductIDNum)
            return textOf(tables::ProductIDs, fields::ProductIDs::ProductIDNum,
                          fields::ProductIDs::RegistrationID);
        if (field.name == fields::Registrations::CurrVersionNum)
            return textOf(tables::Versions, fields::Versions::VersionNum, fields::Versions::Version);
        return data.displayText(record, field);
    });
    setModel(m_model.get());
    m_delegate = new GridDelegate(*this, this);
    m_delegate->setFraudTest([this](int row) {
        // A row without a record counts as not fraud.
        const auto record = m_model->recordAt(row);
        return record && record->flag(fields::ProductIDs::Fraud);
    });
    setItemDelegate(m_delegate);
    std::vector<int> widths;
    for (const auto& [field, width] : kColumns)
        widths.push_back(width);
    setDesignedWidths(widths);
    m_inspector = new RecordView(upgrades, data);
    setInspector(m_inspector);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &UpgradesGrid::rowChanged);
}

UpgradesGrid::~UpgradesGrid() = default;

QStringList UpgradesGrid::columns() {
    QStringList fields;
    for (const auto& [field, width] : kColumns)
        fields << field;
    return fields;
}

void UpgradesGrid::openView(int height) {
    // The height is kept so that syncToCursor can reopen the view at the same height when the row
    // changes.
    m_viewHeight = height;
    const int row = m_model->currentRow();
    // While inserting, or when the cursor's row is not in the model (currentRow below zero), the
    // view goes under the grid's current index.
    showInspector(m_cursor.state() == CursorState::Insert || row < 0 ? currentIndex().row() : row, height);
    m_inspector->load();
}

void UpgradesGrid::reload() {
    m_model->reload();
    fitColumnsToContents();
    syncToCursor();
}

void UpgradesGrid::syncToCursor() {
    const int row = m_model->currentRow();
    {
        // The blocked signals and the m_syncing flag both keep rowChanged from moving the cursor
        // in answer to this selection change.
        const QSignalBlocker block(selectionModel());
        m_syncing = true;
        if (row >= 0)
            selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                          QItemSelectionModel::Rows);
        else
            selectionModel()->clearSelection();
        m_syncing = false;
    }
    // Only an open view is moved, and during Insert it stays under the current index as in
    // openView.
    if (isInspectorShown())
        showInspector(m_cursor.state() == CursorState::Insert ? currentIndex().row() : row, m_viewHeight);
    viewport()->update();
}

void UpgradesGrid::rowChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (m_syncing || !current.isValid())
        return;
    // While an edit is under way the selection snaps back to the previous row, or stays on the
    // current one when there is none. Signals are blocked so this snap does not re-enter here, and
    // the cursor does not move.
    if (m_cursor.isEditing()) {
        const QSignalBlocker block(selectionModel());
        selectionModel()->setCurrentIndex(previous.isValid() ? previous : current,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    const qint64 rowId = m_model->rowIdAt(current.row());
    // A zero row id is skipped, and so is the row the cursor already stands on.
    if (rowId && rowId != m_cursor.rowId())
        m_cursor.gotoRowId(rowId);
}

} // namespace tv
