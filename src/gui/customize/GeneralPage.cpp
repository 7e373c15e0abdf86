/*
 * Builds the general settings page. The company, the check boxes and the backup folder are bound
 * to their settings through SettingBindings. The countries, the default country and the default
 * desktop are held by the page and written only through storeLists. The default country is a
 * string in m_defaultCountry, shown by highlighting the matching line of the countries text. It is
 * re-marked when New Default takes the caret's line.
 */
#include "gui/customize/GeneralPage.h"

#include "core/base/Settings.h"
#include "gui/customize/SettingBindings.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>

namespace tv {

GeneralPage::GeneralPage(SettingBindings& bindings, Settings& settings, QWidget* parent)
    : QWidget(parent), m_countries(new QPlainTextEdit(this)), m_desktop(new QComboBox(this)),
      m_captions(new QCheckBox(WindowTexts::AlwaysShowButtonCaptions, this)),
      m_backUpDir(new QLineEdit(this)), m_defaultCountry(settings.textValue(SettingKey::DefaultCountry)) {
    auto* form = new QFormLayout(this);
    auto* company = new QLineEdit(this);
    company->setObjectName(QStringLiteral("CompanyEdit"));
    form->addRow(WindowTexts::CompanyName, company);
    bindings.add(SettingKey::Company, company);

    m_countries->setObjectName(QStringLiteral("CountriesEdit"));
    // One country per line, the same layout storeLists splits on.
    m_countries->setPlainText(settings.countries().names().join(QLatin1Char('\n')));
    auto* newDefault = new QPushButton(WindowTexts::NewDefault, this);
    newDefault->setToolTip(WindowTexts::SelectNewDefaultTip);
    connect(newDefault, &QPushButton::clicked, this, &GeneralPage::newDefaultCountry);
    auto* countries = new QHBoxLayout;
    countries->addWidget(m_countries, 1);
    countries->addWidget(newDefault, 0, Qt::AlignTop);
    form->addRow(WindowTexts::Countries, countries);
    // Marks the stored default once the text is in place. Later typing does not re-mark it; only
    // New Default does.
    highlightDefault();

    m_desktop->setObjectName(QStringLiteral("DefaultDesktop"));
    m_desktop->addItems(settings.desktops().names());
    // If the stored desktop is not among the names, the first item stays selected.
    m_desktop->setCurrentText(settings.textValue(SettingKey::DefaultDeskTop));
    form->addRow(WindowTexts::DefaultDesktop, m_desktop);

    const auto addBox = [&](QCheckBox* box, SettingKey key) {
        box->setObjectName(QLatin1String(settingDef(key).name));
        form->addRow(box);
        bindings.add(key, box);
    };
    addBox(m_captions, SettingKey::ShowBtnCaptions);
    addBox(new QCheckBox(WindowTexts::ShowMainWindowToolbar, this), SettingKey::ShowMainToolBar);
    addBox(new QCheckBox(WindowTexts::ShowTipsOnStartup, this), SettingKey::ShowTips);
    addBox(new QCheckBox(WindowTexts::ShowDesktopListOnToolbar, this), SettingKey::ShowDeskTopList);
    addBox(new QCheckBox(WindowTexts::AutoBackupOnExit, this), SettingKey::AutoZipOnClose);

    // Read-only, so the folder changes only through the browse button.
    m_backUpDir->setReadOnly(true);
    m_backUpDir->setObjectName(QStringLiteral("BackUpDir"));
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(WindowTexts::BrowseTip);
    connect(browse, &QToolButton::clicked, this, &GeneralPage::browseBackUpDir);
    auto* backUp = new QHBoxLayout;
    backUp->addWidget(m_backUpDir, 1);
    backUp->addWidget(browse);
    form->addRow(WindowTexts::BackUpDirectory, backUp);
    bindings.add(SettingKey::BackUpDir, m_backUpDir);

    addBox(new QCheckBox(WindowTexts::AutoOpenDataViews, this), SettingKey::AutoOpenDataInsp);
    addBox(new QCheckBox(WindowTexts::NewUpgradeRegIdBlank, this), SettingKey::NewUpgradeRegIDBlank);
}

void GeneralPage::newDefaultCountry() {
    // Blanks at both ends are dropped, the same trimming highlightDefault applies, so " Spain "
    // matches "Spain". A blank line leaves the default unchanged.
    const QString line = m_countries->textCursor().block().text().trimmed();
    if (line.isEmpty())
        return;
    m_defaultCountry = line;
    highlightDefault();
}

void GeneralPage::highlightDefault() {
    QList<QTextEdit::ExtraSelection> marks;
    // Only the first line equal to the default is marked. If the default is no longer in the text,
    // nothing is marked.
    for (QTextBlock block = m_countries->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed() != m_defaultCountry)
            continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(palette().color(QPalette::Highlight));
        mark.format.setForeground(palette().color(QPalette::HighlightedText));
        // Paints the whole line width, not just the characters.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
        break;
    }
    m_countries->setExtraSelections(marks);
}

void GeneralPage::browseBackUpDir() {
    QString folder = prompt().chooseFile(
        this,
        {PromptService::FileDialog::Folder, WindowTexts::SelectBackUpDirectory, m_backUpDir->text(), {}});
    // Cancelling gives an empty string and keeps the old folder.
    if (folder.isEmpty())
        return;
    // Stored with a trailing '/', so "/home/backup" becomes "/home/backup/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_backUpDir->setText(folder);
}

bool GeneralPage::listsDiffer(const Settings& settings) const {
    // Only the desktop choice is compared, so a new default country alone reports no difference.
    return m_desktop->currentText() != settings.textValue(SettingKey::DefaultDeskTop);
}

void GeneralPage::storeLists(Settings& settings) const {
    // Splits on newlines and keeps empty parts, so "A\nB\n" gives "A", "B" and "".
    settings.setCountries(m_countries->toPlainText().split(QLatin1Char('\n')));
    settings.setText(SettingKey::DefaultCountry, m_defaultCountry);
    settings.setText(SettingKey::DefaultDeskTop, m_desktop->currentText());
}

} // namespace tv
