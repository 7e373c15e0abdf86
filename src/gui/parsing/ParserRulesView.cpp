#include "gui/parsing/ParserRulesView.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/parsing/EmailParser.h"
#include "core/parsing/ExchangeFile.h"
#include "core/parsing/ParserImport.h"
#include "core/parsing/ParserRecords.h"
#include "gui/framework/CommandGuard.h"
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

const QString kParserNum = QStringLiteral("ParserNum");
const QString kPositioning = QStringLiteral("Positioning");
const QString kDataRules = QStringLiteral("DataRules");
const QString kRow = QStringLiteral("Row");
const QString kCol = QStringLiteral("Col");
const QString kMatch = QStringLiteral("Match");
const QString kToken = QStringLiteral("Token");
const QString kUntilFound = QStringLiteral("UntilFound");
const QString kCopyChars = QStringLiteral("CopyChars");
const QString kForwardCopy = QStringLiteral("ForwardCopy");
const QString kDataItem = QStringLiteral("DataItem");
const QString kDataItemTable = QStringLiteral("DataItemTable");
const QStringList kMatchRows{kMatch, kToken, QStringLiteral("MatchCaseSensitive"),
                             QStringLiteral("MatchWholeWords")};
const QStringList kUntilFoundRows{kUntilFound, QStringLiteral("UntilFoundCaseSensitive"),
                                  QStringLiteral("UntilFoundWholeWords")};
// The editor's own limit for counts and for line and column of "Line and Col".
constexpr int kEditorMax = 99999;

const RuleNumberRange& rangeOf(const QString& field) {
    for (const RuleNumberRange& range : kRuleNumberRanges) {
        if (range.field == field)
            return range;
    }
    throw std::out_of_range(field.toStdString());
}

} // namespace

ParserRulesView::ParserRulesView(const TableWindowContext& context, int parserNum, QWidget* parent)
    : TableWindow(context, QStringLiteral("TBuildEmailParserForm"), QStringLiteral("EMailParserItems"),
                  parent),
      m_parserNum(parserNum) {
    using Editor = RecordViewField::Editor;
    cursor().setRange({parserNum});
    setSortIndexes({});
    setGridColumns({{kDataItem, 30}});

    RecordViewField dataField(kDataItem, QStringLiteral("Data Field"));
    dataField.ellipsis = [this] { pickDataItem(); };
    RecordViewField direction(kForwardCopy, QStringLiteral("Copy Direction"), Editor::Choice);
    direction.shownText = [](const QVariant& value) {
        return value.isNull() ? QString() : value.toBool() ? codes::forward : codes::back;
    };
    direction.pickedValue = [](int entry) { return QVariant(entry == 0); };
    // The texts show without the marker that keeps their trailing blank.
    RecordViewField token(kToken, QStringLiteral("Match"));
    RecordViewField untilFound(kUntilFound, QStringLiteral("Until Found"));
    for (RecordViewField* text : {&token, &untilFound})
        text->shownText = [](const QVariant& value) { return withoutEndMarker(value.toString()); };
    setInspectorFields({dataField,
                        RecordViewField::coded(kPositioning, QStringLiteral("Positioning"), codes::positionings),
                        {kRow, QStringLiteral("Line")},
                        {kCol, QStringLiteral("Col")},
                        {kMatch, QStringLiteral("Match #")},
                        token,
                        {kMatchRows[2], QStringLiteral("Case Sensitive"), Editor::Check},
                        {kMatchRows[3], QStringLiteral("Whole Words"), Editor::Check},
                        RecordViewField::coded(kDataRules, QStringLiteral("Data Rules"), codes::dataRules),
                        direction,
                        {kCopyChars, QStringLiteral("# of Characters")},
                        untilFound,
                        {kUntilFoundRows[1], QStringLiteral("Case Sensitive"), Editor::Check},
                        {kUntilFoundRows[2], QStringLiteral("Whole Words"), Editor::Check}});
    inspector().setChoices(kPositioning, codes::positionings);
    inspector().setChoices(kDataRules, codes::dataRules);
    inspector().setChoices(kForwardCopy, {codes::forward, codes::back});
    qobject_cast<QLineEdit*>(inspector().editor(kDataItem))->setReadOnly(true);
    for (const QString& number : {kRow, kCol, kMatch, kCopyChars}) {
        auto* line = qobject_cast<QLineEdit*>(inspector().editor(number));
        line->setValidator(new QIntValidator(rangeOf(number).min, rangeOf(number).max, line));
    }
    setFitInspectorToRows(true);
    setInspectorRowLimits(0, 13);
    setHelpTopic(HelpTopic::EMailParserRules);

    m_copy = new QAction(StringRes::CopyCaption, this);
    m_replace = new QAction(StringRes::ReplaceCaption, this);
    m_dataItem = new QAction(StringRes::DataItemCaption, this);
    connectGuarded(m_copy, &QAction::triggered, this, &ParserRulesView::copyRule);
    connectGuarded(m_replace, &QAction::triggered, this, &ParserRulesView::replaceRules);
    connectGuarded(m_dataItem, &QAction::triggered, this, &ParserRulesView::pickDataItem);
    for (QAction* own : {m_copy, m_replace, m_dataItem})
        addCommandButton(own);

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
    collectUsedNames();
    showApplicableRows();
}

ParserRulesView::~ParserRulesView() {
    if (!data().isOpen())
        return;
    disconnect(&cursor(), nullptr, this, nullptr);
    if (cursor().isEditing())
        cursor().cancel();
}

QString ParserRulesView::captionText(qint64 count) const {
    return QString(StringRes::ParserRulesCaption).arg(count);
}

void ParserRulesView::updateOwnCommands() {
    if (!m_copy)
        return;
    const bool browsing = isBrowsing();
    const bool rules = browsing && !cursor().isEmpty();
    action(Command::Add)
        ->setEnabled(browsing && !data().cursor(QStringLiteral("EMailParserTable")).isEmpty());
    m_copy->setEnabled(rules);
    m_replace->setEnabled(rules);
    m_dataItem->setEnabled(!browsing);
}

void ParserRulesView::collectUsedNames() {
    m_usedNames = filledNames(data().database(), m_parserNum);
}

void ParserRulesView::release(int group, const QString& name) {
    if (group >= 0 && group < int(m_usedNames.size()))
        m_usedNames[size_t(group)].remove(name);
}

void ParserRulesView::addStarted() {
    cursor().setValue(kParserNum, m_parserNum);
    showApplicableRows();
}

void ParserRulesView::pickDataItem() {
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
    const int group = int(source);
    if (m_usedNames[size_t(group)].contains(name)) {
        prompt().inform(this, QString(StringRes::NameUsedInGroup).arg(name));
        return;
    }
    const QString previous = cursor().value(kDataItem).toString();
    if (!previous.isEmpty() && !isAddressRule(cursor().value(kDataRules).toInt()))
        release(cursor().value(kDataItemTable).toInt(), previous);
    m_usedNames[size_t(group)].insert(name);
    cursor().setValue(kDataItemTable, group);
    cursor().setValue(kDataItem, name);
    inspector().load();
}

void ParserRulesView::fieldEdited(const QString& field) {
    if (isBrowsing())
        return;
    const int positioning = cursor().value(kPositioning).toInt();
    const int rule = cursor().value(kDataRules).toInt();
    if (field == kPositioning) {
        // A line start is not reached going to the line's end, nor the end going to its start.
        if (positioning == int(Positioning::MatchBeginOfLine) && rule == int(DataRule::UntilBeginOfLine))
            cursor().setValue(kDataRules, int(DataRule::UntilEndOfLine));
        else if (positioning == int(Positioning::MatchEndOfLine) && rule == int(DataRule::UntilEndOfLine))
            cursor().setValue(kDataRules, int(DataRule::UntilBeginOfLine));
        inspector().load();
    } else if (field == kDataRules) {
        const QString item = cursor().value(kDataItem).toString();
        const bool itemIsAddressCaption = codes::dataRules.indexOf(item) >= int(DataRule::FullAddressType1);
        if (isAddressRule(rule)) {
            // An address rule fills its fields itself and is named after itself.
            if (!item.isEmpty() && !itemIsAddressCaption)
                release(cursor().value(kDataItemTable).toInt(), item);
            cursor().setValue(kDataItem, codes::caption(codes::dataRules, rule));
        } else if (itemIsAddressCaption) {
            cursor().setValue(kDataItem, QVariant());
        }
        inspector().load();
    }
    showApplicableRows();
}

void ParserRulesView::showApplicableRows() {
    const bool shown = !isBrowsing() || !cursor().isEmpty();
    const int positioning = shown ? cursor().value(kPositioning).toInt() : 0;
    const int rule = shown ? cursor().value(kDataRules).toInt() : 0;
    const bool offsets = positioning >= int(Positioning::MatchOffset);
    inspector().setCaption(kRow, offsets ? QStringLiteral("Offset Line") : QStringLiteral("Line"));
    inspector().setCaption(kCol, offsets ? QStringLiteral("Offset Col") : QStringLiteral("Col"));
    const bool lineAndCol = positioning == int(Positioning::LineAndCol);
    for (const QString& number : {kRow, kCol}) {
        auto* line = qobject_cast<QLineEdit*>(inspector().editor(number));
        auto* validator = const_cast<QIntValidator*>(qobject_cast<const QIntValidator*>(line->validator()));
        validator->setBottom(lineAndCol ? 0 : rangeOf(number).min);
        inspector().editor(number)->setEnabled(lineAndCol || offsets);
    }
    for (const QString& match : kMatchRows)
        inspector().editor(match)->setEnabled(!lineAndCol);
    inspector()
        .editor(kForwardCopy)
        ->setEnabled(rule == int(DataRule::Characters) || rule == int(DataRule::UntilFound));
    inspector().editor(kCopyChars)->setEnabled(rule == int(DataRule::Characters));
    for (const QString& until : kUntilFoundRows)
        inspector().editor(until)->setEnabled(rule == int(DataRule::UntilFound));
    updateOwnCommands();
}

void ParserRulesView::clampNumbers() {
    const bool lineAndCol = cursor().value(kPositioning).toInt() == int(Positioning::LineAndCol);
    for (const QString& number : {kRow, kCol, kMatch, kCopyChars}) {
        const RuleNumberRange& range = rangeOf(number);
        int low = range.min;
        if ((lineAndCol && (number == kRow || number == kCol)) || number == kCopyChars)
            low = 1;
        const int value = std::clamp(cursor().value(number).toInt(), low, std::min(range.max, kEditorMax));
        if (cursor().value(number) != QVariant(value))
            cursor().setValue(number, value);
    }
}

std::optional<QString> ParserRulesView::invalidField() {
    clampNumbers();
    inspector().load();
    const int positioning = cursor().value(kPositioning).toInt();
    const int rule = cursor().value(kDataRules).toInt();
    auto refuse = [this](const QString& message, const QString& field) {
        m_refusal = message;
        return std::optional<QString>(field);
    };
    if (positioning == int(Positioning::MatchBeginOfLine) && rule == int(DataRule::UntilBeginOfLine))
        return refuse(StringRes::BeginOfLineInvalid, kDataRules);
    if (positioning == int(Positioning::MatchEndOfLine) && rule == int(DataRule::UntilEndOfLine))
        return refuse(StringRes::EndOfLineInvalid, kDataRules);
    if (cursor().value(kDataItem).toString().isEmpty())
        return refuse(StringRes::NoDataItemSelected, kDataItem);
    if (positioning > int(Positioning::LineAndCol) &&
        withoutEndMarker(cursor().value(kToken).toString()).trimmed().isEmpty())
        return refuse(StringRes::FieldRequired, kToken);
    if (rule == int(DataRule::UntilFound) &&
        withoutEndMarker(cursor().value(kUntilFound).toString()).trimmed().isEmpty())
        return refuse(StringRes::FieldRequired, kUntilFound);
    return std::nullopt;
}

QString ParserRulesView::invalidFieldMessage() const {
    return m_refusal;
}

bool ParserRulesView::storeRecord() {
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
    emit rulesStored();
}

void ParserRulesView::deleteCurrent() {
    const QString item = cursor().value(kDataItem).toString();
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
    if (!isBrowsing() || cursor().isEmpty())
        return;
    const Record source = cursor().record();
    addRecord();
    for (const FieldDef& field : cursor().def().fields) {
        if (field.type != FieldType::AutoInc && field.name != kDataItem)
            cursor().setValue(field.name, source.value(field.name));
    }
    inspector().load();
    showApplicableRows();
}

void ParserRulesView::replaceRules() {
    if (!isBrowsing() || cursor().isEmpty())
        return;
    const QString path = prompt().chooseFile(this, {PromptService::FileDialog::Open, QString(),
                                                    data().home().parsersDir(), StringRes::RuleFileFilter});
    if (!path.isEmpty())
        replaceRulesFrom(path);
}

void ParserRulesView::replaceRulesFrom(const QString& ruleFile) {
    if (!prompt().askYesNo(this, StringRes::ReplaceRulesQuestion, PromptService::Answer::No))
        return;
    try {
        const RulesReplaced replaced = replaceParserRules(data().database(), m_parserNum, ruleFile);
        if (replaced.newCount > 0)
            prompt().inform(this,
                            QString(StringRes::RulesReplaced).arg(replaced.oldCount).arg(replaced.newCount));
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
