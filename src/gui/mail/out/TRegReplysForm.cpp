/*
 * Registers and runs the table window over registration replies. It has a four-column grid and an
 * inspector with choice editors for the product and the attachment kind. The attachment file and
 * reply text fields are read-only and change only through the file browser and the rich text
 * editor. updateOwnCommands enables Copy, the reply-text action and the browse action from the
 * browsing state and the current record. fieldEdited, copyRecord and editText call it after
 * changing the record. The kStatic attachment kind needs a file: invalidField rejects a blank
 * path, and fieldEdited clears the path when the kind moves away from kStatic.
 */
#include "gui/mail/out/TRegReplysForm.h"

#include "core/base/StringRes.h"
#include "core/customers/RegistrationChoices.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/RecordCopy.h"
#include "core/mail/out/MergeDelimiters.h"
#include "core/mail/out/RichText.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/mail/out/TGetMergeFieldsForm.h"
#include "gui/richtext/RichTextEditor.h"
#include "gui/widgets/MemoColumn.h"
#include "gui/widgets/SettingColor.h"
#include "gui/widgets/TableGrid.h"

#include <QAction>
#include <QLineEdit>

namespace tv {

namespace {

const QString kClassName = QStringLiteral("TRegReplysForm");
// kStatic is the attachment kind stored with a fixed file. kTextColumn is the grid position of
// Text, fourth in setGridColumns.
constexpr int kStatic = 1;
constexpr int kTextColumn = 3;

const TableWindowRegistry::Registered<TRegReplysForm> registration({
    .className = kClassName,
    .menuText = WindowTexts::RegistrationReplysMenuText,
    .shortcut = Qt::CTRL | Qt::Key_Y,
    .hint = WindowTexts::RegistrationReplys,
    .icon = "mail-reply-sender",
    .helpTopic = HelpTopic::RegistrationReplys,
    .menuOrder = 6,
    .desktopOrder = 5,
});

} // namespace

TRegReplysForm::TRegReplysForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, kClassName, tables::RegistrationReplys, parent) {
    using Editor = RecordViewField::Editor;
    // The second value of each pair is the column width.
    setGridColumns({{fields::RegistrationReplys::ReplyNum, 7},
                    {fields::RegistrationReplys::ProductNum, 10},
                    {fields::RegistrationReplys::Description, 30},
                    {fields::RegistrationReplys::Text, 7}});
    // The saved sort position defaults to 1: the default order goes second.
    setSortIndexes(
        {QStringLiteral("RegReplysTableIndex1"), fields::RegistrationReplys::Description, QStringLiteral("ByProdNum")});

    // Entries of the product popup index m_productNums, which prepareProducts refills before each
    // popup. The stored number is shown as it is.
    RecordViewField product(fields::RegistrationReplys::ProductNum, Editor::Choice);
    product.shownText = [](const QVariant& value) { return value.toString(); };
    product.pickedValue = [this](int entry) { return m_productNums.at(size_t(entry)); };
    product.beforePopup = [this] { return prepareProducts(); };
    RecordViewField kind(fields::RegistrationReplys::EMailAttachment, Editor::Choice);
    // A null kind shows as empty. The picked entry's index is stored as the value, so the order of
    // codes::attachmentKinds defines the stored codes.
    kind.shownText = [](const QVariant& value) {
        return value.isNull() ? QString() : codes::caption(codes::attachmentKinds, value.toInt());
    };
    kind.pickedValue = [](int entry) { return QVariant(entry); };
    RecordViewField file(fields::RegistrationReplys::EMailAttachmentFile);
    file.ellipsis = [this] { browseAttachment(); };
    RecordViewField text(fields::RegistrationReplys::Text);
    // The inspector shows only whether the text is blank, never the text itself.
    text.shownText = [](const QVariant& value) {
        return RichText::isBlank(value.toString()) ? codes::emptyRules : codes::yes;
    };
    text.ellipsis = [this] { editText(); };
    setInspectorFields({product,
                        {fields::RegistrationReplys::Description, Editor::Text},
                        {fields::RegistrationReplys::EMailSubject, Editor::Text},
                        kind,
                        file,
                        text});
    inspector().setChoices(fields::RegistrationReplys::EMailAttachment, codes::attachmentKinds);
    // Both editors are cast to QLineEdit and made read-only, so they change only through their
    // ellipsis actions.
    for (const QString& readOnly :
         {fields::RegistrationReplys::EMailAttachmentFile, fields::RegistrationReplys::Text})
        qobject_cast<QLineEdit*>(inspector().editor(readOnly))->setReadOnly(true);
    setInspectorRowLimits(0, 2);
    setDesignedSize(QSize(600, 400));

    // updateOwnCommands returns early until these actions exist.
    m_copy = new QAction(WindowTexts::CopyCaption, this);
    m_reply = new QAction(WindowTexts::ReplyTextCaption, this);
    m_browse = new QAction(QStringLiteral("..."), this);
    connectGuarded(m_copy, &QAction::triggered, this, &TRegReplysForm::copyRecord);
    connectGuarded(m_reply, &QAction::triggered, this, &TRegReplysForm::editText);
    connectGuarded(m_browse, &QAction::triggered, this, &TRegReplysForm::browseAttachment);
    addCommandButton(m_copy);
    addCommandButton(m_reply);
    addAction(m_browse);

    // The memo column on Text opens the same editor as the reply-text command.
    new MemoColumn(grid(), kTextColumn, [this] { editText(); });
    connect(&inspector(), &RecordView::fieldEdited, this, &TRegReplysForm::fieldEdited);
}

QString TRegReplysForm::captionText(qint64 count) const {
    return QString(WindowTexts::RegReplysCaption).arg(count);
}

// A value can be read only while a record is being edited or the cursor has a current row.
bool TRegReplysForm::isStatic() const {
    return (cursor().isEditing() || !cursor().isEmpty()) &&
           cursor().value(fields::RegistrationReplys::EMailAttachment).toInt() == kStatic;
}

void TRegReplysForm::updateOwnCommands() {
    if (!m_copy)
        return;
    // Copy needs a browsed record. The reply text opens whenever a record is being edited, or when
    // browsing a record whose text is not blank. Browse works only while editing a kStatic record.
    const bool edit = isBrowsing() && !cursor().isEmpty();
    m_copy->setEnabled(edit);
    m_reply->setEnabled(
        !isBrowsing() ||
        (edit && !RichText::isBlank(cursor().value(fields::RegistrationReplys::Text).toString())));
    m_browse->setEnabled(!isBrowsing() && isStatic());
}

void TRegReplysForm::fieldEdited(const QString& field) {
    // Only a fixed file goes with a Static attachment.
    if (field == fields::RegistrationReplys::EMailAttachment && !isStatic() &&
        !cursor().isNull(fields::RegistrationReplys::EMailAttachmentFile))
        cursor().setValue(fields::RegistrationReplys::EMailAttachmentFile, QVariant());
    // Runs after every field edit, so a change of kind immediately updates the browse action.
    updateOwnCommands();
}

void TRegReplysForm::copyRecord() {
    if (!isBrowsing() || cursor().isEmpty())
        return;
    // The source is taken before addRecord moves the cursor to the new row. inspector().load then
    // shows the copied values.
    const Record source = cursor().record();
    addRecord();
    fillAsCopy(cursor(), source, fields::RegistrationReplys::Description);
    inspector().load();
    updateOwnCommands();
}

void TRegReplysForm::browseAttachment() {
    if (isBrowsing() || !isStatic())
        return;
    const QString path = prompt().chooseFile(
        this, {PromptService::FileDialog::Open, QString(),
               cursor().value(fields::RegistrationReplys::EMailAttachmentFile).toString(), QString()});
    // A cancelled dialog returns an empty path and leaves the file as it was.
    if (!path.isEmpty())
        cursor().setValue(fields::RegistrationReplys::EMailAttachmentFile, path);
    inspector().markAll();
}

void TRegReplysForm::editText() {
    if (isBrowsing() && cursor().isEmpty())
        return;
    // While browsing, the editor opens read-only with no data-fields command. The text is stored
    // only if the editor was accepted, was editable, was modified and the record is still being
    // edited.
    const bool editable = !isBrowsing();
    RichTextEditor editor(WindowTexts::RegistrationReplyTitle,
                          cursor().value(fields::RegistrationReplys::Text).toString(),
                          RichTextEditor::Kind::Formatted, editable, this);
    if (editable) {
        auto* fields = new QAction(WindowTexts::DataFieldsCaption, &editor);
        fields->setObjectName(QStringLiteral("DataFieldsAction"));
        // The action belongs to the editor and captures it by reference, so it cannot outlive the
        // dialog.
        connectGuarded(fields, &QAction::triggered, this, [this, &editor] { insertMergeField(editor); });
        editor.addCommand(fields);
    }
    if (editor.exec() != QDialog::Accepted || !editable || !editor.isModified() || isBrowsing())
        return;
    const QString stored = editor.text();
    // An empty result is stored as null rather than as an empty string.
    cursor().setValue(fields::RegistrationReplys::Text, stored.isEmpty() ? QVariant() : QVariant(stored));
    updateOwnCommands();
}

void TRegReplysForm::insertMergeField(RichTextEditor& editor) {
    const auto choice =
        TGetMergeFieldsForm::pick(&editor, [this] { main().showHelpTopic(HelpTopic::MergeFields); });
    if (!choice)
        return;
    // The chosen field is wrapped in the configured merge delimiters and inserted in the delimiter
    // colour from the settings.
    const MergeDelimiters delimiters = MergeDelimiters::fromSettings(data().settings());
    editor.insertColoured(delimiters.start + choice->field + delimiters.end,
                          settingColor(data().settings().intValue(SettingKey::ReplyDelimiterColor)));
}

bool TRegReplysForm::prepareProducts() {
    const Choices products = RegistrationChoices::productsWithNumber(data().database());
    // With no products, the popup is refused. Adding products is offered only while the product
    // field is still blank. Choice texts and m_productNums stay parallel by index.
    if (products.empty()) {
        if (inspector().editorText(fields::Products::ProductNum).trimmed().isEmpty() &&
            prompt().askYesNo(this, WindowTexts::NoProductsAddNow))
            main().openTableWindow(QStringLiteral("TProductsForm"), true);
        return false;
    }
    QStringList texts;
    m_productNums.clear();
    for (const Choice& product : products) {
        texts << product.text;
        m_productNums.push_back(product.value);
    }
    inspector().setChoices(fields::Products::ProductNum, texts);
    return true;
}

std::optional<QString> TRegReplysForm::invalidField() {
    // The base checks run first, so their field is reported before the attachment-file rule.
    if (auto field = TableWindow::invalidField())
        return field;
    if (isStatic() &&
        cursor().value(fields::RegistrationReplys::EMailAttachmentFile).toString().trimmed().isEmpty())
        return fields::RegistrationReplys::EMailAttachmentFile;
    return std::nullopt;
}

void TRegReplysForm::deleteCurrent() {
    // Asks with the record's description and removes it only on Yes, then refreshes the grid rows.
    if (!prompt().askYesNo(this,
                           QString(StringRes::DeleteNamedQuestion)
                               .arg(cursor().value(fields::RegistrationReplys::Description).toString())))
        return;
    cursor().remove();
    refreshRows();
}

} // namespace tv
