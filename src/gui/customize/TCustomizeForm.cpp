/*
 * Builds the settings dialog as a tab widget of eight pages plus Save, Cancel, Close and Help
 * buttons. Plain settings go through one shared SettingBindings that three pages receive and that
 * is loaded once all pages exist; the list pages edit database records through their own list
 * editors. Save writes the settings first, then posts each list in turn and closes only when none
 * is left editing; Cancel, Escape and the close box offer to save when anything differs.
 */
#include "gui/customize/TCustomizeForm.h"

#include "core/base/Settings.h"
#include "core/data/DataModule.h"
#include "gui/customize/BugsPage.h"
#include "gui/customize/ColorsPage.h"
#include "gui/customize/CurrencyPage.h"
#include "gui/customize/EmailOptionsPage.h"
#include "gui/customize/GeneralPage.h"
#include "gui/customize/ListEditor.h"
#include "gui/customize/Pop3Page.h"
#include "gui/customize/SettingBindings.h"
#include "gui/customize/SignaturesPage.h"
#include "gui/customize/SmtpPage.h"
#include "gui/customize/ValueListGroup.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/widgets/BusyCursor.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tv {

namespace {

// Indexed by tab index in showHelp, so the order must follow the addPage calls below; the
// static_assert checks only the count.
constexpr int HelpTopics[] = {HelpTopic::CustomizeGeneral, HelpTopic::CustomizeColors,
                              HelpTopic::CustomizeEmail,   HelpTopic::CustomizeSignatures,
                              HelpTopic::CustomizeSmtp,    HelpTopic::CustomizePop3,
                              HelpTopic::CustomizeBugs,    HelpTopic::CustomizeCurrency};
static_assert(std::size(HelpTopics) == TCustomizeForm::PageCount);

} // namespace

TCustomizeForm::TCustomizeForm(MainServices& main, int page, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_main(main),
      m_bindings(std::make_unique<SettingBindings>()), m_pages(new QTabWidget(this)) {
    const BusyCursor busy;
    setObjectName(QStringLiteral("TCustomizeForm"));
    setWindowTitle(WindowTexts::CustomizeCaption);
    m_pages->setUsesScrollButtons(false); // every page's tab in sight
    Settings& settings = main.settings();
    m_general = new GeneralPage(*m_bindings, settings, this);
    m_colors = new ColorsPage(*m_bindings, settings, main.data().colorList(), this);
    m_email = new EmailOptionsPage(*m_bindings, main, this);
    m_signatures = new SignaturesPage(main.data(), this);
    m_smtp = new SmtpPage(main.data(), this);
    m_pop3 = new Pop3Page(main.data(), this);
    m_bugs = new BugsPage(main.data(), this);
    m_currency = new CurrencyPage(main.data(), this);
    addPage(m_general, WindowTexts::GeneralTab);
    addPage(m_colors, WindowTexts::ColorsTab);
    addPage(m_email, WindowTexts::EmailTab);
    addPage(m_signatures, WindowTexts::SignaturesTab);
    addPage(m_smtp, WindowTexts::EmailOutTab);
    addPage(m_pop3, WindowTexts::EmailInTab);
    addPage(m_bugs, WindowTexts::Bugs);
    addPage(m_currency, WindowTexts::CurrencyTab);
    // The SMTP accounts offer the signatures as they are now.
    connect(&m_signatures->list(), &ListEditor::shown, &m_smtp->list(), [this] {
        if (!m_smtp->list().isEditing())
            m_smtp->list().reload();
    });
    // With a valid page number only that page's tab stays visible, and it becomes current.
    if (hasPage(page)) {
        for (int other = 0; other < m_pages->count(); ++other)
            m_pages->setTabVisible(other, other == page);
        m_pages->setCurrentIndex(page);
    }
    // Loaded after every page has added its controls, so each binding gets its stored value.
    m_bindings->load(settings);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto addButton = [&](const QString& caption, const char* icon, auto handler) {
        auto* action = new QAction(themeIcon(icon), caption, this);
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        connectGuarded(action, &QAction::triggered, this, handler);
        buttons->addWidget(button);
        m_buttons.push_back(button);
    };
    addButton(WindowTexts::SaveCaption, "document-save", [this] { save(); });
    addButton(WindowTexts::CancelCaption, "dialog-cancel", [this] { cancel(); });
    addButton(WindowTexts::CloseCaption, "application-exit", [this] { save(); });
    addButton(WindowTexts::HelpCaption, "help-contents", [this] { showHelp(); });
    applyButtonCaptions(settings.boolValue(SettingKey::ShowBtnCaptions));
    // The General page's captions check box switches the button style at once, before anything is
    // saved.
    connect(&m_general->captionsBox(), &QCheckBox::toggled, this, &TCustomizeForm::applyButtonCaptions);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
}

TCustomizeForm::~TCustomizeForm() = default;

// A list that refuses a post brings its page to the front.
void TCustomizeForm::addPage(QWidget* page, const QString& caption) {
    m_pages->addTab(page, caption);
    // Looks for list editors anywhere below the page, so a page holding several connects each; the
    // tab is made visible too, since in single-page mode it may be hidden.
    for (ListEditor* list : page->findChildren<ListEditor*>())
        connect(list, &ListEditor::needsFocus, this, [this, page] {
            m_pages->setTabVisible(m_pages->indexOf(page), true);
            m_pages->setCurrentWidget(page);
        });
}

std::vector<ListEditor*> TCustomizeForm::lists() const {
    // save posts the lists in this order.
    return {&m_email->mailboxes(), &m_smtp->list(),        &m_pop3->list(),
            &m_signatures->list(), &m_bugs->bugs().list(), &m_bugs->requests().list(),
            &m_currency->list()};
}

bool TCustomizeForm::anyListEditing() const {
    const auto all = lists();
    return std::any_of(all.begin(), all.end(), [](const ListEditor* list) { return list->isEditing(); });
}

void TCustomizeForm::applyButtonCaptions(bool shown) {
    for (QToolButton* button : m_buttons)
        button->setToolButtonStyle(shown ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

void TCustomizeForm::showHelp() {
    m_main.showHelpTopic(HelpTopics[m_pages->currentIndex()]);
}

bool TCustomizeForm::hasChanges() const {
    const Settings& settings = m_main.settings();
    // The reply delimiter colour is left out of the binding test; an open edit in any list counts
    // as a change.
    return m_bindings->differs(settings, {SettingKey::ReplyDelimiterColor}) ||
           m_general->listsDiffer(settings) || m_bugs->defaultsDiffer(settings) ||
           m_currency->defaultDiffers(settings) || anyListEditing();
}

void TCustomizeForm::save() {
    Settings& settings = m_main.settings();
    m_bindings->store(settings);
    m_colors->storeDelimiters(settings);
    m_general->storeLists(settings);
    m_bugs->storeDefaults(settings);
    m_currency->storeDefault(settings);
    // These descriptions pick the current SMTP and POP3 records the next time those pages are
    // built.
    settings.setText(SettingKey::SMTPDescription, m_smtp->list().list().currentText());
    settings.setText(SettingKey::Pop3Description, m_pop3->list().list().currentText());
    // Settings are saved before the lists are posted, so they stay saved even when a list keeps
    // the dialog open.
    runGuarded(this, [&settings] { settings.save(); });
    for (ListEditor* list : lists()) {
        // A post that failed with an error is cancelled; any list still editing after that, such
        // as one kept for a missing field, ends the save with the dialog open.
        if (list->post() == ListEditor::PostResult::Failed)
            list->cancel();
        if (list->isEditing())
            return;
    }
    m_main.data().applyDefaultCurrency();
    m_saved = true;
    accept();
}

void TCustomizeForm::cancel() {
    // Yes takes the save path, which may leave the dialog open; otherwise every list drops its
    // edit and the dialog closes.
    if (hasChanges() && prompt().askYesNo(this, WindowTexts::SaveChangesQuestion)) {
        save();
        return;
    }
    for (ListEditor* list : lists())
        list->cancel();
    QDialog::reject();
}

// The close box and Escape take the way of "&Cancel", but not while a list is being edited:
// the user posts or cancels that first.
void TCustomizeForm::reject() {
    if (!anyListEditing())
        cancel();
}

} // namespace tv
