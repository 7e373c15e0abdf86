/*
 * Shows the registrations cursor in a read-only grid where one row at a time can be selected. On
 * Ok or a double-click, it moves that cursor to the chosen row before closing. The grid starts on
 * the cursor's current row, or on the first row when there is none. The static pick calls build
 * the dialog, run it modally and report whether a row was taken, which leaves that registration
 * current on the cursor the caller passed or on the main registrations cursor.
 */
#include "gui/customers/TPickRegRecordForm.h"

#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "gui/customers/RegistrationColumns.h"
#include "gui/framework/GuiTexts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tv {

TPickRegRecordForm::TPickRegRecordForm(DataModule& data, QWidget* parent)
    : TPickRegRecordForm(data, data.mainCursor(tables::Registrations), parent) {}

TPickRegRecordForm::TPickRegRecordForm(DataModule& data, Cursor& registrations, QWidget* parent)
    : QDialog(parent), m_registrations(registrations) {
    setObjectName(QStringLiteral("TPickRegRecordForm"));
    setWindowTitle(WindowTexts::PickRegistrationCaption);
    // The model reads straight from the caller's cursor, so any restriction the caller put on it
    // limits the rows offered here.
    m_model = std::make_unique<GridModel>(registrations);
    m_model->setColumns(RegistrationColumns::fields());
    m_model->setDisplayText(
        [&data](const Record& record, const FieldDef& field) { return data.displayText(record, field); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(WindowTexts::PickRegistrationHeading));
    m_grid = new QTableView;
    m_grid->setModel(m_model.get());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    RegistrationColumns::applyWidths(*m_grid);
    // A negative current row falls back to selecting row 0, so Ok works at once on an unpositioned
    // cursor.
    const int current = m_model->currentRow();
    m_grid->selectRow(current >= 0 ? current : 0);
    layout->addWidget(m_grid, 1);
    // A double-click goes through the overridden accept, so it moves the cursor exactly as Ok
    // does.
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(WindowTexts::OkButtonCaption, QDialogButtonBox::AcceptRole);
    buttons->addButton(WindowTexts::CancelCaption, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 300);
}

TPickRegRecordForm::~TPickRegRecordForm() = default;

void TPickRegRecordForm::accept() {
    const QModelIndex chosen = m_grid->currentIndex();
    // With no current cell, or when the cursor cannot reach the row's id, the dialog stays open
    // instead of closing with nothing chosen.
    if (!chosen.isValid() ||
        !m_registrations.gotoRowId(m_model->rowIdAt(chosen.row())))
        return;
    QDialog::accept();
}

bool TPickRegRecordForm::pick(DataModule& data, QWidget* parent) {
    return pick(data, data.mainCursor(tables::Registrations), parent);
}

bool TPickRegRecordForm::pick(DataModule& data, Cursor& registrations, QWidget* parent) {
    TPickRegRecordForm dialog(data, registrations, parent);
    // True only when accept got as far as QDialog::accept, that is, after the cursor reached the
    // chosen row.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tv
