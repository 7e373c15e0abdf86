/*
 * Builds the modal review of one parsed order mail and turns the reviewed fields into a stored
 * order. The constructor lays out the option boxes, an opening note and three tabs: customer
 * fields, registration fields and the read-only mail. fill() loads the parser's values and the
 * mail record; chooseAsOrdersWould() then preselects a matching customer and a free code and
 * explains those choices in the note. The checkbox slots keep the dependent boxes' visibility and
 * ticks consistent, and recompute() derives net income, fees and taxes from price, quantity and
 * fee schedule in the money format held in m_money. save() collects a draft from the widgets,
 * checks it, reads the amounts, picks a registration for an upgrade and stores it, asking before
 * it stores a repeat.
 */
#include "gui/mail/in/TViewMergedEMailForm.h"

#include "core/base/DbError.h"
#include "core/base/StringRes.h"
#include "core/catalog/CodePool.h"
#include "core/catalog/NetIncome.h"
#include "core/customers/CustomerMasks.h"
#include "core/customers/RegistrationRules.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/mail/StoredBody.h"
#include "core/orders/MailOrder.h"
#include "core/orders/OrderChoices.h"
#include "core/orders/OrderStore.h"
#include "core/orders/ReviewChoices.h"
#include "gui/customers/TPickRegRecordForm.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/widgets/GuardedComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace tv {

namespace {

// Tab positions in the order the constructor adds them; the mail tab follows at 2 but has no name
// here.
enum PageIndex { UserPage = 0, RegistrationsPage = 1 };
// Positions of the items added to m_codeChoice in buildOptionBoxes(); codeListOpening() compares
// currentIndex() with these, so the two orders must match.
enum CodeChoice { UnusedOnly = 0, PreviousOnly = 1, UnusedAndPrevious = 2 };

// Signals are blocked so that clearing and refilling never reach productChosen() or the fee
// handler. The list ends with nothing chosen.
void fillList(QComboBox* list, const Choices& entries) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const auto& entry : entries)
        list->addItem(entry.text, entry.value);
    list->setCurrentIndex(-1);
}

// A null value clears the choice, and so does a value that is not in the list, because findData()
// then returns -1.
void choose(QComboBox* list, const QVariant& value) {
    list->setCurrentIndex(value.isNull() ? -1 : list->findData(value));
}

// A length of zero or less leaves QLineEdit's own limit in place.
QLineEdit* lineEdit(int maxLength = 0) {
    auto* edit = new QLineEdit;
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// Clearing the mark restores the application's base colour, not whatever colour the edit had
// before.
void markRed(QLineEdit* edit, bool red) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, red ? QColor(Qt::red) : QApplication::palette().color(QPalette::Base));
    edit->setPalette(palette);
}

// Red while the text does not fit the picture of the country.
void markFit(QLineEdit* edit, const InputMask& mask) {
    // An empty field is never marked.
    markRed(edit, !edit->text().isEmpty() && !mask.matches(edit->text()));
}

} // namespace

// m_money starts with the default currency's format; currencyChosen() replaces it when the user
// picks another currency.
TViewMergedEMailForm::TViewMergedEMailForm(DataModule& data, MainServices& main, QWidget* parent)
    : QDialog(parent), m_data(data), m_main(main),
      m_money(data.currencyFormat(data.settings().intValue(SettingKey::DefaultCurrency))) {
    setObjectName(QStringLiteral("TViewMergedEMailForm"));
    setWindowTitle(WindowTexts::MergedEMailTitle);
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QWidget;
    // The option boxes are built before the pages because handlers connected on the pages read
    // them.
    buildOptionBoxes(boxes);
    layout->addWidget(boxes);

    // What the review chose by itself at opening, so the user sees it before Save.
    m_openingNote = new QLabel;
    m_openingNote->setObjectName(QStringLiteral("OpeningNote"));
    m_openingNote->setWordWrap(true);
    m_openingNote->hide();
    layout->addWidget(m_openingNote);

    m_pages = new QTabWidget;
    m_pages->addTab(buildUserPage(), WindowTexts::ReviewUserPage);
    m_pages->addTab(buildRegistrationsPage(), WindowTexts::ReviewRegistrationsPage);
    m_mail = new QTextEdit;
    m_mail->setReadOnly(true);
    m_pages->addTab(m_mail, WindowTexts::ReviewMailPage);
    layout->addWidget(m_pages, 1);

    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(WindowTexts::SaveCaption, QDialogButtonBox::AcceptRole);
    buttons->addButton(WindowTexts::CancelCaption, QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(WindowTexts::HelpCaption, QDialogButtonBox::HelpRole);
    save->setDefault(true);
    // Save is connected to clicked and not to the box's accepted signal, so the dialog closes only
    // when save() itself accepts or rejects.
    connect(save, &QPushButton::clicked, this, &TViewMergedEMailForm::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { m_main.showHelpTopic(HelpTopic::MergedEMail); });
    layout->addWidget(buttons);
    resize(620, 560);
}

TViewMergedEMailForm::~TViewMergedEMailForm() = default;

void TViewMergedEMailForm::buildOptionBoxes(QWidget* area) {
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    // Creates one checkbox with its starting tick and places it in the given grid cell.
    const auto box = [&](const QString& caption, bool ticked, int row, int column) {
        auto* check = new QCheckBox(caption);
        check->setChecked(ticked);
        grid->addWidget(check, row, column);
        return check;
    };
    m_newUser = box(WindowTexts::IsNewUser, true, 0, 0);
    m_upgrade = box(WindowTexts::IsUpgrade, false, 1, 0);
    m_updateUser = box(WindowTexts::UpdateUserInfo, false, 2, 0);
    m_nonBlank = box(WindowTexts::NonBlankFieldsOnly, false, 0, 1);
    m_overwrite = box(WindowTexts::OverwriteWithBlanks, false, 1, 1);
    m_sendReply = box(WindowTexts::GenerateReplyOnSave, true, 0, 2);
    m_removeMail = box(WindowTexts::DeleteEmailOnSave, true, 1, 2);
    // These three start hidden. The click handlers show them only while the user list is enabled,
    // and draftFromFields() reads a hidden box as unticked.
    m_updateUser->hide();
    m_nonBlank->hide();
    m_overwrite->hide();

    // The code choice is shown only while Upgrade is ticked; see upgradeClicked().
    m_codeChoiceLabel = new QLabel(WindowTexts::CodeChoiceCaption);
    m_codeChoice = new QComboBox;
    m_codeChoice->addItems({WindowTexts::CodesUnusedOnly, WindowTexts::CodesPreviousOnly,
                            WindowTexts::CodesUnusedAndPrevious});
    m_codeChoiceLabel->setBuddy(m_codeChoice);
    grid->addWidget(m_codeChoiceLabel, 2, 1, Qt::AlignRight);
    grid->addWidget(m_codeChoice, 2, 2);
    m_codeChoiceLabel->hide();
    m_codeChoice->hide();

    // These handlers are connected to clicked, so setChecked() in code does not run them.
    // chooseAsOrdersWould() therefore calls newUserClicked() itself.
    connect(m_upgrade, &QCheckBox::clicked, this, &TViewMergedEMailForm::upgradeClicked);
    connect(m_newUser, &QCheckBox::clicked, this, &TViewMergedEMailForm::newUserClicked);
    connect(m_updateUser, &QCheckBox::clicked, this, &TViewMergedEMailForm::updateUserClicked);
    connect(m_nonBlank, &QCheckBox::clicked, this, &TViewMergedEMailForm::nonBlankClicked);
}

QWidget* TViewMergedEMailForm::buildUserPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // The captions follow mergeOrder one to one, and fill() indexes mergeOrder by OrderField. All
    // three orders must agree, and mergeOrder may hold at most as many fields as there are
    // captions.
    const auto& fields = schema::table(tables::Users).mergeOrder;
    const QString captions[] = {
        StringRes::ReviewLastName, StringRes::ReviewFirstName, WindowTexts::ReviewMI,
        WindowTexts::ReviewAddress1, WindowTexts::ReviewAddress2,  WindowTexts::ReviewCity,
        WindowTexts::ReviewState,    WindowTexts::ReviewZip,       WindowTexts::ReviewCountry,
        WindowTexts::ReviewPhone,    StringRes::ReviewEMail};
    const TableDef& users = schema::table(tables::Users);
    for (int i = 0; i < fields.size(); ++i) {
        QWidget* editor = nullptr;
        // Country is an editable combo and is kept out of m_customer, so customerEdit() returns
        // null for it.
        if (fields[i] == fields::Users::Country) {
            m_country = new QComboBox;
            m_country->setEditable(true);
            m_country->addItems(m_data.settings().countries().names());
            m_country->setCurrentIndex(-1);
            // Picking from the list and finishing typed text both re-check the zip and phone
            // masks.
            connect(m_country, &QComboBox::activated, this, &TViewMergedEMailForm::countryChosen);
            connect(m_country->lineEdit(), &QLineEdit::editingFinished, this, &TViewMergedEMailForm::countryChosen);
            editor = m_country;
        } else {
            // The state is typed as its two-letter code.
            QLineEdit* edit = lineEdit(fields[i] == fields::Users::State ? 2 : users.field(fields[i])->size);
            m_customer[fields[i]] = edit;
            editor = edit;
        }
        form->addRow(QString(captions[i]), editor);
    }
    // The state is two capitals, as typed.
    connect(m_customer[fields::Users::State], &QLineEdit::textEdited, this, [this](const QString& text) {
        QLineEdit* state = m_customer[fields::Users::State];
        const int at = state->cursorPosition();
        state->setText(text.toUpper());
        state->setCursorPosition(at);
    });
    // Zip and phone are re-checked on every change, including the text written by fill().
    for (const QString& field : {fields::Users::Zip, fields::Users::Phone})
        connect(m_customer[field], &QLineEdit::textChanged, this, &TViewMergedEMailForm::countryChosen);
    return page;
}

QWidget* TViewMergedEMailForm::buildRegistrationsPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    const Database& db = m_data.database();
    // Puts a list and a label on one row, and the label takes the spare width.
    const auto withLabel = [](QWidget* list, QLabel* label) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(list);
        line->addWidget(label, 1);
        return row;
    };

    // The function refills the customers from the database and keeps the current customer by its
    // data, choosing nothing if that customer is gone. It always returns true, where
    // codeListOpening() can return false.
    m_user = new GuardedComboBox([this] {
        const QVariant chosen = m_user->currentData();
        fillList(m_user, ReviewChoices::customers(m_data.database()));
        choose(m_user, chosen);
        return true;
    });
    // Disabled while New User is ticked; newUserClicked() and upgradeClicked() enable it.
    m_user->setEnabled(false);
    form->addRow(QString(StringRes::ReviewUserId), m_user);

    m_product = new GuardedComboBox;
    // Filled with signals blocked, so productChosen() first runs when fill() or the user picks a
    // product.
    fillList(m_product, ReviewChoices::products(db));
    m_productName = new QLabel;
    connect(m_product, &QComboBox::currentIndexChanged, this, &TViewMergedEMailForm::productChosen);
    form->addRow(QString(StringRes::ReviewProductId), withLabel(m_product, m_productName));

    // The version lists stay disabled until productChosen() fills them for a product.
    m_versionBought = new GuardedComboBox;
    m_versionBought->setEnabled(false);
    form->addRow(QString(StringRes::ReviewVersionBought), m_versionBought);

    m_quantity = new QSpinBox;
    m_quantity->setRange(1, 99);
    connect(m_quantity, &QSpinBox::valueChanged, this, &TViewMergedEMailForm::recompute);
    form->addRow(QString(WindowTexts::ReviewQuantity), m_quantity);

    m_currency = new GuardedComboBox;
    fillList(m_currency, ReviewChoices::currencies(db));
    // The default currency is preselected to match m_money. The list reacts only to activated, so
    // this choice does not rewrite the price.
    choose(m_currency, m_data.settings().intValue(SettingKey::DefaultCurrency));
    connect(m_currency, &QComboBox::activated, this, &TViewMergedEMailForm::currencyChosen);
    form->addRow(QString(WindowTexts::ReviewCurrency), m_currency);

    m_price = lineEdit(12);
    // Recomputed on each keystroke; recompute() counts a price it cannot read as 0.
    connect(m_price, &QLineEdit::textEdited, this, &TViewMergedEMailForm::recompute);
    // On leaving the field an empty price becomes a formatted 0, and any amount is padded to two
    // decimals.
    connect(m_price, &QLineEdit::editingFinished, this, [this] {
        if (m_price->text().trimmed().isEmpty())
            m_price->setText(moneyText(0));
        completeMoney(m_price);
    });
    form->addRow(QString(WindowTexts::ReviewPrice), m_price);

    m_fee = new GuardedComboBox;
    // Disabled until a product is chosen.
    fillList(m_fee, ReviewChoices::feeSchedules(db));
    m_fee->setEnabled(false);
    m_feeDescription = new QLabel;
    // The description is the item text after its first double space, for example "3  Card fee"
    // shows "Card fee". Clearing the fee clears the description.
    connect(m_fee, &QComboBox::currentIndexChanged, this, [this] {
        m_feeDescription->setText(m_fee->currentIndex() < 0 ? QString()
                                                            : m_fee->currentText().section(QStringLiteral("  "), 1));
        recompute();
    });
    form->addRow(QString(WindowTexts::ReviewFeesId), withLabel(m_fee, m_feeDescription));

    m_net = lineEdit(12);
    m_fees = lineEdit(12);
    m_taxes = lineEdit(12);
    // Each edit is copied into a plain variable so the lambda can capture it; structured bindings
    // cannot be captured before C++20. Whatever is typed in these three fields is overwritten by
    // the next recompute().
    for (auto [edit, caption] : {std::pair{m_net, WindowTexts::ReviewNetIncome}, {m_fees, WindowTexts::ReviewFees},
                                 {m_taxes, WindowTexts::ReviewTaxes}}) {
        QLineEdit* amount = edit;
        connect(amount, &QLineEdit::editingFinished, this, [this, amount] { completeMoney(amount); });
        form->addRow(QString(caption), amount);
    }

    m_currVersion = new GuardedComboBox;
    m_currVersion->setEnabled(false);
    form->addRow(QString(StringRes::ReviewCurrentVersion), m_currVersion);

    m_date = lineEdit(10);
    m_date->setPlaceholderText(m_data.dateFormats().placeholder());
    // Any typing removes the red mark that chooseAsOrdersWould() sets for a date it could not
    // read.
    connect(m_date, &QLineEdit::textEdited, this, [this] { markRed(m_date, false); });
    // An emptied date becomes today's. draftFromFields() also falls back to today for a date it
    // cannot parse.
    connect(m_date, &QLineEdit::editingFinished, this, [this] {
        if (m_date->text().trimmed().isEmpty())
            m_date->setText(m_data.dateFormats().shortDate(QDate::currentDate()));
    });
    form->addRow(QString(WindowTexts::ReviewDateBought), m_date);

    // The code list is refilled by codeListOpening(). It stays disabled until a product is chosen.
    m_code = new GuardedComboBox([this] { return codeListOpening(); });
    m_code->setEnabled(false);
    m_codeText = new QLabel;
    // The code text follows only the user's pick. Choices made in code set m_codeText directly, as
    // in fill() and chooseAsOrdersWould().
    connect(m_code, &QComboBox::activated, this,
            [this] { m_codeText->setText(m_code->currentText().section(QStringLiteral("  "), 1)); });
    form->addRow(QString(WindowTexts::ReviewCode), withLabel(m_code, m_codeText));
    return page;
}

QComboBox* TViewMergedEMailForm::userList() const {
    return m_user;
}
QComboBox* TViewMergedEMailForm::productList() const {
    return m_product;
}
QComboBox* TViewMergedEMailForm::currencyList() const {
    return m_currency;
}
QComboBox* TViewMergedEMailForm::feeList() const {
    return m_fee;
}
QComboBox* TViewMergedEMailForm::codeList() const {
    return m_code;
}
// Returns null for Country and for any field that is not a customer field; editorFor() relies on
// this.
QLineEdit* TViewMergedEMailForm::customerEdit(const QString& field) const {
    const auto found = m_customer.find(field);
    return found != m_customer.end() ? found->second : nullptr;
}

// Choosing the product emits currentIndexChanged, and productChosen() then resets the versions,
// price, fee and code. That is why the product comes first and the mail's price and code are
// written after it.
void TViewMergedEMailForm::fill(const OrderValues& values, const Record& mail) {
    m_mailUniqueId = mail.text(fields::EMails::UniqueID);
    m_messageId = messageIdOf(mail);
    m_mailPopNum = mail.integer(fields::EMails::PopNum);
    m_mailBody = mail.text(fields::EMails::Body);
    if (StoredBody::isFormatted(mail.text(fields::EMails::ContentType)))
        m_mail->setHtml(m_mailBody);
    else
        m_mail->setPlainText(m_mailBody);
    if (values.isFilled(OrderField::ProductID)) {
        // A product that is not in the list stays unchosen, so the code list stays disabled and
        // neither code step below runs.
        const int entry = m_product->findData(values.text(OrderField::ProductID));
        if (entry >= 0)
            m_product->setCurrentIndex(entry);
    }
    const auto& fields = schema::table(tables::Users).mergeOrder;
    // OrderField values 0 up to EMail are taken as positions in mergeOrder.
    for (int f = 0; f <= int(OrderField::EMail); ++f) {
        if (!values.isFilled(OrderField(f)))
            continue;
        // Blanks around a value come from the mail's layout, not from the buyer.
        const QString text = values.text(OrderField(f)).trimmed();
        if (OrderField(f) == OrderField::Country) {
            m_country->setCurrentText(text);
        } else {
            // Shown whole even when longer than the field: Save names the field instead of
            // a cut the user would not see.
            QLineEdit* edit = m_customer[fields[f]];
            // The length limit is only ever raised, to the length of the value.
            edit->setMaxLength(std::max(edit->maxLength(), int(text.size())));
            edit->setText(text);
        }
    }
    // Run once all fields are in, so zip and phone are checked against the final country;
    // setCurrentText() does not emit activated.
    countryChosen();
    if (values.dateBought.isValid())
        m_date->setText(m_data.dateFormats().shortDate(values.dateBought));
    // setValue() fires valueChanged, which runs recompute().
    if (values.isFilled(OrderField::Quantity))
        m_quantity->setValue(values.quantity());
    // setText() does not fire textEdited, so this price is counted only by the recompute() at the
    // end.
    if (values.isFilled(OrderField::Price))
        m_price->setText(values.text(OrderField::Price));
    // The code the engine found in the pool is the one chosen, given out or not.
    if (values.productIdNum && m_code->isEnabled()) {
        const auto entry = ReviewChoices::code(*values.productIdNum, values.text(OrderField::RegistrationID));
        m_code->addItem(entry.text, entry.value);
        m_code->setCurrentIndex(0);
    }
    if (values.isFilled(OrderField::RegistrationID))
        m_codeText->setText(values.text(OrderField::RegistrationID));
    m_orderNumber = values.text(OrderField::OrderNumber);
    // Runs after the fields so that it can see whether fill() already chose a code.
    chooseAsOrdersWould(values);
    recompute();
}

// The review opens on what storing the order without review would take: the one customer
// with the mail's e-mail, and the product's first free code when the mail names none. The
// note above the pages says so; every choice stays open to change.
void TViewMergedEMailForm::chooseAsOrdersWould(const OrderValues& values) {
    const Database& db = m_data.database();
    QStringList notes;
    // A result of zero or less means no customer is chosen.
    const int userNum = OrderChoices::customerWithAddress(db, values.text(OrderField::EMail));
    if (const auto entry = userNum > 0 ? ReviewChoices::customer(db, userNum) : std::nullopt) {
        m_user->addItem(entry->text, entry->value);
        m_user->setCurrentIndex(m_user->count() - 1);
        // setChecked() does not emit clicked, so newUserClicked() is called to enable the user
        // list and show Update User.
        m_newUser->setChecked(false);
        newUserClicked();
        notes << QString(WindowTexts::ChosenCustomerNote).arg(entry->text.simplified(), values.text(OrderField::EMail).trimmed());
    }
    // A free code is taken only when the mail names none, a product is chosen and fill() chose no
    // code.
    if (values.text(OrderField::RegistrationID).trimmed().isEmpty() && m_code->isEnabled() && m_code->currentIndex() < 0) {
        // m_shownProduct is the product last set up by productChosen().
        if (const auto free = OrderChoices::firstFreeCode(db, m_shownProduct)) {
            const auto entry = ReviewChoices::code(free->number, free->text);
            m_code->addItem(entry.text, entry.value);
            m_code->setCurrentIndex(m_code->count() - 1);
            m_codeText->setText(free->text);
            notes << QString(WindowTexts::ChosenCodeNote).arg(free->text);
        }
    }
    if (values.dateUnreadable()) {
        markRed(m_date, true);
        notes << QString(WindowTexts::DateNotReadNote).arg(values.text(OrderField::DateBought));
    }
    // The note is hidden when there is nothing to say.
    m_openingNote->setText(notes.join(QLatin1Char('\n')));
    m_openingNote->setVisible(!notes.isEmpty());
}

// Ticking Upgrade unticks and disables New User, which enables the user list and shows Update User
// ticked. Unticking Upgrade ticks New User again, which disables the list and hides Update User.
// With a product chosen, the price switches between the upgrade and the normal catalog price,
// unconverted.
void TViewMergedEMailForm::upgradeClicked() {
    const bool upgrade = m_upgrade->isChecked();
    m_user->setEnabled(upgrade || !m_newUser->isChecked());
    m_newUser->setEnabled(!upgrade);
    m_newUser->setChecked(!upgrade);
    m_updateUser->setVisible(m_user->isEnabled());
    m_updateUser->setChecked(m_user->isEnabled());
    updateUserClicked();
    m_codeChoiceLabel->setVisible(upgrade);
    m_codeChoice->setVisible(upgrade);
    if (!m_shownProduct.isEmpty()) {
        setCatalogPrice(false);
        recompute();
    }
}

// The user list is enabled when Upgrade is ticked or New User is not. Update User is shown and
// ticked exactly when the list is enabled.
void TViewMergedEMailForm::newUserClicked() {
    m_user->setEnabled(m_upgrade->isChecked() || !m_newUser->isChecked());
    m_updateUser->setVisible(m_user->isEnabled());
    m_updateUser->setChecked(m_user->isEnabled());
    updateUserClicked();
}

// Every change resets the sub-options: Non-Blank Only is ticked and shown only when Update User
// applies, and Overwrite is unticked and hidden.
void TViewMergedEMailForm::updateUserClicked() {
    m_nonBlank->setChecked(true);
    m_nonBlank->setVisible(m_user->isEnabled() && m_updateUser->isChecked());
    m_overwrite->setChecked(false);
    m_overwrite->hide();
}

// Overwrite appears, ticked, only when Non-Blank Only is unticked; ticking Non-Blank Only again
// hides and unticks it.
void TViewMergedEMailForm::nonBlankClicked() {
    m_overwrite->setVisible(m_user->isEnabled() && m_updateUser->isChecked() && !m_nonBlank->isChecked());
    m_overwrite->setChecked(!m_nonBlank->isChecked());
}

// Returns early for the product already set up. Choosing no product gives empty data, which equals
// the initial empty m_shownProduct, so nothing changes.
void TViewMergedEMailForm::productChosen() {
    const QString product = m_product->currentData().toString();
    if (product == m_shownProduct)
        return;
    m_shownProduct = product;
    const std::optional<ReviewChoices::Product> found = ReviewChoices::product(m_data.database(), product);
    const QVariant productIndex = found ? found->productIndex : QVariant();
    for (QComboBox* versions : {static_cast<QComboBox*>(m_versionBought), static_cast<QComboBox*>(m_currVersion)}) {
        fillList(versions, ReviewChoices::versions(m_data.database(), productIndex));
        // Both version lists preselect the product's own version number, or clear when the product
        // is not found.
        choose(versions, found ? found->versionNum : QVariant());
        versions->setEnabled(true);
    }
    m_productName->setText(found ? found->name : QString());
    setCatalogPrice(false);
    m_net->setText(m_price->text());
    m_code->setEnabled(true);
    m_fee->setEnabled(true);
    // The previous product's code cannot stay chosen; codeListOpening() lists the new product's
    // codes.
    m_code->clear();
    m_codeText->clear();
    // Clearing the fee fires its handler, which recomputes as well.
    m_fee->setCurrentIndex(-1);
    recompute();
}

void TViewMergedEMailForm::currencyChosen() {
    // The format is replaced first so that the catalog price written next and the recompute both
    // use the new currency.
    m_money = m_data.currencyFormat(m_currency->currentData().toInt());
    setCatalogPrice(true);
    recompute();
}

// The product's price (its upgrade price for an upgrade), in the chosen currency when asked.
void TViewMergedEMailForm::setCatalogPrice(bool converted) {
    // When no price is found, the price field keeps its text.
    const auto price = RegistrationRules::catalogPrice(m_data.database(), m_shownProduct, m_upgrade->isChecked(),
                                                       converted ? m_currency->currentData() : QVariant());
    if (price)
        m_price->setText(moneyText(*price));
}

void TViewMergedEMailForm::recompute() {
    // An empty or unreadable price counts as 0, and no fee schedule is used while none is chosen.
    const double price = m_money.read(m_price->text()).value_or(0);
    const NetIncomeResult result = ComputeNetIncome(
        price, m_quantity->value(),
        m_fee->currentIndex() < 0 ? std::nullopt : FeeSchedule::find(m_data.database(), m_fee->currentData()));
    m_net->setText(moneyText(result.net));
    m_fees->setText(moneyText(result.fee));
    m_taxes->setText(moneyText(result.tax));
}

void TViewMergedEMailForm::countryChosen() {
    const QString country = m_country->currentText().trimmed();
    const CustomerMasks masks = CustomerMasks::forCountry(country);
    markFit(m_customer[fields::Users::Zip], masks.zip);
    markFit(m_customer[fields::Users::Phone], masks.phone);
    // When add() reports true for a name, the combo is rebuilt from the settings with signals
    // blocked, and the typed text is put back.
    if (!country.isEmpty() && m_data.settings().countries().add(country)) {
        const QSignalBlocker quiet(m_country);
        m_country->clear();
        m_country->addItems(m_data.settings().countries().names());
        m_country->setCurrentText(country);
    }
}

bool TViewMergedEMailForm::codeListOpening() {
    const QString product = m_product->currentData().toString();
    // Outside an upgrade the list always offers unused codes only. For example, an upgrade with
    // "Unused and Previous" lists unused codes together with the chosen customer's previous ones.
    const int choice = m_upgrade->isChecked() ? m_codeChoice->currentIndex() : UnusedOnly;
    const bool namesCustomer = choice != UnusedOnly;
    // Previous codes need a customer, so the list does not open without one.
    if (namesCustomer && m_user->currentIndex() < 0) {
        prompt().warn(this, WindowTexts::SelectUserFirst);
        return false;
    }
    const QVariant chosen = m_code->currentData();
    fillList(m_code, ReviewChoices::codes(m_data.database(), product, choice != PreviousOnly,
                                          namesCustomer ? m_user->currentData().toInt() : 0));
    choose(m_code, chosen);
    // With no codes at all and nothing chosen, the user may open the code table. The list stays
    // closed either way.
    if (chosen.isNull() && m_code->count() == 0) {
        if (prompt().askYesNo(this, StringRes::NoFreeCodesAddNow))
            m_main.openTableWindow(QStringLiteral("TRegIDForm"), true);
        return false;
    }
    return true;
}

void TViewMergedEMailForm::completeMoney(QLineEdit* edit) const {
    edit->setText(m_money.padToTwoDecimals(edit->text()));
}

// The message shows the bad text next to 1234.5 written in the current format, as a sample.
double TViewMergedEMailForm::readMoney(QLineEdit* edit) const {
    const std::optional<double> amount = m_money.read(edit->text());
    if (!amount)
        throw OrderStore::Failure(QString(StringRes::NotAnAmount).arg(edit->text(), moneyText(1234.5)));
    return *amount;
}

OrderDraft TViewMergedEMailForm::draftFromFields() const {
    OrderDraft draft;
    draft.newCustomer = m_newUser->isChecked();
    draft.upgrade = m_upgrade->isChecked();
    // Hidden boxes keep their ticks, since updateUserClicked() ticks Non-Blank Only even while it
    // is hidden, so each box counts only while visible.
    draft.updateCustomer = !m_updateUser->isHidden() && m_updateUser->isChecked();
    draft.nonBlankOnly = !m_nonBlank->isHidden() && m_nonBlank->isChecked();
    draft.overwriteWithBlanks = !m_overwrite->isHidden() && m_overwrite->isChecked();
    draft.removeMail = m_removeMail->isChecked();
    // Customer values go in mergeOrder order, with Country taken from the combo's text.
    for (const QString& field : schema::table(tables::Users).mergeOrder)
        draft.customer << (field == fields::Users::Country ? m_country->currentText()
                                                           : m_customer.at(field)->text());
    // 0 while the list is disabled, that is, for a new customer, or when nobody is chosen.
    draft.userNum = m_user->isEnabled() && m_user->currentIndex() >= 0 ? m_user->currentData().toInt() : 0;
    draft.productId = m_product->currentIndex() >= 0 ? m_product->currentData().toString() : QString();
    draft.versionBoughtNum = m_versionBought->currentIndex() >= 0 ? m_versionBought->currentData() : QVariant();
    draft.currVersionNum = m_currVersion->currentIndex() >= 0 ? m_currVersion->currentData() : QVariant();
    draft.quantity = m_quantity->value();
    draft.currency = m_currency->currentData().toInt();
    draft.feeNum = m_fee->currentIndex() >= 0 ? m_fee->currentData() : QVariant();
    draft.dateBought = m_data.dateFormats().parseShortDate(m_date->text());
    if (!draft.dateBought.isValid())
        draft.dateBought = QDate::currentDate();
    draft.codeNum = m_code->currentIndex() >= 0 ? m_code->currentData() : QVariant();
    // Without a listed code, the code text shown is sent as typed. It may hold the RegistrationID
    // that fill() read from the mail.
    if (draft.codeNum.isNull())
        draft.typedCode = m_codeText->text();
    draft.mailText = m_mailBody;
    draft.mailUniqueId = m_mailUniqueId;
    draft.messageId = m_messageId;
    draft.mailPopNum = m_mailPopNum;
    draft.orderNumber = m_orderNumber;
    return draft;
}

// Maps a field name from a check or failure to its widget; an unknown field gives null.
QWidget* TViewMergedEMailForm::editorFor(const QString& field) const {
    if (field == fields::Registrations::ProductID)
        return m_product;
    if (field == fields::Registrations::VersionBoughtNum)
        return m_versionBought;
    if (field == fields::Registrations::CurrVersionNum)
        return m_currVersion;
    if (field == fields::Users::UserNum)
        return m_user;
    return customerEdit(field);
}

void TViewMergedEMailForm::showProblem(const QString& message, const QString& field) {
    if (QWidget* editor = editorFor(field)) {
        // Customer fields are on the user page and everything else is on the registrations page,
        // including m_user, which is not in m_customer.
        m_pages->setCurrentIndex(m_customer.count(field) ? UserPage : RegistrationsPage);
        editor->setFocus();
    }
    // The message is shown even when no editor matches the field.
    prompt().error(this, message);
}

// With several registrations of the product the user picks one; nothing when cancelled.
std::optional<int> TViewMergedEMailForm::pickRegistration(const OrderDraft& draft) {
    const std::vector<Record> candidates =
        OrderStore::upgradeCandidates(m_data.database(), draft.userNum, draft.productId);
    // With zero or one candidate, 0 is returned without asking.
    if (candidates.size() <= 1)
        return 0;
    // The cursor covers the registrations of this user and product through the UserProductID
    // index.
    Cursor registrations(m_data.database(), schema::table(tables::Registrations),
                         QStringLiteral("UserProductID"));
    registrations.setRange({draft.userNum, draft.productId});
    registrations.first();
    if (!TPickRegRecordForm::pick(m_data, registrations, this))
        return std::nullopt;
    // The number of the registration the cursor stands on after the pick.
    return registrations.value(fields::Registrations::RegNum).toInt();
}

// An order already stored from the same mail or order number is stored again only when the
// user says so; the question defaults to No. Nothing when the user says No.
std::optional<OrderStore::StoredOrder> TViewMergedEMailForm::storeAskingOnRepeat(OrderDraft& draft) {
    try {
        return OrderStore::store(m_data.database(), draft);
    } catch (const OrderStore::Repeat& repeat) {
        // The question defaults to No, and No stores nothing.
        if (!prompt().askYesNo(this, repeat.message() + QLatin1Char('\n') + WindowTexts::StoreOrderAgain,
                               PromptService::Answer::No))
            return std::nullopt;
    }
    // The second store is told to accept the repeat. Failures from either store reach save().
    draft.storeRepeat = true;
    return OrderStore::store(m_data.database(), draft);
}

void TViewMergedEMailForm::save() {
    OrderDraft draft = draftFromFields();
    // A failed check leaves the dialog open for correction. Failures after this point show the
    // problem and then close it by reject().
    if (const auto failed = OrderStore::check(draft)) {
        showProblem(failed->message, failed->field);
        return;
    }
    try {
        draft.price = readMoney(m_price);
        // An empty net income leaves the draft's own value.
        if (!m_net->text().trimmed().isEmpty())
            draft.netIncome = readMoney(m_net);
        draft.feeAmount = m_fees->text().trimmed().isEmpty() ? 0 : readMoney(m_fees);
        draft.taxAmount = m_taxes->text().trimmed().isEmpty() ? 0 : readMoney(m_taxes);
        if (draft.upgrade) {
            const std::optional<int> chosen = pickRegistration(draft);
            // Cancelling the pick becomes a failure, so the dialog is rejected.
            if (!chosen)
                throw OrderStore::Failure(StringRes::SelectRegistrationToUpgrade);
            draft.upgradedRegNum = *chosen;
        }
        const std::optional<OrderStore::StoredOrder> stored = storeAskingOnRepeat(draft);
        // No to a repeat closes the dialog without storing.
        if (!stored) {
            reject();
            return;
        }
        // Set only after a store, so removeMail() stays false when nothing was stored.
        m_removed = draft.removeMail;
        if (m_sendReply->isChecked())
            emit replyWanted(stored->regNum, stored->upgradeNum);
        accept();
    } catch (const OrderStore::Failure& e) {
        showProblem(e.message(), e.field());
        reject();
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        reject();
    }
}

} // namespace tv
