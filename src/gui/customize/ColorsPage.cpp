/*
 * Builds the colours page from three groups: mail merge with its delimiter choice and one colour,
 * then grids, then record views. Each colour is a ColorButton bound to its setting through
 * SettingBindings and also kept in m_buttons with its system default, for button() and the two
 * reset buttons. The delimiter pair is not bound, so the caller writes it back through
 * storeDelimiters. The reset buttons change only what the buttons show; nothing is written to the
 * settings here.
 */
#include "gui/customize/ColorsPage.h"

#include "core/base/Settings.h"
#include "gui/customize/ColorButton.h"
#include "gui/customize/SettingBindings.h"
#include "gui/framework/GuiTexts.h"
#include "gui/widgets/SettingColor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {

// Each item is the start character, two blanks and the end character, so the delimiters sit at
// positions 0 and 3 of the item text.
const QStringList DelimiterItems{QStringLiteral("[  ]"), QStringLiteral("{  }"), QStringLiteral("<  >"),
                                 QStringLiteral("(  )")};

struct ColourControl {
    SettingKey key;
    GuiText caption;
    int systemDefault; // "Reset Colors (Windows Default)"; 0: left as it is
};

constexpr ColourControl MergeColours[] = {{SettingKey::ReplyDelimiterColor, WindowTexts::TokenColor, 0}};
constexpr ColourControl GridColours[] = {
    {SettingKey::GridTitleColor, WindowTexts::TitleRowColor, StoredColour::ButtonFace},
    {SettingKey::GridColor, WindowTexts::OddRowsColor, StoredColour::WindowBackground},
    {SettingKey::GridAlternateRowColor, WindowTexts::EvenRowsColor, StoredColour::None},
    {SettingKey::GridActiveRowColor, WindowTexts::ActiveRowColor, StoredColour::None},
    {SettingKey::GridMultiSelectColor, WindowTexts::MultipleSelectColor, StoredColour::None},
    {SettingKey::GridActiveSelectColor, WindowTexts::SelectActiveColor, StoredColour::None},
};
constexpr ColourControl ViewColours[] = {
    {SettingKey::InspTitleColor, WindowTexts::TitlesColor, StoredColour::ButtonFace},
    {SettingKey::InspDataColor, WindowTexts::DataColor, StoredColour::ButtonFace}};

} // namespace

ColorsPage::ColorsPage(SettingBindings& bindings, const Settings& settings, const QStringList& customColours,
                       QWidget* parent)
    : QWidget(parent), m_settings(settings), m_delimiters(new QComboBox(this)) {
    auto* layout = new QVBoxLayout(this);
    const auto addGroup = [&](const QString& title) {
        auto* group = new QGroupBox(title, this);
        layout->addWidget(group);
        return new QFormLayout(group);
    };
    // Takes any of the three tables. Each button is named after its setting, bound to that setting
    // and remembered with its system default.
    const auto addColours = [&](QFormLayout* form, const auto& controls) {
        for (const ColourControl& control : controls) {
            auto* button = new ColorButton(customColours, this);
            button->setObjectName(QLatin1String(settingDef(control.key).name));
            // "Select & Active" shows its "&" rather than taking it as a mnemonic.
            form->addRow(QString(control.caption).replace(QLatin1Char('&'), QLatin1String("&&")), button);
            bindings.add(control.key, button);
            m_buttons.push_back({control.key, button, control.systemDefault});
        }
    };

    QFormLayout* merge = addGroup(WindowTexts::MailMerge);
    m_delimiters->setObjectName(QStringLiteral("TokenDelimiter"));
    m_delimiters->addItems(DelimiterItems);
    // Rebuilds an item text from the stored pair, so '{' and '}' give "{  }" at index 1. A pair
    // not in the list gives -1, and max turns that into the first item.
    const QString current = settings.textValue(SettingKey::ReplyStartDelimiter) + QLatin1String("  ") +
                            settings.textValue(SettingKey::ReplyEndDelimiter);
    m_delimiters->setCurrentIndex(std::max(0, int(DelimiterItems.indexOf(current))));
    merge->addRow(WindowTexts::TokenDelimeter, m_delimiters);
    addColours(merge, MergeColours);
    addColours(addGroup(WindowTexts::Grids), GridColours);
    addColours(addGroup(WindowTexts::DataViews), ViewColours);

    auto* programDefault = new QPushButton(WindowTexts::ResetColorsProgramDefault, this);
    auto* systemDefault = new QPushButton(WindowTexts::ResetColorsWindowsDefault, this);
    for (QPushButton* reset : {programDefault, systemDefault}) {
        reset->setToolTip(WindowTexts::ResetColorsTip);
        layout->addWidget(reset);
    }
    connect(programDefault, &QPushButton::clicked, this, &ColorsPage::resetToProgramDefaults);
    connect(systemDefault, &QPushButton::clicked, this, &ColorsPage::resetToSystemDefaults);
    layout->addStretch(1);
}

// Built once, on the first call, in grid-then-view order; the merge colour is not included.
const std::vector<SettingKey>& ColorsPage::windowColourKeys() {
    static const std::vector<SettingKey> keys = [] {
        std::vector<SettingKey> all;
        for (const ColourControl& control : GridColours)
            all.push_back(control.key);
        for (const ColourControl& control : ViewColours)
            all.push_back(control.key);
        return all;
    }();
    return keys;
}

ColorButton& ColorsPage::button(SettingKey key) {
    // Searches the page's buttons one by one. A key with no colour control throws rather than
    // yielding a bad reference.
    for (const Control& control : m_buttons) {
        if (control.key == key)
            return *control.button;
    }
    throw std::out_of_range("no colour control for this setting");
}

void ColorsPage::storeDelimiters(Settings& settings) const {
    const QString item = m_delimiters->currentText();
    // Takes the first and fourth characters of the chosen item, so "<  >" stores '<' and '>'.
    settings.setText(SettingKey::ReplyStartDelimiter, item.left(1));
    settings.setText(SettingKey::ReplyEndDelimiter, item.mid(3, 1));
}

void ColorsPage::resetToProgramDefaults() {
    // Covers every button, the merge colour included, and takes each value from the settings'
    // default for its key.
    for (const Control& control : m_buttons)
        control.button->setStored(m_settings.defaultValue(control.key).toInt());
}

void ColorsPage::resetToSystemDefaults() {
    for (const Control& control : m_buttons) {
        // Only rows with a nonzero system default change; the other buttons keep what they show.
        if (control.systemDefault != 0)
            control.button->setStored(control.systemDefault);
    }
}

} // namespace tv
