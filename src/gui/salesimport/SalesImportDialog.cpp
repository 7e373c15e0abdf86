/*
 * A non-modal dialog that loads a sales file, lets the user choose or correct a column mapping,
 * previews a dry run of up to 20 sales, and runs the real import on a worker thread. State is the
 * loaded table (empty until a file reads), the guessed mapping, and the store of saved mappings.
 * mapping() assembles the current widgets into a SalesMapping and options() adds the product and
 * default currency. loadFile leads to listMappings, which calls showMapping to fill the widgets,
 * and preview and startImport read them back. The worker runs on its own database connection and
 * stops through the flag its progress callback polls; closing the dialog and the destructor both
 * stop the worker and wait for it.
 */
#include "gui/salesimport/SalesImportDialog.h"

#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/TableStore.h"
#include "core/salesimport/MappingGuess.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/salesimport/ColumnMappingTable.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace tv {

namespace {

constexpr int kPreviewSales = 20;
QPushButton* addButton(QDialogButtonBox* box, const QString& text) {
    QPushButton* button = box->addButton(text, QDialogButtonBox::ActionRole);
    // Action-role buttons are auto-default in a dialog, so pressing Enter in the file field would
    // otherwise also click one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

SalesImportDialog::SalesImportDialog(MainServices& main, QWidget* parent)
    : QDialog(parent), m_main(main), m_saved(main.data().home()), m_file(new QLineEdit(this)),
      m_mappingChoice(new QComboBox(this)), m_deleteMapping(new QPushButton(WindowTexts::SalesDeleteMapping, this)),
      m_product(new QComboBox(this)), m_fee(new QComboBox(this)), m_columns(new ColumnMappingTable(this)),
      m_dateFormats(new QLineEdit(this)), m_decimal(new QComboBox(this)), m_onlyWhere(new QComboBox(this)),
      m_onlyWhereValues(new QLineEdit(this)), m_preview(new QTableWidget(this)), m_status(new QLabel(this)),
      m_progress(new QProgressBar(this)) {
    setObjectName(QStringLiteral("SalesImportDialog"));
    setWindowTitle(WindowTexts::ImportSalesCaption);
    m_file->setObjectName(QStringLiteral("SalesFile"));
    m_mappingChoice->setObjectName(QStringLiteral("SalesMapping"));
    m_product->setObjectName(QStringLiteral("SalesProduct"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    auto* browse = new QPushButton(WindowTexts::SalesBrowse, this);
    fileRow->addWidget(browse);
    auto* mappingRow = new QHBoxLayout;
    mappingRow->addWidget(m_mappingChoice, 1);
    auto* saveMapping = new QPushButton(WindowTexts::SalesSaveMapping, this);
    mappingRow->addWidget(saveMapping);
    mappingRow->addWidget(m_deleteMapping);

    // The "from file" entry has no data, so options().product is empty for it.
    m_product->addItem(WindowTexts::SalesProductFromFile);
    for (const Record& product :
         TableStore(main.data().database(), tables::Products).select({}, QStringLiteral("ProductName")))
        m_product->addItem(product.text(fields::Products::ProductName), product.text(fields::Products::ProductNum));
    // The "none" fee has no data and gives an empty fee schedule; each fee uses its description as
    // both text and data.
    m_fee->addItem(WindowTexts::SalesNone);
    for (const Record& fee : TableStore(main.data().database(), tables::Fees).select({}, QStringLiteral("Description")))
        m_fee->addItem(fee.text(fields::Fees::Description), fee.text(fields::Fees::Description));
    m_decimal->addItems({QStringLiteral("."), QStringLiteral(",")});

    auto* top = new QFormLayout;
    const auto labelled = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    top->addRow(labelled(WindowTexts::SalesFileLabel, m_file), fileRow);
    top->addRow(labelled(WindowTexts::SalesMappingLabel, m_mappingChoice), mappingRow);
    top->addRow(labelled(WindowTexts::SalesProductLabel, m_product), m_product);

    auto* rules = new QFormLayout;
    rules->addRow(labelled(WindowTexts::SalesDateFormatLabel, m_dateFormats), m_dateFormats);
    rules->addRow(labelled(WindowTexts::SalesDecimalLabel, m_decimal), m_decimal);
    auto* onlyWhereRow = new QHBoxLayout;
    onlyWhereRow->addWidget(m_onlyWhere);
    onlyWhereRow->addWidget(new QLabel(WindowTexts::SalesOnlyWhereValuesLabel, this));
    onlyWhereRow->addWidget(m_onlyWhereValues, 1);
    rules->addRow(labelled(WindowTexts::SalesOnlyWhereLabel, m_onlyWhere), onlyWhereRow);
    rules->addRow(labelled(WindowTexts::SalesFeeLabel, m_fee), m_fee);

    m_preview->setObjectName(QStringLiteral("SalesPreview"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->hide();
    // Thirteen columns, matching the cells built per sale in preview().
    m_preview->setColumnCount(13);
    m_preview->setHorizontalHeaderLabels(
        {WindowTexts::SalesRowHeader, WindowTexts::SortDate, WindowTexts::SalesCustomerHeader,
         WindowTexts::EmailHint, WindowTexts::SalesNewCustomerHeader, WindowTexts::SalesProductHeader,
         WindowTexts::ReviewQuantity, WindowTexts::ReviewPrice, WindowTexts::ReviewCurrency,
         WindowTexts::ReviewNetIncome, WindowTexts::SalesCodeHeader, WindowTexts::SalesOrderHeader,
         WindowTexts::SalesRefundedHeader});
    m_status->setObjectName(QStringLiteral("SalesStatus"));
    m_status->setWordWrap(true);
    m_progress->setVisible(false);

    auto* buttons = new QDialogButtonBox(this);
    m_previewButton = addButton(buttons, WindowTexts::SalesPreview);
    m_importButton = addButton(buttons, WindowTexts::ImportCaption);
    m_importButton->setObjectName(QStringLiteral("SalesImportButton"));
    m_stopButton = addButton(buttons, WindowTexts::SalesStop);
    m_stopButton->setEnabled(false);
    QPushButton* close = addButton(buttons, WindowTexts::CloseCaption);
    QPushButton* help = addButton(buttons, WindowTexts::HelpCaption);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_columns, 2);
    layout->addLayout(rules);
    layout->addWidget(m_preview, 2);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(buttons);
    resize(900, 700);

    connectGuarded(browse, &QPushButton::clicked, this, &SalesImportDialog::chooseFile);
    connectGuarded(m_file, &QLineEdit::returnPressed, this, [this] { loadFile(m_file->text()); });
    connectGuarded(m_mappingChoice, &QComboBox::activated, this, &SalesImportDialog::showMapping);
    connectGuarded(saveMapping, &QPushButton::clicked, this, &SalesImportDialog::saveMapping);
    connectGuarded(m_deleteMapping, &QPushButton::clicked, this, &SalesImportDialog::deleteMapping);
    connectGuarded(m_previewButton, &QPushButton::clicked, this, &SalesImportDialog::preview);
    connectGuarded(m_importButton, &QPushButton::clicked, this, &SalesImportDialog::startImport);
    // Stop only sets the flag; the worker notices it at its next progress callback.
    connect(m_stopButton, &QPushButton::clicked, this, [this] { m_stop = true; });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(help, &QPushButton::clicked, this, [this] { m_main.showHelpTopic(HelpTopic::SalesImport); });
    // Any change of a column choice clears the preview, so it never shows results of an older
    // mapping.
    connect(m_columns, &ColumnMappingTable::changed, m_preview, [this] { m_preview->setRowCount(0); });
    // Before a file is loaded the guessed mapping is selected, and setWorking leaves Preview and
    // Import disabled.
    listMappings({});
    setWorking(false);
}

// The worker lambda captures this and writes m_result, so the dialog must not go away before the
// thread ends.
SalesImportDialog::~SalesImportDialog() {
    if (m_thread) {
        m_stop = true;
        m_thread->wait();
    }
}

void SalesImportDialog::open(MainServices& main, QWidget* parent) {
    auto* dialog = new SalesImportDialog(main, parent);
    // Deleted on close; closeEvent waits for a running import first.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void SalesImportDialog::chooseFile() {
    const QString path = prompt().chooseFile(
        this, {PromptService::FileDialog::Open, WindowTexts::SalesChooseFile, m_file->text(), WindowTexts::SalesFileFilter});
    if (!path.isEmpty())
        loadFile(path);
}

// The old table and preview are cleared first, so a file that fails to read leaves no earlier data
// behind.
void SalesImportDialog::loadFile(const QString& path) {
    m_file->setText(path);
    m_table.reset();
    m_preview->setRowCount(0);
    auto read = SalesImport::readFile(path);
    if (const Refusal* refusal = std::get_if<Refusal>(&read)) {
        m_columns->showFile({}, {});
        showRefusal(refusal->message);
        setWorking(false);
        return;
    }
    m_table = std::move(std::get<SalesImport::SalesTable>(read));
    // A file with a header but no data rows shows empty values in the middle column.
    m_columns->showFile(m_table->header, m_table->rows.empty() ? QStringList() : m_table->rows.front().values);
    // The filter column choices are rebuilt from this file's header, with none at index 0.
    m_onlyWhere->clear();
    m_onlyWhere->addItem(WindowTexts::SalesNone);
    m_onlyWhere->addItems(m_table->header);
    m_guess = guessMapping(*m_table);
    // The first mapping the file fits, else the guess.
    QString fitting;
    // The isEmpty test keeps the first fitting mapping in store order, even when later ones fit
    // too.
    for (const SalesMapping& mapping : m_saved.all())
        if (fitting.isEmpty() && mapping.missingColumns(m_table->header).isEmpty())
            fitting = mapping.name;
    listMappings(fitting);
    setWorking(false);
}

void SalesImportDialog::listMappings(const QString& select) {
    m_mappingChoice->clear();
    m_mappingChoice->addItem(WindowTexts::SalesGuessedMapping);
    for (const SalesMapping& mapping : m_saved.all())
        m_mappingChoice->addItem(mapping.name, mapping.name);
    // findData returns -1 for an unknown name, which std::max turns into 0, the guessed mapping.
    const int index = select.isEmpty() ? 0 : m_mappingChoice->findData(select);
    m_mappingChoice->setCurrentIndex(std::max(index, 0));
    showMapping(m_mappingChoice->currentIndex());
}

void SalesImportDialog::showMapping(int index) {
    const QString name = m_mappingChoice->itemData(index).toString();
    // The guessed entry has no data, so an empty name means the guess; a saved name that has
    // vanished also falls back to it.
    const SalesMapping mapping = name.isEmpty() ? m_guess : m_saved.named(name).value_or(m_guess);
    m_columns->showMapping(mapping);
    m_dateFormats->setText(joinAlternatives(mapping.dateFormats));
    m_decimal->setCurrentText(QString(mapping.decimalSeparator));
    m_onlyWhere->setCurrentIndex(std::max(0, m_onlyWhere->findText(mapping.onlyWhereColumn)));
    m_onlyWhereValues->setText(joinAlternatives(mapping.onlyWhereValues));
    m_fee->setCurrentIndex(std::max(0, m_fee->findData(mapping.feeSchedule)));
    // Only saved mappings that are not built in can be deleted.
    m_deleteMapping->setEnabled(!name.isEmpty() && !m_saved.isBuiltIn(name));
    m_preview->setRowCount(0);
    // Missing columns are checked only once a file is loaded; before that the status is cleared.
    const QStringList missing = m_table ? mapping.missingColumns(m_table->header) : QStringList();
    if (missing.isEmpty())
        showStatus({});
    else
        showRefusal(QString(StringRes::SalesMissingColumns).arg(mapping.name, missing.join(QStringLiteral(", "))));
}

SalesMapping SalesImportDialog::mapping() const {
    SalesMapping mapping;
    mapping.name = m_mappingChoice->currentData().toString();
    mapping.columns = m_columns->columns();
    mapping.dateFormats = splitAlternatives(m_dateFormats->text());
    // front() takes the first character of "." or ",", the only items of the combo.
    mapping.decimalSeparator = m_decimal->currentText().front();
    // The filter values are kept only when a column is chosen; index 0 is none.
    if (m_onlyWhere->currentIndex() > 0) {
        mapping.onlyWhereColumn = m_onlyWhere->currentText();
        mapping.onlyWhereValues = splitAlternatives(m_onlyWhereValues->text());
    }
    mapping.feeSchedule = m_fee->currentData().toString();
    return mapping;
}

void SalesImportDialog::saveMapping() {
    const std::optional<QString> name = prompt().askText(this, WindowTexts::SalesSaveMappingTitle,
                                                         WindowTexts::SalesSaveMappingPrompt,
                                                         m_mappingChoice->currentData().toString());
    // Cancelling or giving a blank name saves nothing.
    if (!name || name->trimmed().isEmpty())
        return;
    SalesMapping shown = mapping();
    shown.name = name->trimmed();
    // A refused save leaves the list and selection as they were.
    if (const std::optional<Refusal> refusal = m_saved.save(shown)) {
        prompt().warn(this, refusal->message);
        return;
    }
    listMappings(shown.name);
}

void SalesImportDialog::deleteMapping() {
    const QString name = m_mappingChoice->currentData().toString();
    // The guessed mapping has no name and cannot be deleted; the question defaults to No.
    if (name.isEmpty() || !prompt().askYesNo(this, WindowTexts::SalesDeleteMappingQuestion.arg(name),
                                              PromptService::Answer::No))
        return;
    m_saved.remove(name);
    listMappings({});
}

SalesImport::Options SalesImportDialog::options() const {
    SalesImport::Options options;
    options.product = m_product->currentData().toString();
    options.defaultCurrency = m_main.settings().intValue(SettingKey::DefaultCurrency);
    return options;
}

void SalesImportDialog::preview() {
    if (!m_table)
        return;
    SalesImport::Options dry = options();
    // A dry run limited to kPreviewSales sales.
    dry.dryRun = true;
    dry.saleLimit = kPreviewSales;
    // Its own connection: the dry run's rows never reach the windows' cursors.
    Database db(m_main.data().database().filePath());
    const auto result = SalesImport::run(db, *m_table, mapping(), dry);
    // The table is cleared before the result is checked, so a refused run leaves it empty.
    m_preview->setRowCount(0);
    if (const Refusal* refusal = std::get_if<Refusal>(&result)) {
        showRefusal(refusal->message);
        return;
    }
    const auto& sales = std::get<SalesImport::Outcome>(result).sales;
    m_preview->setRowCount(int(sales.size()));
    const QLocale locale;
    for (int row = 0; row < int(sales.size()); ++row) {
        const SalesImport::PlannedSale& sale = sales[size_t(row)];
        const QStringList cells = {QString::number(sale.line),
                                   locale.toString(sale.date, QLocale::ShortFormat),
                                   sale.name,
                                   sale.email,
                                   sale.newCustomer ? QStringLiteral("\u2713") : QString(),
                                   sale.productId,
                                   QString::number(sale.quantity),
                                   locale.toString(sale.price, 'f', 2),
                                   sale.currency,
                                   locale.toString(sale.netIncome, 'f', 2),
                                   sale.code,
                                   sale.orderNumber,
                                   sale.refunded ? QStringLiteral("\u2713") : QString()};
        for (int column = 0; column < cells.size(); ++column)
            m_preview->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    m_preview->resizeColumnsToContents();
    showStatus(WindowTexts::SalesPreviewNote.arg(int(sales.size())));
}

void SalesImportDialog::startImport() {
    // Ignored without a loaded file or while an import is already running.
    if (!m_table || m_thread)
        return;
    m_stop = false;
    SalesImport::Options work = options();
    // Called on the worker thread. Only every 500th count (0, 500, 1000, ...) posts an update to
    // the GUI thread, and the status shows done + 1, so at done 500 of 2000 it reads 501.
    // Returning false ends the run once Stop was pressed.
    work.progress = [this](int done, int total) {
        if (done % 500 == 0)
            QMetaObject::invokeMethod(this, [this, done, total] {
                m_progress->setMaximum(total);
                m_progress->setValue(done);
                showStatus(WindowTexts::SalesRunning.arg(done + 1).arg(total));
            });
        return !m_stop;
    };
    // The table, mapping and database path are copied in, so the worker never reads widgets or the
    // dialog's table while the user keeps working.
    m_thread = QThread::create([this, work, table = *m_table, shown = mapping(),
                                path = m_main.data().database().filePath()] {
        try {
            Database db(path);
            m_result = SalesImport::run(db, table, shown, work);
        } catch (const std::exception& e) {
            m_result = Refusal{{}, QString::fromStdString(e.what())};
        }
    });
    // finished is emitted on the worker thread; the connection to this dialog runs finishImport on
    // the GUI thread.
    connect(m_thread, &QThread::finished, this, &SalesImportDialog::finishImport);
    setWorking(true);
    m_thread->start();
}

void SalesImportDialog::finishImport() {
    // deleteLater, because the thread object is still emitting finished; clearing the pointer lets
    // a new import start.
    m_thread->deleteLater();
    m_thread = nullptr;
    setWorking(false);
    // Three endings: a refusal is shown and warned about, a stop is reported, and a completed run
    // reports stored and skipped counts.
    if (const Refusal* refusal = std::get_if<Refusal>(&m_result)) {
        showRefusal(refusal->message);
        prompt().warn(this, refusal->message);
    } else if (const auto& outcome = std::get<SalesImport::Outcome>(m_result); outcome.stopped) {
        showStatus(WindowTexts::SalesStopped);
    } else {
        showStatus(QString(StringRes::SalesImported).arg(outcome.stored).arg(outcome.skipped));
        // The import wrote through its own connection, so the data module is told about outside
        // changes and the record counts are reset.
        m_main.data().noticeOutsideChanges();
        m_main.resetRecordCounts();
    }
    // Emitted for refusals, stops and completed runs alike.
    emit importFinished();
}

void SalesImportDialog::setWorking(bool working) {
    // Preview and Import need a loaded file and no running import.
    m_previewButton->setEnabled(!working && m_table.has_value());
    m_importButton->setEnabled(!working && m_table.has_value());
    m_stopButton->setEnabled(working);
    m_progress->setVisible(working);
}

void SalesImportDialog::showRefusal(const QString& message) {
    m_status->setStyleSheet(QStringLiteral("color: #b00020"));
    m_status->setText(message);
}

void SalesImportDialog::showStatus(const QString& message) {
    // Clearing the style sheet undoes the error styling set by showRefusal.
    m_status->setStyleSheet({});
    m_status->setText(message);
}

QString SalesImportDialog::status() const {
    return m_status->text();
}

void SalesImportDialog::closeEvent(QCloseEvent* event) {
    // Closing during an import asks the worker to stop and blocks until it ends, so the dialog is
    // not deleted under it.
    if (m_thread) {
        m_stop = true;
        m_thread->wait();
    }
    QDialog::closeEvent(event);
}

} // namespace tv
