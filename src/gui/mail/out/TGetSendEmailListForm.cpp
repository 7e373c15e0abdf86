/*
 * Builds the Send To dialog, which turns a pick mode and its selections into a ticked list of mail
 * recipients. A radio group chooses the mode, and showModeControls shows the matching panel: a
 * paged customer grid over a filtered Cursor, a product grid, and a version list for the current
 * product. Any change of selection, mode or the fraud and no-solicit boxes runs calculate.
 * calculate gathers a SendToChoice, asks m_list for the recipients and loads them into the
 * RecipientChecklist on the right, and m_filling stops it from re-entering through selection
 * changes it makes itself. OK closes the dialog only when at least one recipient is ticked.
 */
#include "gui/mail/out/TGetSendEmailListForm.h"

#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/GridModel.h"
#include "core/data/Schema.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/mail/out/RecipientChecklist.h"
#include "gui/widgets/BusyCursor.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tv {

namespace {

// The customers who may be picked, paged from the database; a fraud is drawn red on black.
class PickableCustomers : public GridModel {
  public:
    // Shows last and first name and also reads Fraud, so data can colour the rows without Fraud
    // being a column.
    explicit PickableCustomers(Cursor& cursor) : GridModel(cursor) {
        setColumns({fields::Users::LastName, fields::Users::FirstName});
        setAlsoRead({fields::Users::Fraud});
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
            // A row whose record is not available keeps the base model's colours.
            const auto record = recordAt(index.row());
            if (record && record->value(fields::Users::Fraud).toBool())
                return QColor(role == Qt::BackgroundRole ? Qt::red : Qt::black);
        }
        return GridModel::data(index, role);
    }
};

void setUpGrid(QTableView* grid, const std::vector<int>& widths, const QString& name) {
    grid->setObjectName(name);
    // Widths are given in characters and multiplied by the font's average character width, so 20
    // characters at 7 pixels give 140 pixels.
    const int charWidth = grid->fontMetrics().averageCharWidth();
    for (int column = 0; column < int(widths.size()); ++column)
        grid->setColumnWidth(column, widths[size_t(column)] * charWidth);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false); // Tab leaves for the next control; the arrows move between rows
}

QTableWidget* makeGrid(const QStringList& headings, const std::vector<int>& widths, const QString& name) {
    auto* grid = new QTableWidget(0, int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    setUpGrid(grid, widths, name);
    return grid;
}

// Wraps a layout in a plain widget with no margins, so that showModeControls can hide or show a
// whole panel at once.
QWidget* panel(QLayout* layout) {
    auto* widget = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    return widget;
}

} // namespace

TGetSendEmailListForm::TGetSendEmailListForm(MainServices& main, QWidget* parent)
    : QDialog(parent), m_main(main), m_list(main.data().database()),
      m_customerCursor(std::make_unique<Cursor>(main.data().database(), schema::table(tables::Users),
                                                QString::fromLatin1(SendToList::kCustomerOrder))),
      m_recipients(std::make_unique<RecipientChecklist>()), m_customers(new QTableView),
      m_search(new QLineEdit),
      m_products(makeGrid({QString(StringRes::ProductNameColumn)}, {50}, QStringLiteral("ProductGrid"))),
      m_versionHeading(new QLabel), m_versions(new QListWidget),
      m_frauds(new QCheckBox(QString(WindowTexts::SendToFrauds))),
      m_noSolicits(new QCheckBox(QString(WindowTexts::SendToNoSolicits))), m_result(new QListView),
      m_selected(new QLabel) {
    setObjectName(QStringLiteral("TGetSendEmailListForm"));
    // Starts with frauds and no-solicit customers left out, matching the two check boxes, which
    // start unchecked.
    m_customerCursor->setFilter(SendToList::mayBePicked(false, false));
    m_customerRows = std::make_unique<PickableCustomers>(*m_customerCursor);
    m_customers->setModel(m_customerRows.get());
    setUpGrid(m_customers, {20, 20}, QStringLiteral("CustomerGrid"));
    m_result->setModel(m_recipients.get());
    // Uniform item sizes let the view lay out a very long recipient list without measuring every
    // row.
    m_result->setUniformItemSizes(true);
    setWindowTitle(QString(WindowTexts::SendToTitle));
    m_search->setObjectName(QStringLiteral("SearchBox"));
    m_versions->setObjectName(QStringLiteral("VersionList"));
    m_versions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_versionHeading->setBuddy(m_versions);
    m_frauds->setObjectName(QStringLiteral("SendToFrauds"));
    m_noSolicits->setObjectName(QStringLiteral("SendToNoSolicits"));
    m_result->setObjectName(QStringLiteral("ResultList"));
    m_selected->setObjectName(QStringLiteral("SelectedLabel"));

    auto* pick = new QGroupBox(QString(WindowTexts::PickGroupCaption));
    auto* pickLayout = new QVBoxLayout(pick);
    auto* modes = new QButtonGroup(this);
    for (const auto& [mode, caption] : {std::pair{PickMode::PickUsers, WindowTexts::PickUsersMode},
                                        std::pair{PickMode::AllUsers, WindowTexts::AllUsersMode},
                                        std::pair{PickMode::Product, WindowTexts::ProductMode},
                                        std::pair{PickMode::CurrentVersion, WindowTexts::CurrentVersionMode},
                                        std::pair{PickMode::VersionBought, WindowTexts::VersionBoughtMode}}) {
        auto* button = new QRadioButton(QString(caption));
        modes->addButton(button, int(mode));
        pickLayout->addWidget(button);
        // m_modes maps each mode to its radio button, and the button ids are the enum values that
        // idClicked turns back into a PickMode.
        m_modes[mode] = button;
    }
    pickLayout->addSpacing(8);
    pickLayout->addWidget(m_frauds);
    pickLayout->addWidget(m_noSolicits);
    pickLayout->addStretch(1);

    auto* searchLabel = new QLabel(QString(WindowTexts::SendToSearch));
    searchLabel->setBuddy(m_search);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    auto* customerLayout = new QVBoxLayout;
    customerLayout->addLayout(searchRow);
    customerLayout->addWidget(m_customers, 1);
    m_customerPanel = panel(customerLayout);

    auto* productLayout = new QVBoxLayout;
    productLayout->addWidget(m_products, 1);
    m_productPanel = panel(productLayout);
    auto* versionLayout = new QVBoxLayout;
    versionLayout->addWidget(m_versionHeading);
    versionLayout->addWidget(m_versions, 1);
    m_versionPanel = panel(versionLayout);

    auto* choices = new QHBoxLayout;
    choices->addWidget(m_customerPanel, 2);
    choices->addWidget(m_productPanel, 2);
    choices->addWidget(m_versionPanel, 1);

    auto* resultLayout = new QVBoxLayout;
    resultLayout->addWidget(m_selected);
    resultLayout->addWidget(m_result, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(pick);
    top->addLayout(choices, 1);
    top->addLayout(resultLayout, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QString(WindowTexts::OkButtonCaption));
    auto* cancel = new QPushButton(QString(WindowTexts::CancelCaption));
    auto* help = new QPushButton(QString(WindowTexts::HelpCaption));
    ok->setObjectName(QStringLiteral("OkButton"));
    for (QPushButton* button : {ok, cancel, help}) {
        // No button is auto-default, so pressing Return, for example in the search box, does not
        // press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    auto* selectAll = new QAction(this);
    // Ctrl+A selects every row and Ctrl+U clears the selection, in the list used by the current
    // mode.
    selectAll->setShortcut(Qt::CTRL | Qt::Key_A);
    connectGuarded(selectAll, &QAction::triggered, this, [this] { selectAllRows(true); });
    auto* unselectAll = new QAction(this);
    unselectAll->setShortcut(Qt::CTRL | Qt::Key_U);
    connectGuarded(unselectAll, &QAction::triggered, this, [this] { selectAllRows(false); });
    addActions({selectAll, unselectAll});

    connect(modes, &QButtonGroup::idClicked, this, [this](int mode) { setMode(PickMode(mode)); });
    // A selection change in the customers, products or versions recomputes the recipients. The
    // selectRow calls that calculate makes itself come back here and are stopped by m_filling.
    connect(m_customers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TGetSendEmailListForm::calculate);
    connect(m_products, &QTableWidget::itemSelectionChanged, this, &TGetSendEmailListForm::calculate);
    // A new current product first refills the version list, which always shows the current row's
    // versions, and then recalculates.
    connect(m_products, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous) {
            fillVersions();
            calculate();
        }
    });
    connect(m_versions, &QListWidget::itemSelectionChanged, this, &TGetSendEmailListForm::calculate);
    for (QCheckBox* box : {m_frauds, m_noSolicits}) {
        // Either box changes which customers the grid may show, so the grid is refilled before the
        // recipients are recomputed.
        connect(box, &QCheckBox::toggled, this, [this] {
            fillCustomers();
            calculate();
        });
    }
    connect(m_search, &QLineEdit::textEdited, this, &TGetSendEmailListForm::search);
    // Ticking or unticking a recipient only updates the count label; it does not recompute the
    // list.
    connect(m_recipients.get(), &QAbstractItemModel::dataChanged, this,
            &TGetSendEmailListForm::updateSelectedCount);
    connect(ok, &QPushButton::clicked, this, &TGetSendEmailListForm::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { m_main.showHelpTopic(HelpTopic::SendToList); });

    // The first customer becomes current without being selected. calculate then selects it because
    // nothing else is selected, so the dialog opens with one customer picked.
    if (m_customerRows->rowCount() > 0)
        m_customers->selectionModel()->setCurrentIndex(m_customerRows->index(0, 0), QItemSelectionModel::NoUpdate);
    fillProducts();
    // Checking the button from code does not emit idClicked, so the panels and the first
    // calculation are set up by the explicit calls that follow.
    m_modes[PickMode::PickUsers]->setChecked(true);
    showModeControls();
    fillVersions();
    resize(1100, 560);
    calculate();
}

TGetSendEmailListForm::~TGetSendEmailListForm() = default;

QString TGetSendEmailListForm::modeCaption() const {
    // Removes the mnemonic ampersand from the caption, so "&Product" becomes "Product".
    return m_modes.at(m_mode)->text().remove(QLatin1Char('&'));
}

std::vector<MailAddress> TGetSendEmailListForm::tickedRecipients() const {
    return m_recipients->ticked();
}

void TGetSendEmailListForm::setMode(PickMode mode) {
    m_mode = mode;
    m_modes[mode]->setChecked(true);
    showModeControls();
    calculate();
}

void TGetSendEmailListForm::showModeControls() {
    const bool versions = m_mode == PickMode::CurrentVersion || m_mode == PickMode::VersionBought;
    m_customerPanel->setVisible(m_mode == PickMode::PickUsers);
    m_productPanel->setVisible(m_mode == PickMode::Product || versions);
    m_versionPanel->setVisible(versions);
    m_versionHeading->setText(QString(m_mode == PickMode::VersionBought ? StringRes::ReviewVersionBought
                                                                        : StringRes::ReviewCurrentVersion));
    // Entering a version mode switches the products to single selection, with signals blocked, and
    // keeps only the current row selected. The mode check skips this when moving between the two
    // version modes, so their product selection is not reset.
    if (versions && m_products->selectionMode() != QAbstractItemView::SingleSelection) {
        // One product: the current row alone stays selected.
        const QSignalBlocker quiet(m_products);
        m_products->setSelectionMode(QAbstractItemView::SingleSelection);
        m_products->clearSelection();
        if (m_products->currentRow() >= 0)
            m_products->selectRow(m_products->currentRow());
    } else if (!versions) {
        // Outside the version modes the product grid allows multiple selection again, and the
        // existing selection is kept.
        m_products->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
}

// Those the check boxes now leave out leave the grid, and with it the selection.
void TGetSendEmailListForm::fillCustomers() {
    const BusyCursor busy;
    // The selected customers and the current one are collected by id before the filter changes,
    // because row positions shift once the cursor is filtered again.
    std::vector<qint64> kept = selectedCustomers();
    const QModelIndex currentIndex = m_customers->currentIndex();
    const qint64 current = currentIndex.isValid() ? m_customerRows->rowIdAt(currentIndex.row()) : 0;
    // The current id is added at the end of kept so the same positionsOf call finds it, and
    // pop_back removes it before kept becomes selected rows. With no valid current index it is 0.
    kept.push_back(current);
    // Selection signals stay blocked while the grid is rebuilt; the caller runs calculate
    // afterwards.
    const QSignalBlocker quiet(m_customers->selectionModel());
    m_customerCursor->setFilter(SendToList::mayBePicked(m_frauds->isChecked(), m_noSolicits->isChecked()));
    const QHash<qint64, int> rows = m_list.positionsOf(kept, m_frauds->isChecked(), m_noSolicits->isChecked());
    kept.pop_back();
    if (m_customerRows->rowCount() > 0) {
        // setKnownRow tells the paged model where the current customer now sits. If that customer
        // was filtered out, row 0 becomes current instead.
        if (rows.contains(current))
            m_customerRows->setKnownRow(current, rows.value(current));
        const QModelIndex index = m_customerRows->index(rows.value(current, 0), 0);
        m_customers->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_customers->scrollTo(index);
    }
    std::vector<int> selectedRows;
    for (qint64 userNum : kept) {
        // Customers missing from rows have been filtered out, so they drop out of the selection.
        if (const auto row = rows.constFind(userNum); row != rows.cend())
            selectedRows.push_back(*row);
    }
    std::sort(selectedRows.begin(), selectedRows.end());
    // Neighbouring rows go in as one range: a selection of every customer stays one range.
    QItemSelection selection;
    for (size_t first = 0; first < selectedRows.size();) {
        size_t last = first;
        // For example, rows 3, 4, 5 and 9 give the ranges 3–5 and 9–9, each spanning both columns.
        while (last + 1 < selectedRows.size() && selectedRows[last + 1] == selectedRows[last] + 1)
            ++last;
        selection.select(m_customerRows->index(selectedRows[first], 0), m_customerRows->index(selectedRows[last], 1));
        first = last + 1;
    }
    m_customers->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void TGetSendEmailListForm::fillProducts() {
    m_productRows = m_list.products();
    const QSignalBlocker quiet(m_products);
    // Signals are blocked, so filling the grid does not trigger calculate; the first product
    // becomes current without being selected.
    m_products->setRowCount(int(m_productRows.size()));
    for (int row = 0; row < int(m_productRows.size()); ++row)
        m_products->setItem(row, 0, new QTableWidgetItem(m_productRows[size_t(row)].productName));
    if (!m_productRows.empty())
        m_products->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

// The versions of the current product, highest first, the first one selected.
void TGetSendEmailListForm::fillVersions() {
    // Signals are blocked, so clearing and refilling the list does not run calculate; each caller
    // runs it afterwards.
    const QSignalBlocker quiet(m_versions);
    m_versions->clear();
    const int row = m_products->currentRow();
    // With no valid current product the list is left empty.
    if (row < 0 || row >= int(m_productRows.size()))
        return;
    m_versions->addItems(m_list.versions(m_productRows[size_t(row)].productIndex));
    if (m_versions->count() > 0) {
        m_versions->setCurrentRow(0);
        m_versions->item(0)->setSelected(true);
    }
}

std::vector<qint64> TGetSendEmailListForm::selectedCustomers() const {
    std::vector<qint64> users;
    for (const QItemSelectionRange& range : m_customers->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            users.push_back(m_customerRows->rowIdAt(row));
    }
    // A row can appear in more than one range, so the ids are sorted and duplicates are removed,
    // which leaves them in ascending order.
    std::sort(users.begin(), users.end());
    users.erase(std::unique(users.begin(), users.end()), users.end());
    return users;
}

QStringList TGetSendEmailListForm::selectedProducts() const {
    QStringList products;
    for (const QModelIndex& index : m_products->selectionModel()->selectedRows())
        products << m_productRows[size_t(index.row())].productNum;
    return products;
}

QStringList TGetSendEmailListForm::selectedVersions() const {
    QStringList versions;
    for (int row = 0; row < m_versions->count(); ++row) {
        if (m_versions->item(row)->isSelected())
            versions << m_versions->item(row)->text();
    }
    return versions;
}

void TGetSendEmailListForm::needRecord(QWidget* focus) {
    // Records that a message was already shown during this calculation, so confirm does not add a
    // second message on top of it.
    m_selectionMessageShown = true;
    prompt().inform(this, QString(WindowTexts::SelectARecord));
    focus->setFocus();
}

void TGetSendEmailListForm::calculate() {
    // calculate selects rows itself, which emits the selection signals that are wired back to
    // calculate.
    if (m_filling)
        return;
    const BusyCursor busy;
    m_filling = true;
    m_selectionMessageShown = false;
    // The scope guard clears m_filling on every return path, including the early returns through
    // needRecord.
    const auto done = qScopeGuard([this] { m_filling = false; });
    SendToChoice choice;
    choice.mode = m_mode;
    choice.frauds = m_frauds->isChecked();
    choice.noSolicits = m_noSolicits->isChecked();
    switch (m_mode) {
    case PickMode::PickUsers:
        // With nothing selected, the current customer is selected. That re-enters through
        // selectionChanged, where m_filling stops it.
        if (!m_customers->selectionModel()->hasSelection() && m_customers->currentIndex().isValid())
            m_customers->selectRow(m_customers->currentIndex().row());
        choice.users = selectedCustomers();
        break;
    case PickMode::AllUsers:
        break;
    case PickMode::Product:
        // With no products no choice can be made: the user is told, and the previous recipients
        // stay in the list.
        if (m_productRows.empty())
            return needRecord(m_products);
        if (selectedProducts().isEmpty() && m_products->currentRow() >= 0)
            m_products->selectRow(m_products->currentRow());
        choice.products = selectedProducts();
        break;
    case PickMode::CurrentVersion:
    case PickMode::VersionBought:
        if (m_productRows.empty() || m_products->currentRow() < 0)
            return needRecord(m_products);
        choice.versions = selectedVersions();
        // If every version is unselected, the code also stops here and leaves the earlier
        // recipients in place.
        if (choice.versions.isEmpty())
            return needRecord(m_versions);
        // The version modes target only the current product.
        choice.products = {m_productRows[size_t(m_products->currentRow())].productNum};
        break;
    }
    // The model reset ticks every new recipient, so the count shown equals the number returned.
    m_recipients->setRecipients(m_list.recipients(choice));
    updateSelectedCount();
}

void TGetSendEmailListForm::updateSelectedCount() {
    m_selected->setText(QString(WindowTexts::SelectedCount).arg(m_recipients->tickedCount()));
}

// The first customer whose last name is at or after the text becomes the current row.
void TGetSendEmailListForm::search(const QString& text) {
    if (text.isEmpty())
        return;
    // The cursor lookup gives a row id, which positionsOf maps to a grid row under the current
    // check-box filter. A customer not shown under that filter leaves the current row unchanged.
    m_customerCursor->findNearest({text});
    const qint64 found = m_customerCursor->rowId();
    const QHash<qint64, int> rows = m_list.positionsOf({found}, m_frauds->isChecked(), m_noSolicits->isChecked());
    if (!rows.contains(found))
        return;
    m_customerRows->setKnownRow(found, rows.value(found));
    const QModelIndex index = m_customerRows->index(rows.value(found), 0);
    // Unlike fillCustomers, setCurrentIndex here also selects the row, so calculate runs through
    // selectionChanged.
    m_customers->setCurrentIndex(index);
    m_customers->scrollTo(index);
}

void TGetSendEmailListForm::selectAllRows(bool select) {
    QAbstractItemView* view = nullptr;
    if (m_mode == PickMode::PickUsers)
        view = m_customers;
    else if (m_mode == PickMode::Product)
        view = m_products;
    else if (m_mode != PickMode::AllUsers)
        view = m_versions;
    if (!view)
        return;
    if (select)
        view->selectAll();
    else
        view->clearSelection();
}

void TGetSendEmailListForm::confirm() {
    // OK accepts only when a recipient is ticked. Otherwise it informs the user, unless calculate
    // has already shown its select-a-record message.
    if (m_recipients->tickedCount() > 0) {
        accept();
        return;
    }
    if (!m_selectionMessageShown)
        prompt().inform(this, QString(StringRes::NoRecordsMatch));
}

} // namespace tv
