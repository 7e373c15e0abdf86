/*
 * Builds the ordered list of setup wizard steps once and hands out the same vector on every call.
 * Each step carries its paragraphs and, at most, a File menu window class name or a settings page
 * index for its "Do It" action. Two helpers give the table steps and the settings steps a common
 * paragraph pattern. The position of each entry is what the WizardPages index constants refer to,
 * so entries must not be reordered or inserted without adjusting those constants.
 */
#include "gui/app/WizardPages.h"

#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "gui/framework/GuiTexts.h"

namespace tv {

namespace {

// Every step ends with this pointer to the help for the named topic.
QString helpAbout(const QString& name) {
    return WindowTexts::WizardHelpAbout.arg(name);
}

// Paragraphs run: the first text, any extra ones, the "click Do It" line naming doIt, a note that
// Do It opens the titled window, then the help pointer. settingsPage is -1 because these steps
// open a table window.
WizardPage tableStep(const QString& title, const QString& first, const QString& className,
                     const QStringList& between = {}, const QString& doIt = WindowTexts::WizardAddThem) {
    QStringList text{first};
    text << between << WindowTexts::WizardClickDoIt.arg(doIt) << WindowTexts::WizardClosesWindow.arg(title)
         << helpAbout(title);
    return {title, text, className, -1};
}

// These steps leave tableWindow empty and give the settings window page to open instead.
WizardPage settingsStep(const QString& title, const QString& first, int page, const QString& helpName,
                        const QString& doIt = WindowTexts::WizardAddThem) {
    return {title, {first, WindowTexts::WizardClickDoItSettings.arg(doIt), helpAbout(helpName)}, {}, page};
}

// Index 0 is the welcome page, 1 the company name (CompanyPage), 2 the currency (CurrencyPage),
// and the last entry, index 18, the finished page (LastPage). The steps from index 3 follow in the
// order the constants expect.
std::vector<WizardPage> makePages() {
    // Settings steps that configure rather than add records label the button with this text
    // instead of the default.
    const QString doThis = WindowTexts::WizardDoThis;
    return {
        {WindowTexts::WizardWelcome,
         {WindowTexts::WizardStepByStep, WindowTexts::WizardGoForward, WindowTexts::WizardGoBack,
          WindowTexts::WizardExitAnyTime, WindowTexts::WizardStart},
         {},
         -1},
        {WindowTexts::CompanyName,
         {WindowTexts::WizardEnterCompanyName, WindowTexts::WizardNameLater},
         {},
         -1},
        {WindowTexts::BaseCurrency,
         {WindowTexts::WizardSelectCurrency, WindowTexts::WizardConversionRates,
          WindowTexts::WizardCurrencyLater, helpAbout(StringRes::CurrencyColumn)},
         {},
         7},
        tableStep(tables::Products, WindowTexts::WizardAddProducts, QStringLiteral("TProductsForm")),
        tableStep(tables::Fees, WindowTexts::WizardAddFees, QStringLiteral("TFeesForm")),
        tableStep(WindowTexts::ProductRegistrationIds, WindowTexts::WizardAddCodes,
                  QStringLiteral("TRegIDForm")),
        tableStep(WindowTexts::RegistrationReplys, WindowTexts::WizardAddReplys,
                  QStringLiteral("TRegReplysForm")),
        tableStep(WindowTexts::EmailParsers, WindowTexts::WizardAddParsers,
                  QStringLiteral("TEMailParserForm"), {WindowTexts::WizardImportParsers},
                  WindowTexts::WizardAddImportThem),
        tableStep(WindowTexts::EmailNotesTitle, WindowTexts::WizardAddNotes, QStringLiteral("TEMailNotesForm")),
        tableStep(tables::Users, WindowTexts::WizardAddUsers, QStringLiteral("TUsersForm")),
        tableStep(tables::Registrations, WindowTexts::WizardAddRegistrations,
                  QStringLiteral("TRegistrationForm")),
        settingsStep(WindowTexts::BugEnhancementRequests, WindowTexts::WizardIssueValues, 6,
                     WindowTexts::BugEnhancementRequests),
        settingsStep(WindowTexts::EmailSignatures, WindowTexts::WizardAddSignatures, 3,
                     WindowTexts::OutgoingEmailSignatures),
        settingsStep(WindowTexts::EmailOutSmtp, WindowTexts::WizardAddOutgoing, 4,
                     WindowTexts::OutgoingEmail),
        settingsStep(WindowTexts::EmailInPop3, WindowTexts::WizardAddIncoming, 5, WindowTexts::IncomingEmail),
        settingsStep(WindowTexts::EmailGeneral, WindowTexts::WizardEmailGeneral, 2, WindowTexts::EmailGeneral,
                     doThis),
        settingsStep(WindowTexts::GeneralOptions, WindowTexts::WizardGeneralSettings, 0,
                     WindowTexts::GeneralOptions, doThis),
        settingsStep(WindowTexts::Colors, WindowTexts::WizardColorSettings, 1, WindowTexts::Colors, doThis),
        {WindowTexts::WizardFinishedTitle, {WindowTexts::WizardAllDone, WindowTexts::WizardRunAgain}, {}, -1},
    };
}

} // namespace

const std::vector<WizardPage>& WizardPages::all() {
    // Built on the first call and reused afterwards; C++ makes this one-time initialisation
    // thread-safe.
    static const std::vector<WizardPage> pages = makePages();
    return pages;
}

} // namespace tv
