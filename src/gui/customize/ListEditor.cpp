/*
 * A one-line record navigator over a Cursor. It shows a drop-down of each record's description
 * field, which is swapped for a line edit while a record is inserted or edited, next to insert,
 * delete, edit, post and cancel buttons. The cursor alone holds the state. Each action moves or
 * changes the cursor and then calls showState, which sets the visible widget, the buttons and,
 * through the show hook, the page's own fields. Pages add their fields and rules through Hooks:
 * show, write, firstMissing, refusal and question texts, and steps run before and after post and
 * delete.
 */
#include "gui/customize/ListEditor.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/Cursor.h"
#include "core/data/UniqueSave.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/StoreThrough.h"
#include "gui/widgets/ThemeIcon.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

namespace tv {

ListEditor::ListEditor(Cursor& cursor, const QString& descriptionField, QWidget* parent)
    : QWidget(parent), m_cursor(cursor), m_field(descriptionField), m_stack(new QStackedWidget(this)),
      m_list(new QComboBox(this)), m_description(new QLineEdit(this)) {
    // Object names come from the table handle, so a handle X gives "XList" and "XDescription".
    m_list->setObjectName(cursor.def().handle + QStringLiteral("List"));
    m_description->setObjectName(cursor.def().handle + QStringLiteral("Description"));
    // With no field definition, or a size of zero, the edit has no length limit.
    if (const FieldDef* field = cursor.def().field(descriptionField); field && field->size > 0)
        m_description->setMaxLength(field->size);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_description);
    // One line high, like the combo box and line edit it swaps: a form must not stretch it.
    m_stack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_stack, 1);
    m_insert = addButton(WindowTexts::InsertNewRecord, "document-new", &ListEditor::insert);
    m_delete = addButton(WindowTexts::DeleteCurrentRecord, "edit-delete", &ListEditor::remove);
    m_edit = addButton(WindowTexts::EditCurrentRecord, "document-edit", &ListEditor::edit);
    // post returns a PostResult, so a lambda wraps it to be called the same way as the other
    // handlers.
    m_post =
        addButton(WindowTexts::PostRecordChanges, "document-save", [](ListEditor& self) { self.post(); });
    m_cancel = addButton(WindowTexts::CancelRecordChanges, "dialog-cancel", &ListEditor::cancel);
    connect(m_list, &QComboBox::activated, this, &ListEditor::choose);
    setFocusProxy(m_stack);
}

QToolButton* ListEditor::addButton(const QString& hint, const char* icon, Handler handler) {
    auto* button = new QToolButton(this);
    button->setIcon(themeIcon(icon));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    connect(button, &QToolButton::clicked, this, [this, handler] { handler(*this); });
    layout()->addWidget(button);
    return button;
}

bool ListEditor::isEditing() const {
    return m_cursor.isEditing();
}

void ListEditor::reload() {
    // Remembers the current row, because filling the list walks the cursor over every row.
    const qint64 current = m_cursor.rowId();
    m_list->clear();
    for (bool more = m_cursor.first(); more; more = m_cursor.next())
        m_list->addItem(m_cursor.record().text(m_field), m_cursor.rowId());
    // Returns to the remembered row. It falls back to the first row when there was none, when it
    // is gone or when it is out of the cursor's scope.
    if (current != 0)
        m_cursor.gotoRowId(current);
    if (m_cursor.rowId() == 0 || !m_cursor.inScope(m_cursor.rowId()))
        m_cursor.first();
    showState();
}

void ListEditor::choose(int index) {
    // Ignored while a record is being edited or inserted, and for index -1.
    if (index < 0 || m_cursor.isEditing())
        return;
    m_cursor.gotoRowId(m_list->itemData(index).toLongLong());
    showState();
}

// Everything shown follows the cursor: the chosen description, the page's fields, the
// navigator's buttons and which of drop-down and description field is in place.
void ListEditor::showState() {
    const bool editing = m_cursor.isEditing();
    // A record being inserted counts as shown even when the table has no rows.
    const bool empty = m_cursor.isEmpty() && !editing;
    // -1 clears the drop-down's selection.
    m_list->setCurrentIndex(empty ? -1 : m_list->findData(m_cursor.rowId()));
    m_list->setEnabled(m_list->count() > 0);
    m_stack->setCurrentWidget(editing ? static_cast<QWidget*>(m_description) : m_list);
    if (!editing)
        m_description->setText(m_list->currentText());
    m_insert->setEnabled(!editing);
    m_delete->setEnabled(!editing && !empty);
    m_edit->setEnabled(!editing && !empty);
    m_post->setEnabled(editing);
    m_cancel->setEnabled(editing);
    if (m_hooks.show)
        m_hooks.show(empty ? m_cursor.store().newRecord() : m_cursor.record());
    emit editingChanged(editing);
    emit shown();
}

void ListEditor::insert() {
    if (m_cursor.isEditing())
        return;
    m_cursor.insert();
    m_description->clear();
    showState();
    m_description->setFocus();
}

void ListEditor::edit() {
    if (m_cursor.isEditing() || m_cursor.isEmpty())
        return;
    if (m_hooks.editRefusal) {
        if (const QString refusal = m_hooks.editRefusal(); !refusal.isEmpty()) {
            prompt().error(this, refusal);
            return;
        }
    }
    m_cursor.edit();
    showState();
    // Loaded from the record itself rather than from the drop-down text that showState left in
    // place.
    m_description->setText(m_cursor.record().text(m_field));
    m_description->setFocus();
}

ListEditor::PostResult ListEditor::post() {
    // Returns Stored when nothing is in progress, so callers can post without checking first.
    if (!m_cursor.isEditing())
        return PostResult::Stored;
    // The description is checked first, then the page's fields; needsFocus is emitted before the
    // message and the first empty field then gets focus.
    QWidget* missing = m_description->text().trimmed().isEmpty() ? m_description : nullptr;
    if (!missing && m_hooks.firstMissing)
        missing = m_hooks.firstMissing();
    if (missing) {
        emit needsFocus();
        prompt().error(this, StringRes::FieldRequired);
        missing->setFocus();
        // Kept leaves the record open for editing.
        return PostResult::Kept;
    }
    try {
        // The trimmed description is written before the page's fields. Saving then goes through
        // storeThrough with saveUnique, and a duplicate is reported as DuplicateRecord against the
        // description field.
        m_cursor.setValue(m_field, m_description->text().trimmed());
        if (m_hooks.write)
            m_hooks.write(m_cursor);
        const auto refusal = storeThrough(m_cursor, [this](Record& record, bool isNew) {
            return saveUnique(m_cursor.database(), record, isNew, [this] {
                return Refusal{m_field, WindowTexts::DuplicateRecord};
            });
        });
        if (refusal) {
            prompt().error(this, refusal->message);
            return PostResult::Kept;
        }
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return PostResult::Kept;
    } catch (const std::exception& e) {
        prompt().error(this, QString::fromUtf8(e.what()));
        return PostResult::Failed;
    }
    // afterPost runs before reload, so a page can rebuild lists it derives before the drop-down is
    // refilled.
    if (m_hooks.afterPost)
        m_hooks.afterPost();
    reload();
    return PostResult::Stored;
}

void ListEditor::cancel() {
    if (!m_cursor.isEditing())
        return;
    m_cursor.cancel();
    showState();
}

void ListEditor::remove() {
    if (m_cursor.isEditing() || m_cursor.isEmpty())
        return;
    if (m_hooks.deleteRefusal) {
        if (const QString refusal = m_hooks.deleteRefusal(); !refusal.isEmpty()) {
            prompt().error(this, refusal);
            return;
        }
    }
    const QString question =
        m_hooks.deleteQuestion ? m_hooks.deleteQuestion()
                               : QString(StringRes::DeleteNamedQuestion).arg(m_cursor.record().text(m_field));
    // The question defaults to No.
    if (!prompt().askYesNo(this, question, PromptService::Answer::No))
        return;
    // beforeDelete can still cancel after the user has agreed; the currency and mailbox pages use
    // it to note or hide data first.
    if (m_hooks.beforeDelete && !m_hooks.beforeDelete())
        return;
    try {
        m_cursor.remove();
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return;
    }
    // afterDelete sees the cursor where remove left it, before reload fills the list again.
    if (m_hooks.afterDelete)
        m_hooks.afterDelete();
    reload();
}

} // namespace tv
