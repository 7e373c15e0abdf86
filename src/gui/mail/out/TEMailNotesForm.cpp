/*
 * Runs a table window over the e-mail notes: a grid of number, description and body, an inspector
 * for description and subject, and Copy and ENote buttons. The rich-text body appears only as a
 * marker and is changed in a RichTextEditor dialog, which can be opened from the inspector's
 * ellipsis, the grid's memo column or ENote. updateOwnCommands enables both commands from the
 * browse state and the current record, and copyRecord and editText call it after they change the
 * record.
 */
#include "gui/mail/out/TEMailNotesForm.h"

#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/RecordCopy.h"
#include "core/mail/out/RichText.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/richtext/RichTextEditor.h"
#include "gui/widgets/MemoColumn.h"
#include "gui/widgets/TableGrid.h"

#include <QAction>
#include <QLineEdit>

namespace tv {

namespace {

const QString kClassName = QStringLiteral("TEMailNotesForm");
constexpr int kTextColumn = 2;
constexpr int kDesignedInspectorHeight = 72;

// Registers the form under kClassName with its menu text, Ctrl+N shortcut, help topic and menu and
// desktop ordering.
const TableWindowRegistry::Registered<TEMailNotesForm> registration({
    .className = kClassName,
    .menuText = WindowTexts::EMailNotesMenuText,
    .shortcut = Qt::CTRL | Qt::Key_N,
    .hint = WindowTexts::EmailNotesTitle,
    .icon = "accessories-text-editor",
    .helpTopic = HelpTopic::EMailNotes,
    .menuOrder = 9,
    .desktopOrder = 9,
});

} // namespace

TEMailNotesForm::TEMailNotesForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, kClassName, tables::EMailNotes, parent) {
    setGridColumns({{fields::EMailNotes::NoteNum, 7},
                    {fields::EMailNotes::Description, 30},
                    {fields::EMailNotes::Text, 7}});
    // The saved sort position defaults to 1: the default order goes second.
    setSortIndexes({QStringLiteral("Description"), QStringLiteral("EMailNotesTableIndex1")});

    RecordViewField text(fields::EMailNotes::Text);
    text.shownText = [](const QVariant& value) {
        // A body that RichText::isBlank judges empty shows codes::emptyRules and any other body
        // shows codes::yes, so the inspector shows a marker rather than the markup.
        return RichText::isBlank(value.toString()) ? codes::emptyRules : codes::yes;
    };
    text.ellipsis = [this] { editText(); };
    setInspectorFields({{fields::EMailNotes::Description, RecordViewField::Editor::Text},
                        {fields::EMailNotes::Subject, RecordViewField::Editor::Text},
                        text});
    // The body's editor is read-only, so the text changes only through editText; the cast expects
    // this field's editor to be a QLineEdit.
    qobject_cast<QLineEdit*>(inspector().editor(fields::EMailNotes::Text))->setReadOnly(true);
    setFixedInspectorHeight(kDesignedInspectorHeight);
    setDesignedSize(QSize(520, 380));

    m_copy = new QAction(WindowTexts::CopyCaption, this);
    m_note = new QAction(WindowTexts::ENoteCaption, this);
    connectGuarded(m_copy, &QAction::triggered, this, &TEMailNotesForm::copyRecord);
    connectGuarded(m_note, &QAction::triggered, this, &TEMailNotesForm::editText);
    addCommandButton(m_copy);
    addCommandButton(m_note);
    new MemoColumn(grid(), kTextColumn, [this] { editText(); });
}

QString TEMailNotesForm::captionText(qint64 count) const {
    return QString(WindowTexts::EmailNotesCaption).arg(count);
}

void TEMailNotesForm::updateOwnCommands() {
    // Does nothing until the constructor has created the actions, since m_copy is null before
    // that.
    if (!m_copy)
        return;
    const bool edit = isBrowsing() && !cursor().isEmpty();
    m_copy->setEnabled(edit);
    // While editing, ENote is available. While browsing, it needs a current record whose body is
    // not blank, so a browsed note with an empty body disables it.
    m_note->setEnabled(!isBrowsing() ||
                       (edit && !RichText::isBlank(cursor().value(fields::EMailNotes::Text).toString())));
}

void TEMailNotesForm::copyRecord() {
    if (!isBrowsing() || cursor().isEmpty())
        return;
    // The source record is taken before addRecord moves the cursor to the new row, and fillAsCopy
    // then fills that new row from it.
    const Record source = cursor().record();
    addRecord();
    fillAsCopy(cursor(), source, fields::EMailNotes::Description);
    // Reloads the inspector so that it shows the copied values.
    inspector().load();
    updateOwnCommands();
}

// The body can be changed whenever the note could be: a change to a browsed note starts its edit.
void TEMailNotesForm::editText() {
    if (isBrowsing() && cursor().isEmpty())
        return;
    // While browsing, the dialog opens read-only unless the Edit command is enabled; outside
    // browsing it is always editable.
    const bool editable = !isBrowsing() || action(Command::Edit)->isEnabled();
    const auto stored = RichTextEditor::edit(this, WindowTexts::EmailNotesTitle,
                                             cursor().value(fields::EMailNotes::Text).toString(),
                                             RichTextEditor::Kind::Formatted, editable);
    // With no stored result the record is left as it was, and no edit is started.
    if (!stored)
        return;
    if (isBrowsing())
        editRecord();
    // An empty text is stored as a null value rather than as an empty string.
    cursor().setValue(fields::EMailNotes::Text, stored->isEmpty() ? QVariant() : QVariant(*stored));
    updateOwnCommands();
}

void TEMailNotesForm::deleteCurrent() {
    if (!prompt().askYesNo(this, QString(StringRes::DeleteNamedQuestion)
                                     .arg(cursor().value(fields::EMailNotes::Description).toString())))
        return;
    cursor().remove();
    refreshRows();
}

} // namespace tv
