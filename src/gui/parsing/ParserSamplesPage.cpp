/*
 * Lists the stored sample emails of one parser and shows the selected one's text; samples are
 * added from files or removed. m_samples and the list widget share row indexes, and reload refills
 * both from the database after each change. Adding or removing a sample emits samplesChanged.
 */
#include "gui/parsing/ParserSamplesPage.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tv {

ParserSamplesPage::ParserSamplesPage(Database& db, int parserNum, QWidget* parent)
    : QWidget(parent), m_db(db), m_parserNum(parserNum), m_list(new QListWidget), m_text(new QPlainTextEdit) {
    m_text->setReadOnly(true);
    // Lines and columns as the rules count them: unwrapped, one character one column.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* add = new QPushButton(WindowTexts::AddSampleCaption);
    // m_remove must exist before reload runs, because reload enables or disables it.
    m_remove = new QPushButton(WindowTexts::RemoveSampleCaption);
    connect(add, &QPushButton::clicked, this, &ParserSamplesPage::addFromFile);
    connect(m_remove, &QPushButton::clicked, this, &ParserSamplesPage::removeCurrent);
    connect(m_list, &QListWidget::currentRowChanged, this, &ParserSamplesPage::showCurrent);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto* splitter = new QSplitter;
    splitter->addWidget(m_list);
    splitter->addWidget(m_text);
    // The list keeps stretch factor 0, so extra width goes to the text pane.
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    reload();
}

void ParserSamplesPage::reload() {
    // Keeps the selected row number across the refill: -1 becomes 0, a row past the end becomes
    // the last one, and an empty list leaves no row selected. Example: with row 4 of 5 selected
    // and that sample removed, row 3 of the remaining 4 is selected.
    const int current = m_list->currentRow();
    m_samples = loadSamples(m_db, m_parserNum);
    m_list->clear();
    for (const ParserSample& sample : m_samples)
        m_list->addItem(sample.description);
    m_list->setCurrentRow(std::min(std::max(current, 0), int(m_samples.size()) - 1));
    m_remove->setEnabled(!m_samples.empty());
    // Called directly as well, so the text is refreshed even when setting the row emits no change.
    showCurrent();
}

void ParserSamplesPage::showCurrent() {
    // With no selection, or a row outside m_samples, the text is empty.
    const int row = m_list->currentRow();
    m_text->setPlainText(row >= 0 && row < int(m_samples.size()) ? m_samples[size_t(row)].text().text()
                                                                 : QString());
}

void ParserSamplesPage::addFromFile() {
    const QString path = prompt().chooseFile(
        this, {PromptService::FileDialog::Open, QString(), QString(), WindowTexts::SampleFileFilter});
    if (!path.isEmpty())
        addFile(path);
}

void ParserSamplesPage::addFile(const QString& path) {
    // A failing add shows the error and leaves the list as it was; on success the last row of the
    // list is selected.
    try {
        addSampleFile(m_db, m_parserNum, path);
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return;
    } catch (const std::runtime_error& e) {
        prompt().error(this, QString::fromStdString(e.what()));
        return;
    }
    reload();
    m_list->setCurrentRow(m_list->count() - 1);
    emit samplesChanged();
}

void ParserSamplesPage::removeCurrent() {
    // Removes the sample only after confirmation (default No). A DbError is shown, but the list is
    // still reloaded from the database and samplesChanged is still emitted.
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_samples.size()))
        return;
    const ParserSample& sample = m_samples[size_t(row)];
    if (!prompt().askYesNo(this, QString(StringRes::DeleteNamedQuestion).arg(sample.description),
                           PromptService::Answer::No))
        return;
    try {
        removeSample(m_db, sample.sampleNum);
    } catch (const DbError& e) {
        prompt().error(this, e.message());
    }
    reload();
    emit samplesChanged();
}

} // namespace tv
