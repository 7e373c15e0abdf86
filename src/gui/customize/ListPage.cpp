/*
 * Lays out every list page the same way: a form row with the caption and the list editor, then a
 * box holding the page's own fields, then a stretch. The fields box starts disabled and follows
 * editingChanged, so its fields take input only while a record is added or edited.
 */
#include "gui/customize/ListPage.h"

#include "core/data/DataModule.h"
#include "gui/customize/ListEditor.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tv {

QLineEdit* textField(QWidget* parent, const QString& name, int maxLength) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    return field;
}

ListPage::ListPage(DataModule& data, const QString& table, const QString& caption,
                   const QString& descriptionField, QWidget* parent)
    : QWidget(parent), m_data(data), m_list(new ListEditor(data.mainCursor(table), descriptionField, this)),
      m_fieldsBox(new QWidget(this)), m_fields(new QFormLayout(m_fieldsBox)) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    auto* label = new QLabel(caption, this);
    label->setBuddy(m_list);
    top->addRow(label, m_list);
    layout->addLayout(top);
    m_fields->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_fieldsBox);
    // The stretch is item 2 of this layout; the account pages insert their test button there,
    // below the fields.
    layout->addStretch(1);
    m_fieldsBox->setEnabled(false);
    connect(m_list, &ListEditor::editingChanged, m_fieldsBox, &QWidget::setEnabled);
}

} // namespace tv
