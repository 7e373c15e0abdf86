/*
 * Holds two issue lists, bugs and requests, in a stack switched by two radio buttons, under a
 * picker that chooses the product both lists show. chooseProduct is the one path that sets the
 * product: it writes issueProduct and issueVersion into the data module and hands the product to
 * both lists. Product rows live in m_products, refilled when the picker is about to be used and
 * when the products or versions tables change. Print, close and caption updates of either list are
 * routed through this window. Placement, the shown list and each list's state come from the
 * desktop file when one is given, else the settings store.
 */
#include "gui/issues/TBugForm.h"

#include "core/base/IniFile.h"
#include "core/base/WindowPlacement.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/issues/IssueLookups.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/issues/IssueList.h"
#include "gui/issues/TPrintIssueForm.h"
#include "gui/widgets/FramePlacement.h"
#include "gui/widgets/GuardedComboBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tv {

namespace {

// Serves both as the registered class name and as the placement section of this window.
const QString kClassName = QStringLiteral("TBugForm");
const QString kShowWhich = QStringLiteral("ShowWhich");

// Registered during static initialisation, so the main window can offer it by class name in its
// menu and desktops.
const TableWindowRegistry::Registered<TBugForm> registration({
    .className = kClassName,
    .menuText = WindowTexts::BugsAndRequestsMenuText,
    .shortcut = Qt::CTRL | Qt::Key_B,
    .hint = WindowTexts::BugsRequestsHint,
    .icon = "tools-report-bug",
    .helpTopic = HelpTopic::Bugs,
    .menuOrder = 10,
    .desktopOrder = 10,
});

} // namespace

TBugForm::TBugForm(const TableWindowContext& context, QWidget* parent)
    : QWidget(parent), m_data(context.data), m_main(context.main), m_desktop(context.desktop),
      m_belongsToDesktop(context.desktop != nullptr) {
    setObjectName(kClassName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout;
    auto* productLabel = new QLabel(WindowTexts::ProductLabel);
    // productGuard decides whether the picker may be used: it refuses while the visible list is
    // editing or when no product exists.
    m_product = new GuardedComboBox([this] { return productGuard(); });
    m_product->setObjectName(QStringLiteral("ProductPicker"));
    m_product->setMinimumContentsLength(24);
    productLabel->setBuddy(m_product);
    // activated fires only on user picks, not on setCurrentIndex, so the index changes made in
    // chooseProduct and showProducts do not come back here.
    connect(m_product, &QComboBox::activated, this, &TBugForm::productPicked);
    m_showBugs = new QRadioButton(WindowTexts::Bugs);
    m_showRequests = new QRadioButton(WindowTexts::Requests);
    auto* which = new QButtonGroup(this);
    which->addButton(m_showBugs);
    which->addButton(m_showRequests);
    m_showBugs->setChecked(true);
    top->addWidget(productLabel);
    top->addWidget(m_product, 1);
    top->addSpacing(12);
    top->addWidget(m_showBugs);
    top->addWidget(m_showRequests);
    layout->addLayout(top);

    // The lists open on the product the products lookup stands on, in their saved orders: each
    // reads its rows once.
    const IniFile& placement = m_desktop ? *m_desktop : m_data.settings().store();
    m_products = IssueLookups::products(m_data.database());
    const int start = startingProduct();
    // The lists get no desktop of their own: the placement is passed to them directly, and this
    // window writes their state.
    TableWindowContext listContext{context.data, context.main, nullptr};
    m_bugs = new IssueList(listContext, IssueKind::Bug, start, placement);
    m_requests = new IssueList(listContext, IssueKind::Request, start, placement);
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_bugs);
    m_stack->addWidget(m_requests);
    layout->addWidget(m_stack, 1);

    for (IssueList* list : {m_bugs, m_requests}) {
        connect(list, &QWidget::windowTitleChanged, this, &TBugForm::updateCaption);
        connectGuarded(list->printAction(), &QAction::triggered, this, &TBugForm::printSelected);
        // Leaving the window through a list's own Close button closes the whole window.
        disconnect(list->action(TableWindow::Command::Close), nullptr, list, nullptr);
        connectGuarded(list->action(TableWindow::Command::Close), &QAction::triggered, this, [this] {
            // Inside an MDI area the frame is closed so the whole subwindow goes; either way
            // closing passes through closeEvent and queryClose.
            auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
            (frame ? static_cast<QWidget*>(frame) : this)->close();
        });
    }
    connect(m_showBugs, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showList(IssueKind::Bug);
    });
    connect(m_showRequests, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showList(IssueKind::Request);
    });
    connect(&m_data, &DataModule::tablesChanged, this, &TBugForm::tablesChanged);

    // printSelected hands this function the kind, the row ids and the product text, and it opens a
    // print preview of those rows.
    m_printer = [this](IssueKind kind, const std::vector<qint64>& rowIds, const QString& productText) {
        TPrintIssueForm(m_data, kind, productText).preview(this, rowIds);
    };

    // A saved ShowWhich of 1 opens the requests; any other value, or a missing key read as 0,
    // opens the bugs.
    showList(placement.readInt(kClassName, kShowWhich, 0) == 1 ? IssueKind::Request : IssueKind::Bug);
    showProducts();
    // Runs after showProducts so the picker already holds the entry it selects.
    chooseProduct(start);
    resize(760, 560);
}

TBugForm::~TBugForm() = default;

IssueList& TBugForm::visibleList() const {
    return m_stack->currentWidget() == m_requests ? *m_requests : *m_bugs;
}

void TBugForm::showList(IssueKind kind) {
    IssueList* list = kind == IssueKind::Bug ? m_bugs : m_requests;
    m_stack->setCurrentWidget(list);
    // Blocked so setChecked does not re-enter showList through the toggled handlers.
    const QSignalBlocker blockBugs(m_showBugs), blockRequests(m_showRequests);
    m_showBugs->setChecked(kind == IssueKind::Bug);
    m_showRequests->setChecked(kind == IssueKind::Request);
    updateCaption();
}

// The product.

// The product the products lookup stands on, else the first one.
int TBugForm::startingProduct() const {
    Cursor& lookup = m_data.lookupCursor(Lookup::Products);
    // With lookup products at indexes 3 and 7, a current of 7 starts on 7 and a current of 9
    // starts on 3; with no products, or an empty lookup and no match, the result is 0 or the first
    // index.
    const int current = !lookup.isEmpty() ? lookup.value(fields::Products::ProductIndex).toInt() : 0;
    if (std::any_of(m_products.begin(), m_products.end(),
                    [current](const auto& p) { return p.index == current; }))
        return current;
    return m_products.empty() ? 0 : m_products.front().index;
}

void TBugForm::fillProducts() {
    m_products = IssueLookups::products(m_data.database());
    showProducts();
}

void TBugForm::showProducts() {
    // The kept product index is looked up again after refilling; if that product is gone, findData
    // gives -1 and the picker shows nothing.
    const QVariant kept = m_product->currentData();
    const QSignalBlocker block(m_product);
    m_product->clear();
    for (const IssueLookups::Product& product : m_products)
        m_product->addItem(QStringLiteral("%1 (%2)").arg(product.name, product.num), product.index);
    m_product->setCurrentIndex(kept.isValid() ? m_product->findData(kept) : -1);
    const bool any = m_product->count() > 0;
    // Both lists learn whether any product exists, which their addAllowed returns.
    m_bugs->setProductsExist(any);
    m_requests->setProductsExist(any);
}

bool TBugForm::productGuard() {
    // While the visible list is editing, the picker stays closed, so the product cannot change
    // under an edit.
    if (!visibleList().isBrowsing())
        return false;
    fillProducts();
    if (m_product->count() > 0)
        return true;
    // With no products the user may open the products window; either way the picker stays closed.
    if (prompt().askYesNo(this, WindowTexts::NoProductsAddNow))
        m_main.openTableWindow(QStringLiteral("TProductsForm"), true);
    return false;
}

void TBugForm::productPicked(int entry) {
    // An entry of -1 means no item and is ignored.
    if (entry >= 0)
        chooseProduct(m_product->itemData(entry).toInt());
}

int TBugForm::product() const {
    return m_product->currentData().toInt();
}

void TBugForm::chooseProduct(int productIndex) {
    {
        // Silences the picker only for this index change, before the lists are told.
        const QSignalBlocker block(m_product);
        m_product->setCurrentIndex(m_product->findData(productIndex));
    }
    const auto found =
        std::find_if(m_products.begin(), m_products.end(),
                     [productIndex](const IssueLookups::Product& p) { return p.index == productIndex; });
    // A product not in m_products, such as 0, sets both product and version to 0, which empties
    // the lists.
    const bool known = found != m_products.end();
    m_data.issueProduct = known ? found->index : 0;
    m_data.issueVersion = known ? found->currentVersion.toInt() : 0;
    m_bugs->setProduct(m_data.issueProduct);
    m_requests->setProduct(m_data.issueProduct);
    updateCaption();
}

void TBugForm::tablesChanged(const QStringList& changed) {
    // Changes to other tables leave the product as it is.
    if (!changed.contains(tables::Products) && !changed.contains(tables::Versions))
        return;
    // With no entry selected, because none was chosen or the chosen one is gone, the first entry
    // or 0 is chosen; otherwise the current product is chosen again to pick up a changed current
    // version. While either list is editing, the product is left alone.
    fillProducts();
    // A product added while none existed, or the chosen one deleted: start on what there is.
    if (m_product->currentIndex() < 0 && isBrowsing())
        chooseProduct(m_product->count() > 0 ? m_product->itemData(0).toInt() : 0);
    else if (isBrowsing())
        chooseProduct(product()); // its current version may have changed
}

// Caption and commands.

void TBugForm::updateCaption() {
    // IssuesCaption takes four arguments in order: bug count, bug filter mark, request count,
    // request filter mark.
    const QString filtered = WindowTexts::FilteredMark;
    setWindowTitle(QString(WindowTexts::IssuesCaption)
                       .arg(m_bugs->shownCount())
                       .arg(m_bugs->isFiltered() ? filtered : QString())
                       .arg(m_requests->shownCount())
                       .arg(m_requests->isFiltered() ? filtered : QString()));
}

void TBugForm::setCaptionToRecordCount() {
    m_bugs->setCaptionToRecordCount();
    m_requests->setCaptionToRecordCount();
    updateCaption();
}

void TBugForm::reapplyUserSettings() {
    m_bugs->reapplyUserSettings();
    m_requests->reapplyUserSettings();
}

void TBugForm::openInspectorOnOpen() {
    visibleList().openInspectorOnOpen();
}

bool TBugForm::isBrowsing() const {
    // An edit in either list, shown or not, counts as not browsing.
    return m_bugs->isBrowsing() && m_requests->isBrowsing();
}

void TBugForm::startAdding() {
    visibleList().startAdding();
}

void TBugForm::printSelected() {
    IssueList& list = visibleList();
    // Nothing prints while the list is editing or has no rows.
    if (!list.isBrowsing() || list.cursor().isEmpty())
        return;
    // Selected rows in the order they were picked; when empty, the cursor's current row is printed
    // alone.
    std::vector<qint64> rowIds = list.selectedInOrder();
    if (rowIds.empty())
        rowIds.push_back(list.cursor().rowId());
    // More than one record asks first, and a No prints nothing.
    if (rowIds.size() > 1 && !prompt().askYesNo(this, WindowTexts::PrintSelectedRecords))
        return;
    m_printer(list.kind(), rowIds, m_product->currentText());
}

// Placement and closing.

void TBugForm::restorePlacement() {
    const IniFile& file = m_desktop ? *m_desktop : m_data.settings().store();
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The defaults of 760 by 560 match the size the constructor sets.
    placeFrame(frame ? *static_cast<QWidget*>(frame) : *this,
               WindowPlacement::read(file, kClassName, 760, 560));
    // Cleared so any later restore reads the settings store; the desktop supplies only the first
    // placement.
    m_desktop = nullptr;
}

void TBugForm::savePlacement(IniFile& file) {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* target = frame ? static_cast<QWidget*>(frame) : this;
    WindowPlacement placement = framePlacement(*target);
    placement.write(file, kClassName);
    // 1 for requests and 0 for bugs, as the constructor reads it back.
    file.writeInt(kClassName, kShowWhich, m_stack->currentWidget() == m_requests ? 1 : 0);
    m_bugs->writeState(file);
    m_requests->writeState(file);
}

void TBugForm::saveIntoDesktop(IniFile& desktop) {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QWidget* target = frame ? static_cast<QWidget*>(frame) : this;
    // The window state is captured before saving and set again afterwards, so saving into a
    // desktop leaves it as it was.
    const Qt::WindowStates states = target->windowState();
    // Once saved into a desktop, closing no longer writes the settings store.
    m_belongsToDesktop = true;
    savePlacement(desktop);
    target->setWindowState(states);
}

bool TBugForm::queryClose() {
    // Unchanged edits go; changed ones of either list are saved or dropped on one answer.
    bool changed = false;
    for (IssueList* list : {m_bugs, m_requests}) {
        // A list in edit mode whose cursor holds no change is simply cancelled, so only real
        // changes lead to the question.
        if (!list->isBrowsing() && !list->cursor().isModified())
            list->cancelChanges();
        changed = changed || !list->isBrowsing();
    }
    if (changed) {
        // One answer applies to every list still editing.
        const bool save = prompt().askYesNo(this, WindowTexts::SaveChangesQuestion);
        for (IssueList* list : {m_bugs, m_requests}) {
            if (list->isBrowsing())
                continue;
            if (save)
                list->saveChanges();
            else
                list->cancelChanges();
        }
    }
    // Closing goes on only if both lists are browsing after the saves or cancels.
    return isBrowsing();
}

void TBugForm::closeEvent(QCloseEvent* event) {
    if (!queryClose()) {
        event->ignore();
        return;
    }
    // Filters are removed only once the close is accepted, leaving the shared cursors unfiltered.
    m_bugs->removeFilter();
    m_requests->removeFilter();
    // A window belonging to a desktop keeps its placement with that desktop instead of the
    // settings store.
    if (!m_belongsToDesktop)
        savePlacement(m_data.settings().store());
    event->accept();
}

} // namespace tv
