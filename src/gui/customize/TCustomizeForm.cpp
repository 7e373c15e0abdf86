#include "customize/TCustomizeForm.h"

#include "app/HelpTopics.h"
#include "app/MainServices.h"
#include "base/Settings.h"
#include "base/StringRes.h"
#include "customize/ColorsPage.h"
#include "customize/EmailOptionsPage.h"
#include "customize/GeneralPage.h"
#include "customize/SettingBindings.h"
#include "data/DataModule.h"
#include "widgets/BusyCursor.h"
#include "widgets/PromptService.h"
#include "widgets/ThemeIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tv {

namespace {

constexpr int HelpTopics[] = {HelpTopic::CustomizeGeneral, HelpTopic::CustomizeColors,
                              HelpTopic::CustomizeEmail};

} // namespace

bool TCustomizeForm::hasPage(int page) {
    return page >= 0 && page < int(std::size(HelpTopics));
}

TCustomizeForm::TCustomizeForm(MainServices& main, int page, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_main(main),
      m_bindings(std::make_unique<SettingBindings>()), m_pages(new QTabWidget(this)) {
    const BusyCursor busy;
    setObjectName(QStringLiteral("TCustomizeForm"));
    setWindowTitle(StringRes::CustomizeCaption);
    Settings& settings = main.settings();
    m_general = new GeneralPage(*m_bindings, settings, this);
    m_colors = new ColorsPage(*m_bindings, settings, main.data().colorList(), this);
    m_email = new EmailOptionsPage(*m_bindings, this);
    m_pages->addTab(m_general, QStringLiteral("&General"));
    m_pages->addTab(m_colors, QStringLiteral("Colo&rs"));
    m_pages->addTab(m_email, QStringLiteral("&Email"));
    if (hasPage(page)) {
        for (int other = 0; other < m_pages->count(); ++other)
            m_pages->setTabVisible(other, other == page);
        m_pages->setCurrentIndex(page);
    }
    m_bindings->load(settings);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto addButton = [&](const QString& caption, const char* icon, auto handler) {
        auto* action = new QAction(themeIcon(icon), caption, this);
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        connect(action, &QAction::triggered, this, handler);
        buttons->addWidget(button);
        m_buttons.push_back(button);
    };
    addButton(StringRes::SaveCaption, "document-save", [this] { save(); });
    addButton(StringRes::CancelCaption, "dialog-cancel", [this] { cancel(); });
    addButton(StringRes::CloseCaption, "application-exit", [this] { save(); });
    addButton(StringRes::HelpCaption, "help-contents", [this] { showHelp(); });
    applyButtonCaptions(settings.boolValue(SettingKey::ShowBtnCaptions));
    connect(&m_general->captionsBox(), &QCheckBox::toggled, this, &TCustomizeForm::applyButtonCaptions);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
}

TCustomizeForm::~TCustomizeForm() = default;

void TCustomizeForm::applyButtonCaptions(bool shown) {
    for (QToolButton* button : m_buttons)
        button->setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void TCustomizeForm::showHelp() {
    m_main.showHelpTopic(HelpTopics[m_pages->currentIndex()]);
}

bool TCustomizeForm::hasChanges() const {
    return m_bindings->differs(m_main.settings(), {SettingKey::ReplyDelimiterColor}) ||
           m_general->listsDiffer(m_main.settings());
}

void TCustomizeForm::save() {
    Settings& settings = m_main.settings();
    m_bindings->store(settings);
    m_colors->storeDelimiters(settings);
    m_general->storeLists(settings);
    if (!settings.save())
        prompt().error(this, settings.errorString());
    m_saved = true;
    accept();
}

void TCustomizeForm::cancel() {
    if (hasChanges() && prompt().askYesNo(this, StringRes::SaveChangesQuestion)) {
        save();
        return;
    }
    QDialog::reject();
}

// The close box and Escape take the way of "&Cancel".
void TCustomizeForm::reject() {
    cancel();
}

} // namespace tv
