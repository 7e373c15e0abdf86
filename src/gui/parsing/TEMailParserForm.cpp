/*
 * A table window over the EMail Parsers table, registered for the menus with its shortcut, icon
 * and help topic. The grid shows number, description and rule count; the inspector edits how a
 * parser recognises mails and shows the rule count read-only, with an ellipsis that opens the rule
 * editor. Four command buttons open rules, copy, import and export, and updateOwnCommands enables
 * them by browsing state and whether a record exists. Storing, deleting and importing all end in
 * parsersChanged, which recounts parsers without sender, announces the changes and reloads grid
 * and inspector.
 */
#include "gui/parsing/TEMailParserForm.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/RecordCopy.h"
#include "core/parsing/ExchangeFile.h"
#include "core/parsing/ParserExport.h"
#include "core/parsing/ParserImport.h"
#include "core/parsing/ParserRecords.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/parsing/TBuildEmailParserForm.h"
#include "gui/widgets/MemoColumn.h"
#include "gui/widgets/TableGrid.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>

namespace tv {

namespace {

const QString kClassName = QStringLiteral("TEMailParserForm");
// The third grid column, the rule count, which MemoColumn makes open the rule editor.
constexpr int kRulesColumn = 2;

// Built at static initialisation with the window's menu text, shortcut, hint, icon, help topic and
// its places in menu and desktop order.
const TableWindowRegistry::Registered<TEMailParserForm> registration({
    .className = kClassName,
    .menuText = WindowTexts::EMailParsersMenuText,
    .shortcut = Qt::CTRL | Qt::Key_M,
    .hint = WindowTexts::EmailParsers,
    .icon = "edit-find-replace",
    .helpTopic = HelpTopic::EMailParsers,
    .menuOrder = 7,
    .desktopOrder = 6,
});

} // namespace

TEMailParserForm::TEMailParserForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, kClassName, tables::EMailParsers, parent) {
    using Editor = RecordViewField::Editor;
    setGridColumns({{fields::EMailParsers::ParserNum, 7},
                    {fields::EMailParsers::Description, 30},
                    {fields::EMailParsers::HasItems, 10}});
    setSortIndexes({QStringLiteral("Description")});

    RecordViewField rules(fields::EMailParsers::HasItems);
    // A rule count of zero reads as the "none" text; any other count shows as its number.
    rules.shownText = [](const QVariant& value) {
        return value.toInt() == 0 ? WindowTexts::None : value.toString();
    };
    rules.ellipsis = [this] { openRules(); };
    setInspectorFields({{fields::EMailParsers::Description, Editor::Text},
                        {fields::EMailParsers::Subject, Editor::Text},
                        {fields::EMailParsers::FromEmail},
                        {fields::EMailParsers::PartialMatch, Editor::Check},
                        RecordViewField::coded(fields::EMailParsers::DateOrder, codes::dateOrders),
                        RecordViewField::coded(fields::EMailParsers::RefundKind, codes::refundKinds),
                        rules});
    inspector().setChoices(fields::EMailParsers::DateOrder, codes::dateOrders);
    inspector().setChoices(fields::EMailParsers::RefundKind, codes::refundKinds);
    // The rule count is not typed in, so its editor only shows it; the ellipsis remains the way to
    // the rules.
    qobject_cast<QLineEdit*>(inspector().editor(fields::EMailParsers::HasItems))->setReadOnly(true);
    setDesignedSize(QSize(720, 380));

    m_rules = new QAction(WindowTexts::RulesCommandCaption, this);
    m_copy = new QAction(WindowTexts::CopyCaption, this);
    m_import = new QAction(WindowTexts::ImportCaption, this);
    m_export = new QAction(WindowTexts::ExportCaption, this);
    connectGuarded(m_rules, &QAction::triggered, this, &TEMailParserForm::openRules);
    connectGuarded(m_copy, &QAction::triggered, this, &TEMailParserForm::copyParser);
    connectGuarded(m_import, &QAction::triggered, this, &TEMailParserForm::importParsers);
    connectGuarded(m_export, &QAction::triggered, this, &TEMailParserForm::exportParser);
    // The buttons appear in this order: rules, copy, import, export.
    for (QAction* own : {m_rules, m_copy, m_import, m_export})
        addCommandButton(own);

    new MemoColumn(grid(), kRulesColumn, [this] { openRules(); });
}

QString TEMailParserForm::captionText(qint64 count) const {
    return QString(WindowTexts::EmailParsersCaption).arg(count);
}

void TEMailParserForm::updateOwnCommands() {
    // Guards against a call before the actions exist; m_rules stays null until the constructor
    // creates it.
    if (!m_rules)
        return;
    const bool browsing = isBrowsing();
    const bool any = !cursor().isEmpty();
    // Rules open in any state as long as a record exists; copy, import and export need browsing,
    // and import alone also works on an empty table.
    m_rules->setEnabled(any);
    m_copy->setEnabled(browsing && any);
    m_import->setEnabled(browsing);
    m_export->setEnabled(browsing && any);
}

void TEMailParserForm::openRules() {
    // The rule editor opens on the parser number of the current record, so a record still being
    // inserted must be saved first.
    if (cursor().state() == CursorState::Insert) {
        prompt().inform(this, WindowTexts::SaveNewRecordFirst);
        return;
    }
    if (cursor().isEmpty()) {
        prompt().inform(this, WindowTexts::NeedParserRecord);
        return;
    }
    {
        TBuildEmailParserForm editor(TableWindowContext{data(), main()},
                                     cursor().value(fields::EMailParsers::ParserNum).toInt(), this);
        editor.exec();
    }
    refreshRows(); // the rule count follows the rules
    inspector().load();
}

void TEMailParserForm::copyParser() {
    if (!isBrowsing() || cursor().isEmpty())
        return;
    // Taken before addRecord moves the cursor to the new record.
    const Record source = cursor().record();
    addRecord();
    fillAsCopy(cursor(), source, fields::EMailParsers::Description);
    inspector().load();
    if (!saveChanges()) {
        // The storage error was shown: the copy is abandoned.
        cancelChanges();
        return;
    }
    // The rules are copied only after the new record is stored, since the new parser number is
    // read from the cursor after saving.
    copyParserRules(data().database(), source.integer(fields::EMailParsers::ParserNum),
                    cursor().value(fields::EMailParsers::ParserNum).toInt());
    refreshRows();
    inspector().load();
}

void TEMailParserForm::importParsers() {
    if (!isBrowsing())
        return;
    const QStringList paths =
        prompt().chooseFiles(this, {PromptService::FileDialog::Open, QString(), data().home().parsersDir(),
                                    WindowTexts::ParserFileFilter});
    // A cancelled dialog gives an empty list, and nothing happens.
    if (!paths.isEmpty())
        importFiles(paths);
}

void TEMailParserForm::importFiles(const QStringList& paths) {
    // Each message of the import is shown in turn; parsersChanged runs afterwards whatever the
    // messages say.
    const ParserImportResult result = importParserFiles(data().database(), paths);
    for (const QString& message : result.messages)
        prompt().inform(this, message);
    parsersChanged();
}

void TEMailParserForm::exportParser() {
    if (!isBrowsing() || cursor().isEmpty())
        return;
    // The default file is the description plus ".EMP" in the parsers folder, e.g. description
    // "Shop" gives "Shop.EMP" there.
    const QString suggested =
        QDir(data().home().parsersDir())
            .filePath(cursor().value(fields::EMailParsers::Description).toString() + QStringLiteral(".EMP"));
    const QString path =
        prompt().chooseFile(this, {PromptService::FileDialog::Save, WindowTexts::ExportParserTitle, suggested,
                                   WindowTexts::ParserFileFilter});
    if (path.isEmpty())
        return;
    try {
        // The export gives back a second file name, shown with the chosen path; an exchange file
        // error is shown instead.
        const QString ruleFile = tv::exportParser(
            data().database(), cursor().value(fields::EMailParsers::ParserNum).toInt(), path);
        prompt().inform(this, QString(WindowTexts::ParserExported).arg(path, ruleFile));
    } catch (const ExchangeFile::Error& e) {
        prompt().error(this, QString::fromStdString(e.what()));
    }
}

// Any stored record, new or not, counts as a parser change.
void TEMailParserForm::recordStored(bool) {
    parsersChanged();
}

void TEMailParserForm::deleteCurrent() {
    if (refusedWhileEditing({tables::EMailParserItems}))
        return;
    // No is the default answer.
    if (!prompt().askYesNo(this,
                           QString(StringRes::DeleteNamedQuestion)
                               .arg(cursor().value(fields::EMailParsers::Description).toString()),
                           PromptService::Answer::No))
        return;
    // A database error is shown, and the lists are refreshed afterwards all the same.
    try {
        deleteParser(data().database(), cursor().value(fields::EMailParserItems::ParserNum).toInt());
    } catch (const DbError& e) {
        prompt().error(this, e.message());
    }
    parsersChanged();
}

void TEMailParserForm::parsersChanged() {
    // The count is redone before the changes are announced, then grid and inspector reload.
    data().countParsersWithoutSender();
    data().announceChanges();
    refreshRows();
    inspector().load();
}

} // namespace tv
