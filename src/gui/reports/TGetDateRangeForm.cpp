/*
 * Builds the period dialog: a radio button per range type on the left, the custom panel with the
 * history list and two optional date editors in the middle, and OK, Cancel and Help on the right.
 * Choosing a type fills the editors through chooseRangeType for the day given at construction and
 * enables the custom panel only for a custom range; choosing a history entry fills them from its
 * stored text. accept refuses a from date after the to date and remembers a custom range that uses
 * at least one side. range reads the period straight from the editors.
 */
#include "gui/reports/TGetDateRangeForm.h"

#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tv {

namespace {

struct TypeCaption {
    RangeType type;
    QString caption;
};

// Made when the form opens, so that the captions come out in the language of the moment.
std::vector<TypeCaption> typeCaptions() {
    return {
        {RangeType::All, WindowTexts::FilterAllCaption},
        {RangeType::CurrentMonth, WindowTexts::CurrentMonth},
        {RangeType::CurrentYear, WindowTexts::CurrentYear},
        {RangeType::ThisMonthLastYear, WindowTexts::ThisMonthLastYear},
        {RangeType::LastYear, WindowTexts::LastYear},
        {RangeType::LastMonth, WindowTexts::LastMonth},
        {RangeType::LastMonthLastYear, WindowTexts::LastMonthLastYear},
        {RangeType::LastYearThisDate, WindowTexts::LastYearThisDate},
        {RangeType::Custom, WindowTexts::CustomRange},
    };
}

} // namespace

TGetDateRangeForm::TGetDateRangeForm(MainServices& services, QDate today, QWidget* parent)
    : QDialog(parent), m_services(services), m_today(today),
      m_history(services.settings().store(), services.data().dateFormats()), m_types(new QButtonGroup(this)),
      m_customPanel(new QGroupBox(WindowTexts::CustomHistory, this)), m_historyList(new QComboBox),
      m_useFrom(new QCheckBox(WindowTexts::From)), m_useTo(new QCheckBox(WindowTexts::ToColumn)),
      m_from(new QDateEdit), m_to(new QDateEdit) {
    setObjectName(QStringLiteral("TGetDateRangeForm"));
    setWindowTitle(WindowTexts::DateRangeTitle);

    auto* typesBox = new QVBoxLayout;
    typesBox->addWidget(new QLabel(WindowTexts::SelectDateRange));
    for (const TypeCaption& entry : typeCaptions()) {
        auto* button = new QRadioButton(entry.caption);
        // Each button's id is its RangeType value; currentType and the idClicked handler turn the
        // id back into the type.
        m_types->addButton(button, int(entry.type));
        typesBox->addWidget(button);
    }
    typesBox->addStretch();

    const QString shortFormat = services.data().dateFormats().shortFormat();
    for (QDateEdit* editor : {m_from, m_to}) {
        editor->setDisplayFormat(shortFormat);
        editor->setCalendarPopup(true);
    }
    m_historyList->setObjectName(QStringLiteral("HistoryList"));
    m_useFrom->setObjectName(QStringLiteral("FromCheck"));
    m_useTo->setObjectName(QStringLiteral("ToCheck"));
    m_from->setObjectName(QStringLiteral("FromDate"));
    m_to->setObjectName(QStringLiteral("ToDate"));
    // The history list is filled once, when the dialog opens.
    m_historyList->addItems(m_history.entries());
    auto* custom = new QGridLayout(m_customPanel);
    custom->addWidget(m_historyList, 0, 0, 1, 2);
    custom->addWidget(m_useFrom, 1, 0);
    custom->addWidget(m_from, 1, 1);
    custom->addWidget(m_useTo, 2, 0);
    custom->addWidget(m_to, 2, 1);
    custom->setRowStretch(3, 1);

    auto* buttons = new QDialogButtonBox(Qt::Vertical);
    QPushButton* ok = buttons->addButton(WindowTexts::OkButtonCaption, QDialogButtonBox::AcceptRole);
    buttons->addButton(WindowTexts::CancelCaption, QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(WindowTexts::HelpCaption, QDialogButtonBox::HelpRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TGetDateRangeForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TGetDateRangeForm::reject);
    connect(help, &QPushButton::clicked, this, [this] { m_services.showHelpTopic(HelpTopic::DateRange); });

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(typesBox);
    layout->addWidget(m_customPanel, 1);
    layout->addWidget(buttons);

    connect(m_types, &QButtonGroup::idClicked, this, [this](int id) { chooseType(RangeType(id)); });
    connect(m_historyList, &QComboBox::activated, this, &TGetDateRangeForm::chooseHistoryEntry);
    // The current month is checked and applied, so the editors hold its dates when the dialog
    // first shows.
    m_types->button(int(RangeType::CurrentMonth))->setChecked(true);
    chooseType(RangeType::CurrentMonth);
}

std::optional<DateRange> TGetDateRangeForm::GetDateRange(MainServices& services, QWidget* parent) {
    TGetDateRangeForm dialog(services, QDate::currentDate(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.range();
}

void TGetDateRangeForm::chooseType(RangeType type) {
    // Checks the button only when called from code; a click has already checked it.
    if (m_types->checkedId() != int(type))
        m_types->button(int(type))->setChecked(true);
    // The preset's dates come from chooseRangeType, given today and the editors' current state.
    setEditors(chooseRangeType(type, m_today, editors()));
    const bool custom = type == RangeType::Custom;
    m_customPanel->setEnabled(custom);
    // The history list is usable only for a custom range with at least one stored entry, and then
    // takes the focus.
    m_historyList->setEnabled(custom && m_historyList->count() > 0);
    if (m_historyList->isEnabled())
        m_historyList->setFocus();
}

void TGetDateRangeForm::chooseHistoryEntry(int index) {
    // An index outside the list is ignored.
    if (index < 0 || index >= m_historyList->count())
        return;
    RangeEditors chosen = m_history.editorsOf(m_historyList->itemText(index));
    // A side the text does not name keeps the editor's date, unticked.
    if (!chosen.useFrom)
        chosen.from = m_from->date();
    if (!chosen.useTo)
        chosen.to = m_to->date();
    setEditors(chosen);
}

void TGetDateRangeForm::accept() {
    const RangeEditors chosen = editors();
    // The dialog stays open on this error, so the dates can be corrected.
    if (chosen.fromAfterTo()) {
        prompt().error(this, StringRes::FromAfterTo);
        return;
    }
    // Presets, and custom ranges with neither side ticked, are not added to the history.
    if (currentType() == RangeType::Custom && (chosen.useFrom || chosen.useTo))
        m_history.remember(chosen);
    QDialog::accept();
}

RangeEditors TGetDateRangeForm::editors() const {
    return {m_from->date(), m_to->date(), m_useFrom->isChecked(), m_useTo->isChecked()};
}

void TGetDateRangeForm::setEditors(const RangeEditors& editors) {
    // An invalid date leaves that editor unchanged, while both tick boxes always take the new
    // values.
    if (editors.from.isValid())
        m_from->setDate(editors.from);
    if (editors.to.isValid())
        m_to->setDate(editors.to);
    m_useFrom->setChecked(editors.useFrom);
    m_useTo->setChecked(editors.useTo);
}

RangeType TGetDateRangeForm::currentType() const {
    // The checked button's id is read back as the type.
    return RangeType(m_types->checkedId());
}

} // namespace tv
