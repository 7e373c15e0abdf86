/*
 * Builds the rule editor dialog from a rules view, a samples page and a values table: rules and
 * values side by side on one tab, samples on the other. Any value or state change of the rules'
 * cursor, any storing of rules and any change of samples reruns showSampleValues. That method
 * loads the parser twice, once as stored and once with the record being edited, and hands both to
 * the table. Closing goes through done, which asks the rules view first.
 */
#include "gui/parsing/TBuildEmailParserForm.h"

#include "core/data/DataModule.h"
#include "core/parsing/ParserLoader.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/parsing/ParserRulesView.h"
#include "gui/parsing/ParserSamplesPage.h"
#include "gui/parsing/SampleValuesTable.h"

#include <QAction>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tv {

TBuildEmailParserForm::TBuildEmailParserForm(const TableWindowContext& context, int parserNum,
                                             QWidget* parent)
    : QDialog(parent), m_data(context.data),
      m_openInspector(context.data.settings().boolValue(SettingKey::AutoOpenDataInsp)) {
    setObjectName(QStringLiteral("TBuildEmailParserForm"));
    m_rules = new ParserRulesView(context, parserNum);
    m_samples = new ParserSamplesPage(context.data.database(), parserNum);
    m_values = new SampleValuesTable;

    auto* valuesBox = new QWidget;
    auto* valuesLayout = new QVBoxLayout(valuesBox);
    valuesLayout->setContentsMargins(0, 0, 0, 0);
    valuesLayout->addWidget(new QLabel(WindowTexts::SampleValuesHeading));
    valuesLayout->addWidget(m_values, 1);
    auto* beside = new QSplitter;
    beside->addWidget(m_rules);
    beside->addWidget(valuesBox);
    beside->setStretchFactor(0, 3);
    beside->setStretchFactor(1, 2);

    m_pages = new QTabWidget;
    m_pages->addTab(beside, WindowTexts::RulesPageCaption);
    m_pages->addTab(m_samples, WindowTexts::SamplePageCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);

    connect(m_rules, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    // The rules view's own handlers for its Close action are removed and replaced by reject, so
    // Close ends the whole dialog through done and its close query.
    disconnect(m_rules->action(ParserRulesView::Command::Close), nullptr, m_rules, nullptr);
    connectGuarded(m_rules->action(ParserRulesView::Command::Close), &QAction::triggered, this,
                   &QDialog::reject);
    // Every change of a rule, stored or not, runs the rules over the samples again.
    Cursor& cursor = m_rules->cursor();
    connect(&cursor, &Cursor::valueChanged, this, &TBuildEmailParserForm::showSampleValues);
    connect(&cursor, &Cursor::stateChanged, this, &TBuildEmailParserForm::showSampleValues);
    connect(m_rules, &ParserRulesView::rulesStored, this, &TBuildEmailParserForm::showSampleValues);
    connect(m_samples, &ParserSamplesPage::samplesChanged, this, &TBuildEmailParserForm::showSampleValues);
    // Fills the table once before any edit happens.
    showSampleValues();
    resize(900, 520);
}

TBuildEmailParserForm::~TBuildEmailParserForm() {
    // The rules close after this form is gone: their last state change finds no one to tell.
    if (m_data.isOpen())
        disconnect(&m_rules->cursor(), nullptr, this, nullptr);
}

void TBuildEmailParserForm::showSampleValues() {
    const Database& db = m_rules->cursor().database();
    // Only a record in edit is passed to the loader; otherwise it gets null.
    const Record* edited = m_rules->cursor().isEditing() ? &m_rules->cursor().record() : nullptr;
    const auto saved = loadParser(db, m_rules->parserNum());
    const auto current = loadParser(db, m_rules->parserNum(), edited);
    // If either load fails, the table keeps what it showed before.
    if (saved && current)
        m_values->showOutcomes(m_samples->samples(), *saved, *current);
}

void TBuildEmailParserForm::done(int result) {
    // When the rules view refuses to close, the dialog stays open and the inspector is left as it
    // is.
    if (!m_rules->queryClose())
        return;
    m_rules->closeInspector();
    QDialog::done(result);
}

void TBuildEmailParserForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The caption and the optional inspector wait until the dialog is shown.
    m_rules->setCaptionToRecordCount();
    if (m_openInspector)
        m_rules->openInspector();
}

} // namespace tv
