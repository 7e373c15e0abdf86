/*
 * Runs the window over the registration-code pool (the ProductIDs table): a grid and inspector, a
 * filter menu that narrows the cursor to all, free or used codes, and pick-lists for product and
 * customer numbers. The constructor reads the chosen view from settings and applies it through
 * setView, which also copies it into the data module; closing the window writes it back.
 * eventFilter watches the two pick-list combos and fills them through preparePickList before they
 * open, and a pick reaches the cursor through fieldPicked. Checking, saving and deleting go
 * through CodePool, which decides refusals and which records a deletion also takes.
 */
#include "gui/catalog/TRegIDForm.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/customers/RegistrationChoices.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/framework/StoreThrough.h"
#include "gui/widgets/BusyCursor.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace tv {

namespace {

const QString kClassName = QStringLiteral("TRegIDForm");
const QString kFilterKey = QStringLiteral("Filter");

// Registers the window class under kClassName, which is also the settings section that holds the
// saved filter.
const TableWindowRegistry::Registered<TRegIDForm> registration({
    .className = kClassName,
    .menuText = WindowTexts::RegIdsMenuText,
    .shortcut = Qt::CTRL | Qt::Key_I,
    .hint = WindowTexts::ProductRegistrationIds,
    .icon = "dialog-password",
    .helpTopic = HelpTopic::ProductRegistrationIds,
    .menuOrder = 3,
    .desktopOrder = 4,
});

} // namespace

TRegIDForm::TRegIDForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, kClassName, tables::ProductIDs, parent) {
    using Editor = RecordViewField::Editor;
    setGridColumns({{fields::ProductIDs::ProductNum, 10},
                    {fields::ProductIDs::InstallPassword, 20},
                    {fields::ProductIDs::ProductIDNum, 6},
                    {fields::ProductIDs::RegistrationID, 20},
                    {fields::ProductIDs::UserNum, 6}},
                   {fields::ProductIDs::Fraud});
    setSortIndexes({QStringLiteral("ProdIDS"), QStringLiteral("ProductIDsTableIndex1"),
                    fields::ProductIDs::RegistrationID, fields::ProductIDs::InstallPassword});
    RecordViewField holder(fields::ProductIDs::UserNum, Editor::Choice);
    holder.mask = InputMask(QStringLiteral("*#")); // a customer number, typed or picked
    // Picked from the list or typed as an existing product's number; nothing else is stored.
    RecordViewField product(fields::ProductIDs::ProductNum, Editor::Choice);
    // Maps typed text to a product number; an empty optional makes the inspector refuse the text
    // with the refusal message set below.
    product.typedValue = [this](const QString& text) -> std::optional<QVariant> {
        if (auto productNum = CodePool::productNamed(data().database(), text))
            return *productNum;
        return std::nullopt;
    };
    product.refusal = StringRes::NotAProduct;
    setInspectorFields({
        product,
        holder,
        {fields::ProductIDs::RegistrationID, Editor::Text},
        {fields::ProductIDs::InstallPassword},
    });
    setFixedInspectorHeight(68);
    setDesignedSize(QSize(560, 380));

    // The filter command opens a menu of three exclusive, checkable views, and m_viewActions keeps
    // each view's item so setView can check it.
    m_filter = new QAction(WindowTexts::FilterCaption, this);
    connectGuarded(m_filter, &QAction::triggered, this, &TRegIDForm::showFilterMenu);
    addCommandButton(m_filter);
    m_filterMenu = std::make_unique<QMenu>();
    auto* group = new QActionGroup(this);
    for (const auto& [view, caption] : {std::pair{CodePool::View::All, WindowTexts::FilterAllCaption},
                                        std::pair{CodePool::View::Free, WindowTexts::FilterFreeCaption},
                                        std::pair{CodePool::View::Used, WindowTexts::FilterUsedCaption}}) {
        QAction* item = m_filterMenu->addAction(caption);
        item->setCheckable(true);
        group->addAction(item);
        connectGuarded(item, &QAction::triggered, this, [this, v = view] { setView(v); });
        m_viewActions[view] = item;
    }

    // eventFilter watches both pick-list combos, and m_pickLists maps each combo back to its field
    // so the right list is prepared.
    for (const QString& field : {fields::ProductIDs::ProductNum, fields::ProductIDs::UserNum}) {
        QWidget* combo = inspector().editor(field);
        combo->installEventFilter(this);
        m_pickLists[combo] = field;
    }
    connect(&inspector(), &RecordView::choicePicked, this, &TRegIDForm::fieldPicked);

    // Restores the last view; a stored value outside 0 to 2 falls back to All.
    const int saved = data().settings().store().readInt(kClassName, kFilterKey, 0);
    setView(saved >= 0 && saved <= 2 ? CodePool::View(saved) : CodePool::View::All);
}

TRegIDForm::~TRegIDForm() = default;

QString TRegIDForm::captionText(qint64 count) const {
    return CodePool::caption(count, m_view);
}

bool TRegIDForm::isFraud(const Record& record) const {
    return record.flag(fields::ProductIDs::Fraud);
}

void TRegIDForm::updateOwnCommands() {
    if (m_filter)
        m_filter->setEnabled(isBrowsing());
}

// Does nothing while a record is being edited. Otherwise it puts the filter on the cursor, copies
// the view as an int into the data module's codePoolView, checks the menu item, switches the
// command's icon to show whether a filter is on, and reloads the rows.
void TRegIDForm::setView(CodePool::View view) {
    if (!isBrowsing())
        return;
    m_view = view;
    data().codePoolView = int(view);
    cursor().setFilter(CodePool::viewFilter(view));
    m_viewActions.at(view)->setChecked(true);
    m_filter->setIcon(themeIcon(view == CodePool::View::All ? "view-list-details" : "view-filter"));
    refreshRows();
}

// Pops the menu at the top-right corner of the tool button that shows the filter command, or of
// the window when no such button is found.
void TRegIDForm::showFilterMenu() {
    QWidget* anchor = this;
    for (QToolButton* button : findChildren<QToolButton*>())
        if (button->defaultAction() == m_filter)
            anchor = button;
    m_filterMenu->popup(anchor->mapToGlobal(anchor->rect().topRight()));
}

void TRegIDForm::closeEvent(QCloseEvent* event) {
    TableWindow::closeEvent(event);
    // The view is written only when the close was accepted, so a refused close leaves the stored
    // choice as it was.
    if (event->isAccepted())
        data().settings().store().writeInt(kClassName, kFilterKey, int(m_view));
}

// Pick-lists.

bool TRegIDForm::eventFilter(QObject* watched, QEvent* event) {
    const auto list = m_pickLists.find(watched);
    if (list != m_pickLists.end()) {
        // A mouse press, F4, or Alt with Up or Down counts as opening the list. When
        // preparePickList returns false the event is consumed, so the list never drops down. All
        // other events go to the base filter.
        bool opening = event->type() == QEvent::MouseButtonPress;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            opening = key->key() == Qt::Key_F4 || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
                                                   key->modifiers().testFlag(Qt::AltModifier));
        }
        if (opening && !preparePickList(list->second))
            return true;
    }
    return TableWindow::eventFilter(watched, event);
}

bool TRegIDForm::preparePickList(const QString& field) {
    const Choices choices = field == fields::ProductIDs::ProductNum
                                ? RegistrationChoices::productsWithNumber(data().database())
                                : RegistrationChoices::customersWithNumber(data().database());
    // With nothing to pick, the user is offered the Products or Users window instead, and the list
    // stays shut either way.
    if (choices.empty()) {
        const bool products = field == fields::ProductIDs::ProductNum;
        if (prompt().askYesNo(this, products ? WindowTexts::NoProductsAddNow : WindowTexts::NoUsersAddNow))
            main().openTableWindow(products ? QStringLiteral("TProductsForm") : QStringLiteral("TUsersForm"),
                                   true);
        return false;
    }
    auto* combo = qobject_cast<QComboBox*>(inspector().editor(field));
    QStringList texts;
    for (const Choice& choice : choices)
        texts << choice.text;
    // Texts and item data are matched by index, so item i shows choice i's text and carries its
    // value: choices ("A", 3) and ("B", 7) give item 0 data 3 and item 1 data 7.
    inspector().setChoices(field, texts);
    for (int i = 0; i < int(choices.size()); ++i)
        combo->setItemData(i, choices[size_t(i)].value);
    return true;
}

void TRegIDForm::fieldPicked(const QString& field) {
    auto* combo = qobject_cast<QComboBox*>(inspector().editor(field));
    if (!combo || !cursor().isEditing())
        return;
    // The stored value is the item's data, not its visible text. Picking a new product clears the
    // code and install password, which then have to be entered again, and markAll refreshes the
    // inspector.
    cursor().setValue(field, combo->currentData());
    if (field == fields::ProductIDs::ProductNum) {
        cursor().setValue(fields::ProductIDs::RegistrationID, QVariant());
        cursor().setValue(fields::ProductIDs::InstallPassword, QVariant());
    }
    inspector().markAll();
}

// Saving and deleting.

std::optional<QString> TRegIDForm::invalidField() {
    // Reset first so that invalidFieldMessage reports a missing field when the base check fails,
    // and the pool's own message only when CodePool refuses.
    m_refusal = StringRes::FieldRequired;
    if (auto field = TableWindow::invalidField())
        return field;
    if (auto refusal = CodePool::refusal(data().database(), cursor().record())) {
        m_refusal = refusal->message;
        return refusal->field;
    }
    return std::nullopt;
}

bool TRegIDForm::storeRecord() {
    try {
        // CodePool::save does the write. A refusal it returns and a database error are both shown,
        // and false leaves the record unsaved.
        const auto refusal = storeThrough(cursor(), [this](Record& code, bool isNew) {
            return CodePool::save(data().database(), code, isNew);
        });
        if (!refusal)
            return true;
        prompt().error(this, refusal->message);
    } catch (const DbError& e) {
        prompt().error(this, e.message());
    }
    return false;
}

void TRegIDForm::deleteCurrent() {
    if (refusedWhileEditing({tables::Registrations, tables::Upgrades}))
        return;
    const int number = cursor().record().integer(fields::Upgrades::ProductIDNum);
    // The dependents are counted under a busy cursor so the question can name them. Only a yes
    // deletes the code with them, and the rows and the main window's record counts are refreshed
    // whatever the answer.
    CodePool::Dependents dependents;
    {
        BusyCursor busy;
        dependents = CodePool::dependents(data().database(), number);
    }
    if (prompt().askYesNo(this, CodePool::deleteQuestion(number, dependents))) {
        BusyCursor busy;
        CodePool::deleteWithDependents(data().database(), number);
    }
    refreshRows();
    main().resetRecordCounts();
}

} // namespace tv
