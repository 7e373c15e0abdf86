/*
 * Edits the rules of one email parser. It is a table window over this parser's rows of
 * EMailParserItems, with a record view whose rows are enabled, captioned and bounded by the rule's
 * positioning and data rule. Edits pass through fieldEdited, which corrects contradicting choices,
 * and through showApplicableRows, which also refreshes the commands. Before storeRecord saves a
 * rule, invalidField clamps its numbers and refuses it if it is incomplete. m_usedNames holds, per
 * merge-field group, the field names the stored rules fill: it is rebuilt from the database when
 * browsing resumes or rules are deleted or replaced, and changed in place while a data item is
 * picked. Storing, deleting and replacing rules each emit rulesStored.
 */
#include "gui/parsing/ParserRulesView.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/parsing/EmailParser.h"
#include "core/parsing/ExchangeFile.h"
#include "core/parsing/ParserImport.h"
#include "core/parsing/ParserRecords.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/framework/StoreThrough.h"

#include <QAction>
#include <QIntValidator>
#include <QLineEdit>

namespace tv {

namespace {

// Fields that apply only when the rule searches for a token; showApplicableRows disables them all
// under the Line and Col positioning. Entries 2 and 3 are also the check boxes placed in the
// inspector.
const QStringList kMatchRows{fields::EMailParserItems::Match, fields::EMailParserItems::Token,
                             fields::EMailParserItems::MatchCaseSensitive,
                             fields::EMailParserItems::MatchWholeWords};
// Fields that apply only to the UntilFound data rule; entries 1 and 2 are the inspector's check
// boxes.
const QStringList kUntilFoundRows{fields::EMailParserItems::UntilFound,
                                  fields::EMailParserItems::UntilFoundCaseSensitive,
                                  fields::EMailParserItems::UntilFoundWholeWords};
// The editor's own limit for counts and for line and column of "Line and Col".
constexpr int kEditorMax = 99999;

// Finds a numeric field's allowed range by a linear search of kRuleNumberRanges. A field without
// an entry throws std::out_of_range carrying its name, so every field passed here must have a
// range.
const RuleNumberRange& rangeOf(const QString& field) {
    for (const RuleNumberRange& range : kRuleNumberRanges) {
        if (range.field == field)
            return range;
    }
    throw std::out_of_range(field.toStdString());
}

} // namespace

ParserRulesView::ParserRulesView(const TableWindowContext& context, int parserNum, QWidget* parent)
    : TableWindow(context, QStringLiteral("TBuildEmailParserForm"), tables::EMailParserItems, parent),
      m_parserNum(parserNum) {
    using Editor = RecordViewField::Editor;
    // The window holds only this parser's rules, with no sort indexes and the data item as its
    // single grid column.
    cursor().setRange({parserNum});
    setSortIndexes({});
    setGridColumns({{fields::EMailParserItems::DataItem, 30}});

    RecordViewField dataField(fields::EMailParserItems::DataItem);
    dataField.ellipsis = [this] { pickDataItem(); };
    RecordViewField direction(fields::EMailParserItems::ForwardCopy, Editor::Choice);
    // A null value shows as empty text, true as forward and false as back.
    direction.shownText = [](const QVariant& value) {
        return value.isNull() ? QString() : value.toBool() ? codes::forward : codes::back;
    };
    // Entry 0 is forward in the choice list set on ForwardCopy below, so picking it stores true
    // and any other entry stores false.
    direction.pickedValue = [](int entry) { return QVariant(entry == 0); };
    // The texts show without the marker that keeps their trailing blank.
    RecordViewField token(fields::EMailParserItems::Token);
    RecordViewField untilFound(fields::EMailParserItems::UntilFound);
    for (RecordViewField* text : {&token, &untilFound})
        text->shownText = [](const QVariant& value) { return withoutEndMarker(value.toString()); };
    setInspectorFields({dataField,
                        RecordViewField::coded(fields::EMailParserItems::Positioning, codes::positionings),
                        {fields::EMailParserItems::Row},
                        {fields::EMailParserItems::Col},
                        {fields::EMailParserItems::Match},
                        token,
                        {kMatchRows[2], Editor::Check},
                        {kMatchRows[3], Editor::Check},
                        RecordViewField::coded(fields::EMailParserItems::DataRules, codes::dataRules),
                        direction,
                        {fields::EMailParserItems::CopyChars},
                        untilFound,
                        {kUntilFoundRows[1], Editor::Check},
                        {kUntilFoundRows[2], Editor::Check}});
    inspector().setChoices(fields::EMailParserItems::Positioning, codes::positionings);
    inspector().setChoices(fields::EMailParserItems::DataRules, codes::dataRules);
    inspector().setChoices(fields::EMailParserItems::ForwardCopy, {codes::forward, codes::back});
    // The data item is set only through the picker (pickDataItem, takeDataItem), which keeps a
    // name to one rule per group, so its editor is read-only.
    qobject_cast<QLineEdit*>(inspector().editor(fields::EMailParserItems::DataItem))->setReadOnly(true);
    for (const QString& number : {fields::EMailParserItems::Row, fields::EMailParserItems::Col,
                                  fields::EMailParserItems::Match, fields::EMailParserItems::CopyChars}) {
        auto* line = qobject_cast<QLineEdit*>(inspector().editor(number));
        // Each numeric editor gets a validator, owned by its line edit, with the field's stored
        // range. showApplicableRows later changes the bottom for Row and Col and relies on this
        // being a QIntValidator.
        line->setValidator(new QIntValidator(rangeOf(number).min, rangeOf(number).max, line));
    }
    setFitInspectorToRows(true);
    setInspectorRowLimits(0, 13);
    setHelpTopic(HelpTopic::EMailParserRules);

    m_copy = new QAction(WindowTexts::CopyCaption, this);
    m_replace = new QAction(WindowTexts::ReplaceCaption, this);
    m_dataItem = new QAction(WindowTexts::DataItemCaption, this);
    connectGuarded(m_copy, &QAction::triggered, this, &ParserRulesView::copyRule);
    connectGuarded(m_replace, &QAction::triggered, this, &ParserRulesView::replaceRules);
    connectGuarded(m_dataItem, &QAction::triggered, this, &ParserRulesView::pickDataItem);
    for (QAction* own : {m_copy, m_replace, m_dataItem})
        addCommandButton(own);

    // Typed edits and picked choices both go to fieldEdited, so a changed positioning or data rule
    // updates the dependent fields and rows at once. Moving to another rule re-applies the rows
    // for that rule's values.
    connect(&inspector(), &RecordView::fieldEdited, this, &ParserRulesView::fieldEdited);
    connect(&inspector(), &RecordView::choicePicked, this, &ParserRulesView::fieldEdited);
    connect(&cursor(), &Cursor::moved, this, &ParserRulesView::showApplicableRows);
    // Back in browse state, the names in use are those of the stored rules again: a name chosen
    // during an edit that was cancelled is free, and the rule's earlier one taken.
    connect(&cursor(), &Cursor::stateChanged, this, [this] {
        if (isBrowsing())
            collectUsedNames();
        showApplicableRows();
    });
    // Names and rows are set up for the starting position before any cursor signal has fired.
    collectUsedNames();
    showApplicableRows();
}

// Does nothing once the data module is closed. Otherwise it first drops this view's connections to
// the cursor, so cancelling a pending edit cannot call the stateChanged handler of a view being
// destroyed. Then it cancels that edit.
ParserRulesView::~ParserRulesView() {
    if (!data().isOpen())
        return;
    disconnect(&cursor(), nullptr, this, nullptr);
    if (cursor().isEditing())
        cursor().cancel();
}

QString ParserRulesView::captionText(qint64 count) const {
    return QString(WindowTexts::ParserRulesCaption).arg(count);
}

void ParserRulesView::updateOwnCommands() {
    // Does nothing until the constructor has created the actions.
    if (!m_copy)
        return;
    const bool browsing = isBrowsing();
    const bool rules = browsing && !cursor().isEmpty();
    // Add needs browse state and at least one record in the parsers table. Copy and replace need
    // browse state and a current rule. The data item picker is enabled only while a rule is being
    // edited.
    action(Command::Add)->setEnabled(browsing && !data().mainCursor(tables::EMailParsers).isEmpty());
    m_copy->setEnabled(rules);
    m_replace->setEnabled(rules);
    m_dataItem->setEnabled(!browsing);
}

void ParserRulesView::collectUsedNames() {
    // Reloads from the database the names that this parser's stored rules fill in each group. This
    // discards names taken or released during an edit.
    m_usedNames = filledNames(data().database(), m_parserNum);
}

void ParserRulesView::release(int group, const QString& name) {
    // A group number outside the three sets is ignored.
    if (group >= 0 && group < int(m_usedNames.size()))
        m_usedNames[size_t(group)].remove(name);
}

void ParserRulesView::addStarted() {
    // A new rule is tied to this parser before any field is edited, and the rows are shown again
    // for the new record.
    cursor().setValue(fields::EMailParserItems::ParserNum, m_parserNum);
    showApplicableRows();
}

void ParserRulesView::pickDataItem() {
    // Works only while editing; a cancelled picker leaves the rule unchanged.
    if (isBrowsing())
        return;
    const auto choice =
        TGetMergeFieldsForm::pick(this, [this] { main().showHelpTopic(HelpTopic::MergeFields); },
                                  TGetMergeFieldsForm::Purpose::ParserRules);
    if (choice)
        takeDataItem(choice->source, choice->field);
}

void ParserRulesView::takeDataItem(TGetMergeFieldsForm::Source source, const QString& name) {
    if (isBrowsing())
        return;
    // The source's enum value is the group index into m_usedNames and is stored as DataItemTable.
    // A name another rule of the same group fills is refused with a message. Picking the rule's
    // own current name again is refused too, because that name is in the set.
    const int group = int(source);
    if (m_usedNames[size_t(group)].contains(name)) {
        prompt().inform(this, QString(WindowTexts::NameUsedInGroup).arg(name));
        return;
    }
    // The previous name is released under its stored group, unless the data rule is an address
    // rule, whose DataItem holds the rule's caption rather than a field name. Example: changing
    // "A" in group 1 to "B" in group 1 removes A from set 1, adds B, and writes 1 and B to the
    // record.
    const QString previous = cursor().value(fields::EMailParserItems::DataItem).toString();
    if (!previous.isEmpty() && !isAddressRule(cursor().value(fields::EMailParserItems::DataRules).toInt()))
        release(cursor().value(fields::EMailParserItems::DataItemTable).toInt(), previous);
    m_usedNames[size_t(group)].insert(name);
    cursor().setValue(fields::EMailParserItems::DataItemTable, group);
    cursor().setValue(fields::EMailParserItems::DataItem, name);
    inspector().load();
}

void ParserRulesView::fieldEdited(const QString& field) {
    // Ignored in browse state. Only a change of positioning or data rule alters other fields, but
    // every edit shows the applicable rows again.
    if (isBrowsing())
        return;
    const int positioning = cursor().value(fields::EMailParserItems::Positioning).toInt();
    const int rule = cursor().value(fields::EMailParserItems::DataRules).toInt();
    if (field == fields::EMailParserItems::Positioning) {
        // A line start is not reached going to the line's end, nor the end going to its start.
        if (positioning == int(Positioning::MatchBeginOfLine) && rule == int(DataRule::UntilBeginOfLine))
            cursor().setValue(fields::EMailParserItems::DataRules, int(DataRule::UntilEndOfLine));
        else if (positioning == int(Positioning::MatchEndOfLine) && rule == int(DataRule::UntilEndOfLine))
            cursor().setValue(fields::EMailParserItems::DataRules, int(DataRule::UntilBeginOfLine));
        // load pushes the corrected data rule back into the editors.
        inspector().load();
    } else if (field == fields::EMailParserItems::DataRules) {
        const QString item = cursor().value(fields::EMailParserItems::DataItem).toString();
        // True when the data item text equals one of the data-rule captions from FullAddressType1
        // onwards, which only an address rule writes. A name not in the list gives index -1 and so
        // false.
        const bool itemIsAddressCaption = codes::dataRules.indexOf(item) >= int(DataRule::FullAddressType1);
        if (isAddressRule(rule)) {
            // An address rule fills its fields itself and is named after itself.
            if (!item.isEmpty() && !itemIsAddressCaption)
                release(cursor().value(fields::EMailParserItems::DataItemTable).toInt(), item);
            cursor().setValue(fields::EMailParserItems::DataItem, codes::caption(codes::dataRules, rule));
        } else if (itemIsAddressCaption) {
            // Leaving an address rule clears its caption, so a field name must be picked again;
            // invalidField refuses an empty data item.
            cursor().setValue(fields::EMailParserItems::DataItem, QVariant());
        }
        inspector().load();
    }
    showApplicableRows();
}

void ParserRulesView::showApplicableRows() {
    // In browse state with no rules, the positioning and rule are taken as 0 rather than read from
    // an empty cursor.
    const bool shown = !isBrowsing() || !cursor().isEmpty();
    const int positioning = shown ? cursor().value(fields::EMailParserItems::Positioning).toInt() : 0;
    const int rule = shown ? cursor().value(fields::EMailParserItems::DataRules).toInt() : 0;
    // Positionings at or after MatchOffset in enumeration order treat the numbers as offsets from
    // the match, which changes the captions of Row and Col.
    const bool offsets = positioning >= int(Positioning::MatchOffset);
    inspector().setCaption(fields::EMailParserItems::Row,
                           offsets ? WindowTexts::OffsetLineColumn : WindowTexts::LineColumn);
    inspector().setCaption(fields::EMailParserItems::Col,
                           offsets ? WindowTexts::OffsetColColumn : fields::EMailParserItems::Col);
    const bool lineAndCol = positioning == int(Positioning::LineAndCol);
    for (const QString& number : {fields::EMailParserItems::Row, fields::EMailParserItems::Col}) {
        auto* line = qobject_cast<QLineEdit*>(inspector().editor(number));
        // The validator is the QIntValidator the constructor attached to this line edit. The
        // const_cast is needed because QLineEdit::validator returns a const pointer.
        auto* validator = const_cast<QIntValidator*>(qobject_cast<const QIntValidator*>(line->validator()));
        // Under Line and Col the validator's bottom drops to 0, while clampNumbers later lifts Row
        // and Col to at least 1; other positionings use the field's stored minimum. Row and Col
        // can be edited only under Line and Col or an offset positioning.
        validator->setBottom(lineAndCol ? 0 : rangeOf(number).min);
        inspector().editor(number)->setEnabled(lineAndCol || offsets);
    }
    for (const QString& match : kMatchRows)
        inspector().editor(match)->setEnabled(!lineAndCol);
    // ForwardCopy applies to Characters and UntilFound, and CopyChars to Characters alone.
    inspector()
        .editor(fields::EMailParserItems::ForwardCopy)
        ->setEnabled(rule == int(DataRule::Characters) || rule == int(DataRule::UntilFound));
    inspector().editor(fields::EMailParserItems::CopyChars)->setEnabled(rule == int(DataRule::Characters));
    for (const QString& until : kUntilFoundRows)
        inspector().editor(until)->setEnabled(rule == int(DataRule::UntilFound));
    updateOwnCommands();
}

void ParserRulesView::clampNumbers() {
    // Clamps each numeric field into [low, min(range.max, 99999)]. Here low is 1 for CopyChars,
    // and also for Row and Col under Line and Col; otherwise it is range.min. A null value reads
    // as 0 and so becomes low: for example, a CopyChars of 0 is stored as 1. Values already in
    // range are not written back.
    const bool lineAndCol =
        cursor().value(fields::EMailParserItems::Positioning).toInt() == int(Positioning::LineAndCol);
    for (const QString& number : {fields::EMailParserItems::Row, fields::EMailParserItems::Col,
                                  fields::EMailParserItems::Match, fields::EMailParserItems::CopyChars}) {
        const RuleNumberRange& range = rangeOf(number);
        int low = range.min;
        if ((lineAndCol &&
             (number == fields::EMailParserItems::Row || number == fields::EMailParserItems::Col)) ||
            number == fields::EMailParserItems::CopyChars)
            low = 1;
        const int value = std::clamp(cursor().value(number).toInt(), low, std::min(range.max, kEditorMax));
        if (cursor().value(number) != QVariant(value))
            cursor().setValue(number, value);
    }
}

std::optional<QString> ParserRulesView::invalidField() {
    // Clamps first and reloads the editors so they show the values that will be stored, then runs
    // the checks in order. The first failing check puts its message in m_refusal for
    // invalidFieldMessage and returns the field concerned.
    clampNumbers();
    inspector().load();
    const int positioning = cursor().value(fields::EMailParserItems::Positioning).toInt();
    const int rule = cursor().value(fields::EMailParserItems::DataRules).toInt();
    auto refuse = [this](const QString& message, const QString& field) {
        m_refusal = message;
        return std::optional<QString>(field);
    };
    // The begin and end contradictions are checked again because fieldEdited corrects them only
    // when the positioning changes, not when the data rule does.
    if (positioning == int(Positioning::MatchBeginOfLine) && rule == int(DataRule::UntilBeginOfLine))
        return refuse(WindowTexts::BeginOfLineInvalid, fields::EMailParserItems::DataRules);
    if (positioning == int(Positioning::MatchEndOfLine) && rule == int(DataRule::UntilEndOfLine))
        return refuse(WindowTexts::EndOfLineInvalid, fields::EMailParserItems::DataRules);
    if (cursor().value(fields::EMailParserItems::DataItem).toString().isEmpty())
        return refuse(WindowTexts::NoDataItemSelected, fields::EMailParserItems::DataItem);
    // Positionings after Line and Col search for a token. A text that is only blanks once the end
    // marker is stripped counts as missing, both here and for the UntilFound text of the
    // UntilFound rule.
    if (positioning > int(Positioning::LineAndCol) &&
        withoutEndMarker(cursor().value(fields::EMailParserItems::Token).toString()).trimmed().isEmpty())
        return refuse(StringRes::FieldRequired, fields::EMailParserItems::Token);
    if (rule == int(DataRule::UntilFound) &&
        withoutEndMarker(cursor().value(fields::EMailParserItems::UntilFound).toString()).trimmed().isEmpty())
        return refuse(StringRes::FieldRequired, fields::EMailParserItems::UntilFound);
    return std::nullopt;
}

QString ParserRulesView::invalidFieldMessage() const {
    return m_refusal;
}

bool ParserRulesView::storeRecord() {
    // Saves through storeThrough with saveParserRule and never returns a refusal. A DbError is
    // shown and the method returns false.
    try {
        storeThrough(cursor(), [this](Record& rule, bool isNew) {
            saveParserRule(data().database(), rule, isNew);
            return std::optional<Refusal>();
        });
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return false;
    }
    return true;
}

void ParserRulesView::recordStored(bool) {
    // Emitted for new and changed rules alike.
    emit rulesStored();
}

void ParserRulesView::deleteCurrent() {
    // Asks with the rule's data item as its name, defaulting to No. After removal the used names
    // are reloaded, so the deleted rule's name is free again, and countParserRules runs for this
    // parser before changes are announced.
    const QString item = cursor().value(fields::EMailParserItems::DataItem).toString();
    if (!prompt().askYesNo(this, QString(StringRes::DeleteNamedQuestion).arg(item),
                           PromptService::Answer::No))
        return;
    cursor().remove();
    collectUsedNames();
    refreshRows();
    countParserRules(data().database(), m_parserNum);
    data().announceChanges();
    emit rulesStored();
}

void ParserRulesView::copyRule() {
    // Copies every field except auto-increment ones and the data item into a new record. The copy
    // keeps its parser and group, but a data item must be picked before invalidField lets it be
    // stored.
    if (!isBrowsing() || cursor().isEmpty())
        return;
    const Record source = cursor().record();
    addRecord();
    for (const FieldDef& field : cursor().def().fields) {
        if (field.type != FieldType::AutoInc && field.name != fields::EMailParserItems::DataItem)
            cursor().setValue(field.name, source.value(field.name));
    }
    inspector().load();
    showApplicableRows();
}

void ParserRulesView::replaceRules() {
    if (!isBrowsing() || cursor().isEmpty())
        return;
    // Opens in the parsers directory; a cancelled dialog gives an empty path and nothing happens.
    const QString path = prompt().chooseFile(this, {PromptService::FileDialog::Open, QString(),
                                                    data().home().parsersDir(), WindowTexts::RuleFileFilter});
    if (!path.isEmpty())
        replaceRulesFrom(path);
}

void ParserRulesView::replaceRulesFrom(const QString& ruleFile) {
    // Runs only after confirmation (default No). Success is reported only when newCount is above
    // 0. Whether or not an error was shown, names, rows and listeners are refreshed and
    // rulesStored is emitted.
    if (!prompt().askYesNo(this, WindowTexts::ReplaceRulesQuestion, PromptService::Answer::No))
        return;
    try {
        const RulesReplaced replaced = replaceParserRules(data().database(), m_parserNum, ruleFile);
        if (replaced.newCount > 0)
            prompt().inform(this,
                            QString(WindowTexts::RulesReplaced).arg(replaced.oldCount).arg(replaced.newCount));
    } catch (const ExchangeFile::Error& e) {
        prompt().error(this, QString::fromStdString(e.what()));
    } catch (const DbError& e) {
        prompt().error(this, e.message());
    }
    collectUsedNames();
    refreshRows();
    data().announceChanges();
    emit rulesStored();
}

} // namespace tv
