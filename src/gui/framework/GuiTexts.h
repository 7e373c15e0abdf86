#pragma once

#include "core/base/Text.h"

// The texts the windows show, each in one place. Placeholders use Qt's %1, %2; texts shared with
// the core and the command line live in core/base/StringRes.h.
namespace tv {
struct GuiTexts {
    static constexpr const char* context = "Windows";
};
using GuiText = TranslatableText<GuiTexts>;
} // namespace tv

namespace tv::WindowTexts {

// Captions shared by several windows.
inline constexpr GuiText ProductRegistrationIds{QT_TRANSLATE_NOOP("Windows", "Product Registration IDs")};
inline constexpr GuiText ContentsAction{QT_TRANSLATE_NOOP("Windows", "&Contents")};
inline constexpr GuiText CompanyName{QT_TRANSLATE_NOOP("Windows", "Company Name")};
inline constexpr GuiText RegistrationReplys{QT_TRANSLATE_NOOP("Windows", "Registration Replys")};
inline constexpr GuiText EmailParsers{QT_TRANSLATE_NOOP("Windows", "Email Parsers")};
inline constexpr GuiText Bugs{QT_TRANSLATE_NOOP("Windows", "&Bugs")};
inline constexpr GuiText BrowseTip{QT_TRANSLATE_NOOP("Windows", "Browse")};
inline constexpr GuiText SelectNewDefaultTip{QT_TRANSLATE_NOOP("Windows", "Select New Default")};

// The main window's menus and tool bar.
inline constexpr GuiText FileMenu{QT_TRANSLATE_NOOP("Windows", "&File")};
inline constexpr GuiText ExitAction{QT_TRANSLATE_NOOP("Windows", "E&xit")};
inline constexpr GuiText ExitTip{QT_TRANSLATE_NOOP("Windows", "Exit")};
inline constexpr GuiText ViewMenu{QT_TRANSLATE_NOOP("Windows", "&View")};
inline constexpr GuiText MainToolBarAction{QT_TRANSLATE_NOOP("Windows", "Main &ToolBar")};
inline constexpr GuiText ButtonCaptionsAction{QT_TRANSLATE_NOOP("Windows", "Button &Captions")};
inline constexpr GuiText DeskTopListAction{QT_TRANSLATE_NOOP("Windows", "&DeskTop List")};
inline constexpr GuiText ReportsMenu{QT_TRANSLATE_NOOP("Windows", "&Reports")};
inline constexpr GuiText UtilityMenu{QT_TRANSLATE_NOOP("Windows", "&Utility")};
inline constexpr GuiText CustomizeAction{QT_TRANSLATE_NOOP("Windows", "&Customize...")};
inline constexpr GuiText DataMenu{QT_TRANSLATE_NOOP("Windows", "&Data")};
inline constexpr GuiText BackupAction{QT_TRANSLATE_NOOP("Windows", "&Backup...")};
inline constexpr GuiText RestoreAction{QT_TRANSLATE_NOOP("Windows", "&Restore...")};
inline constexpr GuiText RepairAction{QT_TRANSLATE_NOOP("Windows", "Re&pair...")};
inline constexpr GuiText StartOverAction{QT_TRANSLATE_NOOP("Windows", "&Start Over...")};
inline constexpr GuiText QueuedEmailsAction{QT_TRANSLATE_NOOP("Windows", "&Queued Emails...")};
inline constexpr GuiText SetupWizardAction{QT_TRANSLATE_NOOP("Windows", "&Setup Wizard...")};
inline constexpr GuiText HelpTip{QT_TRANSLATE_NOOP("Windows", "Help")};
inline constexpr GuiText TopicSearchAction{QT_TRANSLATE_NOOP("Windows", "&Topic Search")};
inline constexpr GuiText HelpOnHelpAction{QT_TRANSLATE_NOOP("Windows", "&Help on Help")};
inline constexpr GuiText FaqAction{QT_TRANSLATE_NOOP("Windows", "&FAQ (frequently asked questions)")};
inline constexpr GuiText TipsAction{QT_TRANSLATE_NOOP("Windows", "Ti&ps")};
inline constexpr GuiText ContactUsAction{QT_TRANSLATE_NOOP("Windows", "Contact &Us")};
inline constexpr GuiText MakerWebPageAction{QT_TRANSLATE_NOOP("Windows", "Brackenfold Software &Web Page")};
inline constexpr GuiText AboutTallyvaneAction{QT_TRANSLATE_NOOP("Windows", "&About Tallyvane...")};
inline constexpr GuiText MainToolBar{QT_TRANSLATE_NOOP("Windows", "Main ToolBar")};

// The reports menu.
inline constexpr GuiText RegistrationsReportAction{
    QT_TRANSLATE_NOOP("Windows", "Total Product &Registrations...")};
inline constexpr GuiText FraudReportAction{QT_TRANSLATE_NOOP("Windows", "&Fraudulent Registrations...")};
inline constexpr GuiText TaxFeesReportAction{QT_TRANSLATE_NOOP("Windows", "Total &Tax and Fees...")};
inline constexpr GuiText MonthlyReportAction{QT_TRANSLATE_NOOP("Windows", "Sales by &Month...")};

// Desktops: the menu and the list on the tool bar.
inline constexpr GuiText DeskTopMenu{QT_TRANSLATE_NOOP("Windows", "Desk&Top")};
inline constexpr GuiText SaveDesktopAction{QT_TRANSLATE_NOOP("Windows", "&Save...")};
inline constexpr GuiText DeleteDesktopsAction{QT_TRANSLATE_NOOP("Windows", "&Delete...")};
inline constexpr GuiText DesktopsTip{QT_TRANSLATE_NOOP("Windows", "Desktops")};

// The command line of the desktop program.
inline constexpr GuiText ProgramDescription{
    QT_TRANSLATE_NOOP("Windows", "Registration database for software sellers")};
inline constexpr GuiText HomeOptionHelp{QT_TRANSLATE_NOOP("Windows", "The folder that holds the data.")};
inline constexpr GuiText ScreenshotsOptionHelp{
    QT_TRANSLATE_NOOP("Windows", "Save pictures of the windows into DIR, then end.")};

// Failures caught by the application.
inline constexpr GuiText UnknownError{QT_TRANSLATE_NOOP("Windows", "unknown error")};

// The about box.
inline constexpr GuiText AboutTitle{QT_TRANSLATE_NOOP("Windows", "About %1")};
inline constexpr GuiText AboutDetails{QT_TRANSLATE_NOOP(
    "Windows", "Registration database for software sellers<br>Version %1<br><br>%2<br>%3<br>%4")};

// The help window.
inline constexpr GuiText HelpWindowTitle{QT_TRANSLATE_NOOP("Windows", "%1 Help")};
inline constexpr GuiText HelpWindowPageTitle{QT_TRANSLATE_NOOP("Windows", "%1 Help - %2")};
inline constexpr GuiText BackAction{QT_TRANSLATE_NOOP("Windows", "&Back")};
inline constexpr GuiText ForwardAction{QT_TRANSLATE_NOOP("Windows", "&Forward")};
inline constexpr GuiText WordsToFindPlaceholder{QT_TRANSLATE_NOOP("Windows", "Words to find")};
inline constexpr GuiText TopicSearchLabel{QT_TRANSLATE_NOOP("Windows", "&Topic Search:")};
inline constexpr GuiText HelpPageMissing{
    QT_TRANSLATE_NOOP("Windows", "<h2>Help not found</h2><p>The help page %1 is not installed in %2.</p>")};

// The tips dialog.
inline constexpr GuiText TipsShowOnStartup{QT_TRANSLATE_NOOP("Windows", "&Show Tips on Startup")};
inline constexpr GuiText TipsTitle{QT_TRANSLATE_NOOP("Windows", "Tips")};
inline constexpr GuiText PreviousTip{QT_TRANSLATE_NOOP("Windows", "&Previous Tip")};
inline constexpr GuiText NextTip{QT_TRANSLATE_NOOP("Windows", "&Next Tip")};
inline constexpr GuiText CloseTips{QT_TRANSLATE_NOOP("Windows", "&Close")};

// The setup wizard: its buttons.
inline constexpr GuiText WizardBack{QT_TRANSLATE_NOOP("Windows", "< &Back")};
inline constexpr GuiText WizardNext{QT_TRANSLATE_NOOP("Windows", "&Next >")};
inline constexpr GuiText WizardFinished{QT_TRANSLATE_NOOP("Windows", "&Finished")};
inline constexpr GuiText WizardDoIt{QT_TRANSLATE_NOOP("Windows", "&Do It")};

// The setup wizard's pages.
inline constexpr GuiText WizardNameLater{QT_TRANSLATE_NOOP(
    "Windows", "You will be able to change this Name in the future by using the Customize Option "
               "under the Utilities Menu Item.")};
inline constexpr GuiText WizardRunAgain{QT_TRANSLATE_NOOP(
    "Windows", "You will be able to Run this Wizard again by using the Setup Wizard Option under "
               "the Utilities Menu Item.")};
inline constexpr GuiText WizardHelpAbout{QT_TRANSLATE_NOOP(
    "Windows", "If you want help about %1 click the Help Button after the window is opened.")};
inline constexpr GuiText WizardAddThem{QT_TRANSLATE_NOOP("Windows", "add them")};
inline constexpr GuiText WizardClickDoIt{QT_TRANSLATE_NOOP("Windows", "Click on the Do It Button to %1.")};
inline constexpr GuiText WizardClosesWindow{QT_TRANSLATE_NOOP(
    "Windows", "When you go Backwards or Forwards from here the Wizard will close the %1 Window for "
               "you if you didn't close it.")};
inline constexpr GuiText WizardClickDoItSettings{QT_TRANSLATE_NOOP(
    "Windows", "Click on the Do It Button to %1.  You will be able to change these settings in the "
               "future by using the Customize Option under the Utilities Menu Item.")};
inline constexpr GuiText WizardDoThis{QT_TRANSLATE_NOOP("Windows", "do this")};
inline constexpr GuiText WizardWelcome{QT_TRANSLATE_NOOP("Windows", "Welcome to the Setup Wizard.")};
inline constexpr GuiText WizardStepByStep{
    QT_TRANSLATE_NOOP("Windows", "This will take you step by step through the options you need to setup.")};
inline constexpr GuiText WizardGoForward{QT_TRANSLATE_NOOP(
    "Windows", "When finished with a section go forward to the next step by clicking on the Next "
               "button.")};
inline constexpr GuiText WizardGoBack{QT_TRANSLATE_NOOP(
    "Windows", "If you want to go back to another section simply click on the Back button.")};
inline constexpr GuiText WizardExitAnyTime{
    QT_TRANSLATE_NOOP("Windows", "You can exit the wizard at any time by clicking on the cancel button.")};
inline constexpr GuiText WizardStart{QT_TRANSLATE_NOOP(
    "Windows", "To start, click on the Next button; otherwise, you will be able to Run this Wizard "
               "again by using the Setup Wizard Option under the Utilities Menu Item.")};
inline constexpr GuiText WizardEnterCompanyName{
    QT_TRANSLATE_NOOP("Windows", "Enter your Company Name or If an individual the name you want to use.")};
inline constexpr GuiText BaseCurrency{QT_TRANSLATE_NOOP("Windows", "Base Currency")};
inline constexpr GuiText WizardSelectCurrency{
    QT_TRANSLATE_NOOP("Windows", "Select the Currency that you want to base your System on.")};
inline constexpr GuiText WizardConversionRates{QT_TRANSLATE_NOOP(
    "Windows", "Click on the Do It Button to set the conversion rates to this base currency for any "
               "other currency you intend to sell in as well as add any currency not in the "
               "Drop-down.")};
inline constexpr GuiText WizardCurrencyLater{QT_TRANSLATE_NOOP(
    "Windows", "You will be able to change this Currency in the future by using the Customize "
               "Option under the Utilities Menu Item.")};
inline constexpr GuiText WizardAddProducts{
    QT_TRANSLATE_NOOP("Windows", "You need to add the Products that you will be tracking.")};
inline constexpr GuiText WizardAddFees{
    QT_TRANSLATE_NOOP("Windows", "You need to add the Fees that you will be tracking.")};
inline constexpr GuiText WizardAddCodes{
    QT_TRANSLATE_NOOP("Windows", "You need to add Product Registration IDs that you will be tracking.")};
inline constexpr GuiText WizardAddReplys{QT_TRANSLATE_NOOP(
    "Windows", "You need to add Registration Replys which are sent after registering a product.")};
inline constexpr GuiText WizardAddParsers{QT_TRANSLATE_NOOP(
    "Windows", "You need to add Email Parsers to merge Registration Email data into the Database.")};
inline constexpr GuiText WizardImportParsers{QT_TRANSLATE_NOOP(
    "Windows", "Ready-made Email Parsers can be imported with the Import button of the Email "
               "Parsers Window.")};
inline constexpr GuiText WizardAddImportThem{QT_TRANSLATE_NOOP("Windows", "add/import them")};
inline constexpr GuiText WizardAddNotes{QT_TRANSLATE_NOOP(
    "Windows", "You need to add Email Notes to easily send pre-written messages to your users.")};
inline constexpr GuiText WizardAddUsers{
    QT_TRANSLATE_NOOP("Windows", "If you have any Users already now is the time to add them.")};
inline constexpr GuiText WizardAddRegistrations{
    QT_TRANSLATE_NOOP("Windows", "If you have any Registrations already now is the time to add them.")};
inline constexpr GuiText BugEnhancementRequests{QT_TRANSLATE_NOOP("Windows", "Bug & Enhancement Requests")};
inline constexpr GuiText WizardIssueValues{QT_TRANSLATE_NOOP(
    "Windows", "Now is the time to add any new values you need in each catagory as well as change "
               "the default values used when adding a new bug or enhancement request.")};
inline constexpr GuiText EmailSignatures{QT_TRANSLATE_NOOP("Windows", "Email Signatures")};
inline constexpr GuiText WizardAddSignatures{QT_TRANSLATE_NOOP(
    "Windows", "Now is the time to add the Signatures you would like to use for outgoing Email.")};
inline constexpr GuiText OutgoingEmailSignatures{QT_TRANSLATE_NOOP("Windows", "Outgoing Email Signatures")};
inline constexpr GuiText EmailOutSmtp{QT_TRANSLATE_NOOP("Windows", "Email (Out) SMTP")};
inline constexpr GuiText WizardAddOutgoing{
    QT_TRANSLATE_NOOP("Windows", "Now is the time to add the outgoing Email addresses you intend to use.")};
inline constexpr GuiText OutgoingEmail{QT_TRANSLATE_NOOP("Windows", "Outgoing Email")};
inline constexpr GuiText EmailInPop3{QT_TRANSLATE_NOOP("Windows", "Email (In) POP3")};
inline constexpr GuiText WizardAddIncoming{
    QT_TRANSLATE_NOOP("Windows", "Now is the time to add the incoming Email addresses you intend to use.")};
inline constexpr GuiText IncomingEmail{QT_TRANSLATE_NOOP("Windows", "Incoming Email")};
inline constexpr GuiText EmailGeneral{QT_TRANSLATE_NOOP("Windows", "Email General")};
inline constexpr GuiText WizardEmailGeneral{QT_TRANSLATE_NOOP(
    "Windows", "Now is the time to add any Mailboxes for storing Emails, Setup Auto Email Check and "
               "a few other general Email settings.")};
inline constexpr GuiText GeneralOptions{QT_TRANSLATE_NOOP("Windows", "General Options")};
inline constexpr GuiText WizardGeneralSettings{
    QT_TRANSLATE_NOOP("Windows", "Now is the time to set any General settings for the program.")};
inline constexpr GuiText Colors{QT_TRANSLATE_NOOP("Windows", "Colors")};
inline constexpr GuiText WizardColorSettings{
    QT_TRANSLATE_NOOP("Windows", "Now is the time to set any Color settings for the program.")};
inline constexpr GuiText WizardFinishedTitle{QT_TRANSLATE_NOOP("Windows", "Finished!")};
inline constexpr GuiText WizardAllDone{QT_TRANSLATE_NOOP(
    "Windows", "You have gone through all of the setup steps.  If you would like to go back to any "
               "of these steps click the Back Button.")};
// Products.
inline constexpr GuiText ProductsMenuText{QT_TRANSLATE_NOOP("Windows", "&Products...")};
inline constexpr GuiText ProductsHint{QT_TRANSLATE_NOOP("Windows", "Products")};

// Fees.
inline constexpr GuiText FeesMenuText{QT_TRANSLATE_NOOP("Windows", "&Fees...")};

// The code pool.
inline constexpr GuiText RegIdsMenuText{QT_TRANSLATE_NOOP("Windows", "Product Registration &ID's...")};

// Users.
inline constexpr GuiText UsersMenuText{QT_TRANSLATE_NOOP("Windows", "&Users...")};
inline constexpr GuiText UsersHint{QT_TRANSLATE_NOOP("Windows", "Users")};

// Registrations.
inline constexpr GuiText RegistrationsMenuText{QT_TRANSLATE_NOOP("Windows", "&Registrations...")};
inline constexpr GuiText RegistrationsHint{QT_TRANSLATE_NOOP("Windows", "Registrations")};
inline constexpr GuiText RecNumber{QT_TRANSLATE_NOOP("Windows", "Rec #")};

// Bugs and requests.
inline constexpr GuiText BugsAndRequestsMenuText{QT_TRANSLATE_NOOP("Windows", "&Bugs and Requests... ")};
inline constexpr GuiText BugsRequestsHint{QT_TRANSLATE_NOOP("Windows", "Bugs & Requests")};
inline constexpr GuiText ProductLabel{QT_TRANSLATE_NOOP("Windows", "Produc&t")};
inline constexpr GuiText Requests{QT_TRANSLATE_NOOP("Windows", "Re&quests")};

// The issue filter's lists.
inline constexpr GuiText Priority{QT_TRANSLATE_NOOP("Windows", "Priority")};
inline constexpr GuiText Status{QT_TRANSLATE_NOOP("Windows", "Status")};
inline constexpr GuiText Type{QT_TRANSLATE_NOOP("Windows", "Type")};
inline constexpr GuiText OS{QT_TRANSLATE_NOOP("Windows", "OS")};

// The issue list and its notes.
inline constexpr GuiText BugReport{QT_TRANSLATE_NOOP("Windows", "Bug Report")};
inline constexpr GuiText EnhancementRequest{QT_TRANSLATE_NOOP("Windows", "Enhancement Request")};
inline constexpr GuiText DoubleClickViewRunTip{QT_TRANSLATE_NOOP("Windows", "Double Click to View/Run")};

// Merging a mail into a bug or request.
inline constexpr GuiText Bug{QT_TRANSLATE_NOOP("Windows", "&Bug")};
inline constexpr GuiText Request{QT_TRANSLATE_NOOP("Windows", "&Request")};
inline constexpr GuiText MergeEmailAs{QT_TRANSLATE_NOOP("Windows", "Merge Email as:")};
inline constexpr GuiText ForProduct{QT_TRANSLATE_NOOP("Windows", "for &Product:")};
inline constexpr GuiText AffectedVersion{QT_TRANSLATE_NOOP("Windows", "Affected &Version:")};
inline constexpr GuiText DeleteEmail{QT_TRANSLATE_NOOP("Windows", "&Delete Email")};

// The mail window.
inline constexpr GuiText EMailMenuText{QT_TRANSLATE_NOOP("Windows", "&EMail...")};
inline constexpr GuiText EmailHint{QT_TRANSLATE_NOOP("Windows", "Email")};

// E-mail notes.
inline constexpr GuiText EMailNotesMenuText{QT_TRANSLATE_NOOP("Windows", "EMail &Notes...")};

// Registration replies.
inline constexpr GuiText RegistrationReplysMenuText{QT_TRANSLATE_NOOP("Windows", "Registration Repl&ys...")};

// E-mail parsers.
inline constexpr GuiText EMailParsersMenuText{QT_TRANSLATE_NOOP("Windows", "E&Mail Parsers...")};
inline constexpr GuiText None{QT_TRANSLATE_NOOP("Windows", "None")};

// A parser's rules.
inline constexpr GuiText OffsetLineColumn{QT_TRANSLATE_NOOP("Windows", "Offset Line")};
inline constexpr GuiText LineColumn{QT_TRANSLATE_NOOP("Windows", "Line")};
inline constexpr GuiText OffsetColColumn{QT_TRANSLATE_NOOP("Windows", "Offset Col")};

// The date range of a report.
inline constexpr GuiText CustomHistory{QT_TRANSLATE_NOOP("Windows", "Custom History")};
inline constexpr GuiText From{QT_TRANSLATE_NOOP("Windows", "From")};
inline constexpr GuiText DateRangeTitle{QT_TRANSLATE_NOOP("Windows", "Date Range")};
inline constexpr GuiText SelectDateRange{QT_TRANSLATE_NOOP("Windows", "Select Date Range")};
inline constexpr GuiText CurrentMonth{QT_TRANSLATE_NOOP("Windows", "Current &Month")};
inline constexpr GuiText CurrentYear{QT_TRANSLATE_NOOP("Windows", "Current &Year")};
inline constexpr GuiText ThisMonthLastYear{QT_TRANSLATE_NOOP("Windows", "&This Month Last Year")};
inline constexpr GuiText LastYear{QT_TRANSLATE_NOOP("Windows", "&Last Year")};
inline constexpr GuiText LastMonth{QT_TRANSLATE_NOOP("Windows", "La&st Month")};
inline constexpr GuiText LastMonthLastYear{QT_TRANSLATE_NOOP("Windows", "Last M&onth Last Year")};
inline constexpr GuiText LastYearThisDate{QT_TRANSLATE_NOOP("Windows", "Last Year This Date")};
inline constexpr GuiText CustomRange{QT_TRANSLATE_NOOP("Windows", "C&ustom")};

// The settings window's tabs.
inline constexpr GuiText GeneralTab{QT_TRANSLATE_NOOP("Windows", "&General")};
inline constexpr GuiText ColorsTab{QT_TRANSLATE_NOOP("Windows", "Colo&rs")};
inline constexpr GuiText EmailTab{QT_TRANSLATE_NOOP("Windows", "&Email")};
inline constexpr GuiText SignaturesTab{QT_TRANSLATE_NOOP("Windows", "Sign&atures")};
inline constexpr GuiText EmailOutTab{QT_TRANSLATE_NOOP("Windows", "Email (&Out)")};
inline constexpr GuiText EmailInTab{QT_TRANSLATE_NOOP("Windows", "Email (&In)")};
inline constexpr GuiText CurrencyTab{QT_TRANSLATE_NOOP("Windows", "Currenc&y")};

// The settings window's general page.
inline constexpr GuiText AlwaysShowButtonCaptions{
    QT_TRANSLATE_NOOP("Windows", "Always Show Button Captions")};
inline constexpr GuiText NewDefault{QT_TRANSLATE_NOOP("Windows", "New Default")};
inline constexpr GuiText Countries{QT_TRANSLATE_NOOP("Windows", "Countries")};
inline constexpr GuiText DefaultDesktop{QT_TRANSLATE_NOOP("Windows", "Default Desktop")};
inline constexpr GuiText ShowMainWindowToolbar{QT_TRANSLATE_NOOP("Windows", "Show Main Window Toolbar")};
inline constexpr GuiText ShowTipsOnStartup{QT_TRANSLATE_NOOP("Windows", "Show Tips on Startup")};
inline constexpr GuiText ShowDesktopListOnToolbar{
    QT_TRANSLATE_NOOP("Windows", "Show Desktop List on Toolbar")};
inline constexpr GuiText AutoBackupOnExit{QT_TRANSLATE_NOOP("Windows", "Auto Backup Data on Exit")};
inline constexpr GuiText BackUpDirectory{QT_TRANSLATE_NOOP("Windows", "BackUp Directory")};
inline constexpr GuiText AutoOpenDataViews{QT_TRANSLATE_NOOP("Windows", "Auto Open Data Views")};
inline constexpr GuiText NewUpgradeRegIdBlank{QT_TRANSLATE_NOOP("Windows", "New Upgrade Reg ID Blank")};
inline constexpr GuiText SelectBackUpDirectory{QT_TRANSLATE_NOOP("Windows", "Select BackUp Directory")};

// The settings window's colours page.
inline constexpr GuiText MailMerge{QT_TRANSLATE_NOOP("Windows", "Mail Merge")};
inline constexpr GuiText TokenDelimeter{QT_TRANSLATE_NOOP("Windows", "Token Delimeter")};
inline constexpr GuiText Grids{QT_TRANSLATE_NOOP("Windows", "Grids")};
inline constexpr GuiText DataViews{QT_TRANSLATE_NOOP("Windows", "Data Views")};
inline constexpr GuiText ResetColorsProgramDefault{
    QT_TRANSLATE_NOOP("Windows", "Reset Colors (Program Default)")};
inline constexpr GuiText ResetColorsWindowsDefault{
    QT_TRANSLATE_NOOP("Windows", "Reset Colors (Windows Default)")};
inline constexpr GuiText ResetColorsTip{QT_TRANSLATE_NOOP("Windows", "Reset All Colors back to Default")};
inline constexpr GuiText TokenColor{QT_TRANSLATE_NOOP("Windows", "Token Color")};
inline constexpr GuiText TitleRowColor{QT_TRANSLATE_NOOP("Windows", "Title Row")};
inline constexpr GuiText OddRowsColor{QT_TRANSLATE_NOOP("Windows", "Odd Rows")};
inline constexpr GuiText EvenRowsColor{QT_TRANSLATE_NOOP("Windows", "Even Rows")};
inline constexpr GuiText ActiveRowColor{QT_TRANSLATE_NOOP("Windows", "Active Row")};
inline constexpr GuiText MultipleSelectColor{QT_TRANSLATE_NOOP("Windows", "Multiple Select")};
inline constexpr GuiText SelectActiveColor{QT_TRANSLATE_NOOP("Windows", "Select & Active")};
inline constexpr GuiText TitlesColor{QT_TRANSLATE_NOOP("Windows", "Titles")};
inline constexpr GuiText DataColor{QT_TRANSLATE_NOOP("Windows", "Data")};

// The settings window's e-mail page.
inline constexpr GuiText PlaySound{QT_TRANSLATE_NOOP("Windows", "Play Sound")};
inline constexpr GuiText MailBoxes{QT_TRANSLATE_NOOP("Windows", "&MailBoxes")};
inline constexpr GuiText ConnectionTimeOut{
    QT_TRANSLATE_NOOP("Windows", "Internet Connection Attempt TimeOut")};
inline constexpr GuiText Seconds{QT_TRANSLATE_NOOP("Windows", "Second(s)")};
inline constexpr GuiText SendAsPlainText{QT_TRANSLATE_NOOP("Windows", "Send as Plain Text")};
inline constexpr GuiText SaveSentEmails{
    QT_TRANSLATE_NOOP("Windows", "Save Emails Sent into the Out MailBox")};
inline constexpr GuiText SaveAttachments{QT_TRANSLATE_NOOP("Windows", "Save Attachments")};
inline constexpr GuiText StoreOrdersWithoutReview{
    QT_TRANSLATE_NOOP("Windows", "Store recognised orders without review")};
inline constexpr GuiText MarkCustomerChargebackFraud{
    QT_TRANSLATE_NOOP("Windows", "Mark the customer of a chargeback as fraud")};
inline constexpr GuiText AutoCheckEmailEvery{QT_TRANSLATE_NOOP("Windows", "Auto Check for Email every")};
inline constexpr GuiText Minutes{QT_TRANSLATE_NOOP("Windows", "Minute(s)")};
inline constexpr GuiText ShowAlertDialog{QT_TRANSLATE_NOOP("Windows", "Show Alert Dialog")};
inline constexpr GuiText RestoreMinimizedWindow{QT_TRANSLATE_NOOP("Windows", "Restore Minimized Window")};
inline constexpr GuiText UseDefault{QT_TRANSLATE_NOOP("Windows", "use Default")};
inline constexpr GuiText PickSound{QT_TRANSLATE_NOOP("Windows", "Pick Sound")};
inline constexpr GuiText WaveFilesWavWAV{QT_TRANSLATE_NOOP("Windows", "wave files (*.wav *.WAV)")};

// The settings window's signatures page.
inline constexpr GuiText Bold{QT_TRANSLATE_NOOP("Windows", "Bold")};
inline constexpr GuiText Italic{QT_TRANSLATE_NOOP("Windows", "Italic")};
inline constexpr GuiText Underline{QT_TRANSLATE_NOOP("Windows", "Underline")};
inline constexpr GuiText FontColor{QT_TRANSLATE_NOOP("Windows", "Font Color")};

// The settings window's SMTP page.
inline constexpr GuiText SmtpListCaption{QT_TRANSLATE_NOOP("Windows", "SMTP (out)")};
inline constexpr GuiText CopyOriginalTextReply{QT_TRANSLATE_NOOP("Windows", "Copy Original Te&xt on Reply")};
inline constexpr GuiText SenderAddress{QT_TRANSLATE_NOOP("Windows", "Sen&der Address")};
inline constexpr GuiText SenderName{QT_TRANSLATE_NOOP("Windows", "Sender &Name")};
inline constexpr GuiText ReplyDelimeter{QT_TRANSLATE_NOOP("Windows", "Reply Deli&meter")};
inline constexpr GuiText DefaultSignature{QT_TRANSLATE_NOOP("Windows", "Default Signature")};
inline constexpr GuiText MaxNumberSentPer{QT_TRANSLATE_NOOP("Windows", "Max # Sent per Login")};

// The settings window's POP3 page.
inline constexpr GuiText Pop3ListCaption{QT_TRANSLATE_NOOP("Windows", "POP3 (in)")};
inline constexpr GuiText CheckEmail{QT_TRANSLATE_NOOP("Windows", "Chec&k Email")};
inline constexpr GuiText RetrieveOnlyParsedSubjects{
    QT_TRANSLATE_NOOP("Windows", "Retrieve only EMails that match an EMail Parser Subject Line")};
inline constexpr GuiText DeleteMessagesFromServer{
    QT_TRANSLATE_NOOP("Windows", "Delete &Messages from Server")};

// Mail account fields of the settings window.
inline constexpr GuiText CaFileTip{
    QT_TRANSLATE_NOOP("Windows", "A certificate authority to trust for this server")};
inline constexpr GuiText Server{QT_TRANSLATE_NOOP("Windows", "Ser&ver")};
inline constexpr GuiText UserID{QT_TRANSLATE_NOOP("Windows", "&User ID")};
inline constexpr GuiText Password{QT_TRANSLATE_NOOP("Windows", "Pass&word")};
inline constexpr GuiText PortNumber{QT_TRANSLATE_NOOP("Windows", "&Port #")};
inline constexpr GuiText CaFileLabel{QT_TRANSLATE_NOOP("Windows", "CA &File")};
inline constexpr GuiText CaFileDialogTitle{QT_TRANSLATE_NOOP("Windows", "CA File")};
inline constexpr GuiText CertificateFileFilter{
    QT_TRANSLATE_NOOP("Windows", "certificates (*.pem *.crt *.cer);;all files (*)")};

// The settings window's bugs page.
inline constexpr GuiText BugTrackingCustomize{QT_TRANSLATE_NOOP("Windows", "Bug Tracking Customize")};
inline constexpr GuiText AddNewBugDefault{QT_TRANSLATE_NOOP("Windows", "Add New Bug Default")};
inline constexpr GuiText BugStatus{QT_TRANSLATE_NOOP("Windows", "Bug Status")};
inline constexpr GuiText ProblemType{QT_TRANSLATE_NOOP("Windows", "Problem Type")};
inline constexpr GuiText OperatingSystem{QT_TRANSLATE_NOOP("Windows", "Operating System")};
inline constexpr GuiText RequestTrackingCustomize{QT_TRANSLATE_NOOP("Windows", "Request Tracking Customize")};
inline constexpr GuiText AddNewRequestDefault{QT_TRANSLATE_NOOP("Windows", "Add New Request Default")};
inline constexpr GuiText RequestStatus{QT_TRANSLATE_NOOP("Windows", "Request Status")};
inline constexpr GuiText RequestType{QT_TRANSLATE_NOOP("Windows", "Request Type")};

// The settings window's value lists.
inline constexpr GuiText Category{QT_TRANSLATE_NOOP("Windows", "Category")};
inline constexpr GuiText Values{QT_TRANSLATE_NOOP("Windows", "Values")};

// The settings window's currency page.
inline constexpr GuiText Description{QT_TRANSLATE_NOOP("Windows", "Description")};
inline constexpr GuiText Symbol{QT_TRANSLATE_NOOP("Windows", "Sy&mbol")};
inline constexpr GuiText ConversionRate{QT_TRANSLATE_NOOP("Windows", "Co&nversion Rate")};
inline constexpr GuiText DecimalSymbol{QT_TRANSLATE_NOOP("Windows", "&Decimal Symbol")};
inline constexpr GuiText GroupingSymbol{QT_TRANSLATE_NOOP("Windows", "Grou&ping Symbol")};
inline constexpr GuiText BaseCurrencyLabel{QT_TRANSLATE_NOOP("Windows", "Base &Currency")};

// The settings window's list editor.
inline constexpr GuiText InsertNewRecord{QT_TRANSLATE_NOOP("Windows", "Insert new record")};
inline constexpr GuiText DeleteCurrentRecord{QT_TRANSLATE_NOOP("Windows", "Delete current record")};
inline constexpr GuiText EditCurrentRecord{QT_TRANSLATE_NOOP("Windows", "Edit current record")};
inline constexpr GuiText PostRecordChanges{QT_TRANSLATE_NOOP("Windows", "Post changes of current record")};
inline constexpr GuiText CancelRecordChanges{
    QT_TRANSLATE_NOOP("Windows", "Cancel changes made to current record")};
} // namespace tv::WindowTexts
