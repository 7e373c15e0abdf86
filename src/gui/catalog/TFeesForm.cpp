/*
 * Shows and edits the fee schedules and adds a test calculator below the grid. The calculator runs
 * a test price and quantity through the current schedule with ComputeNetIncome and shows fee, net
 * and tax. The calculator recalculates when the cursor moves or changes state while browsing, when
 * an amount field is edited, when the quantity changes and when the price box is left. Amount
 * masks and currency captions follow the default money format. applySeparators rebuilds the masks
 * only when the separators change, and it rewrites a stored test price written for other
 * separators. The test quantity and price are loaded from the settings on construction and saved
 * back only when a close is accepted.
 */
#include "gui/catalog/TFeesForm.h"

#include "core/base/StringRes.h"
#include "core/catalog/FeeRules.h"
#include "core/catalog/NetIncome.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/widgets/BusyCursor.h"
#include "gui/widgets/CommandButton.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace tv {

namespace {

// Also the limit padding to two decimals must respect in priceLeft.
constexpr int kPriceLength = 8;

// Registers the window under this class name for the File menu, with Ctrl+F and the given menu and
// desktop order.
const TableWindowRegistry::Registered<TFeesForm> registration({
    .className = QStringLiteral("TFeesForm"),
    .menuText = WindowTexts::FeesMenuText,
    .shortcut = Qt::CTRL | Qt::Key_F,
    .hint = StringRes::FeesColumn,
    .icon = "accessories-calculator",
    .helpTopic = HelpTopic::Fees,
    .menuOrder = 2,
    .desktopOrder = 8,
});

// Amounts and percentages: up to `digits` integer digits and up to two decimals.
InputMask amountMask(int digits, const QString& decimalPiece) {
    // With digits = 3 the picture becomes "#[#][#]", and the mask is "[#[#][#]][" + decimalPiece +
    // "[#][#]]". The whole integer part and the decimal part with up to two digits are each
    // bracketed.
    QString picture = QStringLiteral("#");
    for (int i = 1; i < digits; ++i)
        picture += QStringLiteral("[#]");
    return InputMask(QStringLiteral("[") + picture + QStringLiteral("][") + decimalPiece +
                     QStringLiteral("[#][#]]"));
}

// Which amount fields take three integer digits; the rest take two.
bool takesHundreds(const QString& field) {
    // These three fields get a three-digit integer part in applySeparators; every other amount
    // field gets two.
    return field == fields::Fees::Discount || field == fields::Fees::Charges ||
           field == fields::Fees::PerOrderCharge;
}

// A price written for other separators: its last non-digit becomes the decimal separator and the
// first non-digit before that the grouping separator.
QString withSeparators(QString text, QChar decimal, QChar grouping) {
    // Scans back past trailing digits to the last separator. With decimal ',' and grouping '.',
    // "1,234.50" turns into "1.234,50".
    qsizetype last = text.size() - 1;
    while (last >= 0 && text.at(last).isDigit())
        --last;
    // An all-digit text has no separators to swap and comes back unchanged.
    if (last < 0)
        return text;
    text[last] = decimal;
    // Only the first non-digit before the decimal separator is changed: the loop stops there.
    for (qsizetype i = 0; i < last; ++i) {
        if (!text.at(i).isDigit()) {
            text[i] = grouping;
            break;
        }
    }
    return text;
}

} // namespace

TFeesForm::TFeesForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, QStringLiteral("TFeesForm"), tables::Fees, parent) {
    using Editor = RecordViewField::Editor;
    setGridColumns({{fields::Fees::FeeIDNum, 10}, {fields::Fees::Description, 30}});
    setSortIndexes({QStringLiteral("FeesTableIndex1"), QStringLiteral("Description")});

    const auto money = [](const QString& field) { return RecordViewField(field, Editor::Money); };
    const auto percent = [](const QString& field) { return RecordViewField(field, Editor::Percent); };
    std::vector<RecordViewField> shownFields = {{fields::Fees::Description, Editor::Text},
                                                money(fields::Fees::BasicFee),
                                                percent(fields::Fees::PercentFee),
                                                money(fields::Fees::MinFee),
                                                percent(fields::Fees::PercentDiscount),
                                                money(fields::Fees::Discount),
                                                money(fields::Fees::Charges),
                                                money(fields::Fees::PerOrderCharge),
                                                percent(fields::Fees::PercentTax),
                                                percent(fields::Fees::NetPercentFee),
                                                money(fields::Fees::NetFlatFee)};
    // Every field but the free-text description gets masks that block typing outside the pattern.
    for (RecordViewField& field : shownFields)
        field.maskBlocksTyping = field.field != fields::Fees::Description;
    setInspectorFields(shownFields);
    setInspectorRowLimits(0, 7);
    setFitInspectorToRows(true);
    setDesignedSize(QSize(560, 600));

    // The calculator must exist before the settings are loaded and applySeparators runs, since
    // both use m_price and m_quantity.
    layout()->addWidget(makeCalculator());
    const Settings& settings = data().settings();
    m_quantity->setValue(settings.intValue(SettingKey::FeesTestQuantity));
    m_price->setText(settings.textValue(SettingKey::FeesTestPrice));
    // m_decimal and m_grouping start as null QChars, so this first call finds the separators
    // changed and builds the masks.
    applySeparators();

    connect(&cursor(), &Cursor::moved, this, &TFeesForm::recalculateWhenBrowsing);
    connect(&cursor(), &Cursor::stateChanged, this, &TFeesForm::recalculateWhenBrowsing);
    connect(&inspector(), &RecordView::fieldEdited, this, &TFeesForm::amountEdited);
    // Fills the results for the first row; it does nothing unless the cursor is browsing.
    recalculateWhenBrowsing();
}

QWidget* TFeesForm::makeCalculator() {
    auto* box = new QGroupBox(WindowTexts::TestCalculationCaption);
    auto* rows = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    // A line of their own, so no result is cut.
    auto* results = new QHBoxLayout; // a line of their own, so no result is cut
    rows->addLayout(row);
    rows->addLayout(results);

    m_price = new QLineEdit;
    m_price->setObjectName(QStringLiteral("TestPrice"));
    // The same length limits the two-decimal completion in priceLeft.
    m_price->setMaxLength(kPriceLength);
    auto* priceLabel = new QLabel(WindowTexts::TestPriceCaption);
    priceLabel->setBuddy(m_price);

    m_quantity = new QSpinBox;
    m_quantity->setObjectName(QStringLiteral("TestQuantity"));
    // The quantity never goes below 1, so the calculation always has at least one unit.
    m_quantity->setRange(1, 99999);
    auto* quantityLabel = new QLabel(WindowTexts::TestQuantityCaption);
    quantityLabel->setBuddy(m_quantity);

    m_testPrice = new QAction(themeIcon("accessories-calculator"), WindowTexts::TestPriceHint, this);
    m_testPrice->setToolTip(WindowTexts::TestPriceHint);
    m_testPrice->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
    // The shortcut only fires while focus is inside this window, so Alt+T in another MDI window
    // does not trigger it.
    m_testPrice->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_testPrice);
    auto* button = new CommandButton(m_testPrice);

    m_fee = new QLabel(WindowTexts::TestFeeBlank);
    m_net = new QLabel(WindowTexts::TestNetBlank);
    m_tax = new QLabel(WindowTexts::TestTaxBlank);

    row->addWidget(priceLabel);
    row->addWidget(m_price);
    row->addWidget(quantityLabel);
    row->addWidget(m_quantity);
    row->addWidget(button);
    row->addStretch(1);
    for (QLabel* result : {m_fee, m_net, m_tax}) {
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        results->addWidget(result, 1);
    }

    // connectGuarded wraps the test command. Typing in the quantity box recalculates at each
    // change; the price waits until the box is left.
    connectGuarded(m_testPrice, &QAction::triggered, this, &TFeesForm::testPrice);
    connect(m_price, &QLineEdit::editingFinished, this, &TFeesForm::priceLeft);
    connect(m_quantity, &QSpinBox::valueChanged, this, &TFeesForm::testPrice);
    return box;
}

QString TFeesForm::captionText(qint64 count) const {
    return QString(WindowTexts::FeesCaption).arg(count);
}

QString TFeesForm::feeResult() const {
    return m_fee->text();
}

QString TFeesForm::netResult() const {
    return m_net->text();
}

QString TFeesForm::taxResult() const {
    return m_tax->text();
}

// Masks follow the default currency's separators and captions its symbol; a test price
// written for the old separators is rewritten so it still reads as the same amount.
void TFeesForm::applySeparators() {
    const MoneyFormat format = data().defaultMoneyFormat();
    for (const QString& field :
         {fields::Fees::BasicFee, fields::Fees::MinFee, fields::Fees::Discount, fields::Fees::Charges})
        inspector().setCaption(field,
                               cursor().def().field(field)->formCaption() + QLatin1Char(' ') + format.symbol);
    // The captions above are refreshed every time, since the symbol can change alone. Masks and
    // the price rewrite run only when a separator changed.
    if (format.decimal == m_decimal && format.grouping == m_grouping)
        return;
    m_decimal = format.decimal;
    m_grouping = format.grouping;
    for (const RecordViewField& field : inspector().fields()) {
        if (field.field != fields::Fees::Description)
            inspector().setMask(field.field,
                                amountMask(takesHundreds(field.field) ? 3 : 2, format.decimalMaskPiece()));
    }
    // A price the current format already reads is kept; otherwise it is taken to use the old
    // separators and is converted with withSeparators.
    if (!format.read(m_price->text()))
        m_price->setText(withSeparators(m_price->text(), m_decimal, m_grouping));
}

void TFeesForm::reapplyUserSettings() {
    // Runs the base settings first, then refreshes separators, then recalculates with the new
    // format.
    TableWindow::reapplyUserSettings();
    applySeparators();
    recalculateWhenBrowsing();
}

void TFeesForm::testPrice() {
    // interpretText makes a typed but not yet committed quantity count before value() is read.
    m_quantity->interpretText();                       // a typed quantity counts before the box is left
    if (cursor().isEmpty() && !cursor().isEditing()) { // no schedule: nothing to show results for
        m_fee->setText(WindowTexts::TestFeeBlank);
        m_net->setText(WindowTexts::TestNetBlank);
        m_tax->setText(WindowTexts::TestTaxBlank);
        return;
    }
    // An empty or unreadable price leaves the last results. The refusal message comes from
    // priceLeft, not from here.
    if (m_price->text().isEmpty())
        return;
    const std::optional<double> price = testPriceAmount();
    if (!price)
        return;
    const MoneyFormat format = data().defaultMoneyFormat();
    // NetIncomeMode::Test computes from the cursor's current record turned into a schedule, not
    // from any stored registration.
    const NetIncomeResult result = ComputeNetIncome(
        *price, m_quantity->value(), FeeSchedule::fromRecord(cursor().record()), NetIncomeMode::Test);
    m_fee->setText(QString(WindowTexts::TestFeeResult).arg(format.text(result.fee, true)));
    m_net->setText(QString(WindowTexts::TestNetResult).arg(format.text(result.net, true)));
    m_tax->setText(QString(WindowTexts::TestTaxResult).arg(format.text(result.tax, true)));
}

// Read with the separators the window shows, never guessed: a price that is no amount, or
// too large, is refused with a message and the last results stay.
std::optional<double> TFeesForm::testPriceAmount() const {
    const std::optional<double> price = data().defaultMoneyFormat().read(m_price->text());
    // Negative prices and prices above FeeRules::largestTestPrice are rejected like unreadable
    // text.
    if (!price || *price < 0 || *price > FeeRules::largestTestPrice)
        return std::nullopt;
    return price;
}

void TFeesForm::priceLeft() {
    // Leaving an unchanged box does nothing. Clearing the flag stops a second editingFinished for
    // the same text from warning again.
    if (!m_price->isModified())
        return;
    m_price->setModified(false);
    const QString text = m_price->text().trimmed();
    if (text.isEmpty())
        return;
    if (!testPriceAmount()) {
        const MoneyFormat format = data().defaultMoneyFormat();
        const std::optional<double> amount = format.read(text);
        // An amount that reads but is too large gets the too-large message with the limit;
        // anything else gets the not-an-amount message with 1234.5 formatted as an example.
        const QString refusal = amount && *amount > FeeRules::largestTestPrice
                                    ? QString(WindowTexts::TestPriceTooLarge)
                                          .arg(text, format.text(FeeRules::largestTestPrice, false))
                                    : QString(StringRes::NotAnAmount).arg(text, format.text(1234.5, false));
        // After the focus has moved on; the box keeps the text so it can be corrected.
        QMetaObject::invokeMethod(
            this,
            [this, refusal] {
                // Queued so the warning opens after the focus change that emitted editingFinished
                // has finished; the text is then selected for retyping.
                prompt().warn(this, refusal);
                m_price->setFocus();
                m_price->selectAll();
            },
            Qt::QueuedConnection);
        return;
    }
    // Completed to two decimals when that still fits the box.
    const QString padded = data().defaultMoneyFormat().padToTwoDecimals(text);
    // A completed text longer than the eight characters the box allows is not written back, and
    // the typed text stays.
    if (padded.size() <= kPriceLength)
        m_price->setText(padded);
    testPrice();
}

void TFeesForm::recalculateWhenBrowsing() {
    // While a record is being edited the cursor signals are ignored; amountEdited covers edits to
    // the schedule's amounts.
    if (isBrowsing())
        testPrice();
}

void TFeesForm::amountEdited(const QString& field) {
    if (field != fields::Fees::Description)
        testPrice();
}

std::optional<QString> TFeesForm::invalidField() {
    // Reset first so that a refusal from the base check reports "field required" rather than a
    // message left from an earlier FeeRules refusal.
    m_refusal = StringRes::FieldRequired;
    if (auto field = TableWindow::invalidField())
        return field;
    // FeeRules refusals give both the field to report and the message invalidFieldMessage returns.
    if (auto refusal = FeeRules::refusal(cursor().record())) {
        m_refusal = refusal->message;
        return refusal->field;
    }
    return std::nullopt;
}

void TFeesForm::deleteCurrent() {
    // Deleting a schedule rewrites registrations and upgrades, so the delete stops when
    // refusedWhileEditing reports either of those tables.
    if (refusedWhileEditing({tables::Registrations, tables::Upgrades}))
        return;
    const Record fees = cursor().record();
    const QString question =
        FeeRules::deleteQuestion(fees.text(fields::Fees::Description),
                                 FeeRules::dependents(data().database(), fees.value(fields::Fees::FeeIDNum)));
    if (!prompt().askYesNo(this, question))
        return;
    {
        // The busy cursor is scoped to the database work and is gone before the grid refresh.
        BusyCursor busy;
        FeeRules::deleteSchedule(data().database(), fees);
    }
    refreshRows();
    // Other table windows show record counts in their captions, which the deletion may have
    // changed.
    main().resetRecordCounts();
}

void TFeesForm::closeEvent(QCloseEvent* event) {
    TableWindow::closeEvent(event);
    // A refused close, for example one held by an unsaved edit, stores nothing.
    if (!event->isAccepted())
        return;
    Settings& settings = data().settings();
    settings.setInt(SettingKey::FeesTestQuantity, m_quantity->value());
    settings.setText(SettingKey::FeesTestPrice, m_price->text());
}

} // namespace tv
