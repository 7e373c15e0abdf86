/*
 * Holds every caption, tip, question and message the windows show, as constexpr GuiText constants
 * grouped by the window or feature that shows them. Each initializer is QT_TRANSLATE_NOOP, which
 * expands to its source literal unchanged and only marks the pair of context and text for Qt's
 * extraction tools. Captions mark their keyboard mnemonic with a single &, some messages carry
 * newlines or HTML markup, and the final array of sales-file captions is kept in the order of
 * another type's values.
 */
#pragma once

#include "core/base/Text.h"

// The texts the windows show, each in one place. Placeholders use Qt's %1, %2; texts shared with
// the core and the command line live in core/base/StringRes.h.
namespace tv {
// The context is a static constexpr member, so the type carries it without any object. GuiText
// instantiates TranslatableText with this struct, so every constant below names that context
// through its type.
struct GuiTexts {
    // This must stay equal to the first argument of every QT_TRANSLATE_NOOP in this header. The
    // extraction tools file each text under the context written in the macro, so a text written
    // under another context would be listed apart from the rest.
    static constexpr const char* context = "Windows";
};
using GuiText = TranslatableText<GuiTexts>;
} // namespace tv

namespace tv::WindowTexts {

// Captions shared by several windows.
inline constexpr GuiText ProductRegistrationIds{QT_TRANSLATE_NOOP("Windows", "Product Registration IDs")};
// In a Qt menu, button or label, the & makes the next letter the Alt mnemonic, here C. A
// translation must keep one single & for the shortcut to survive, while && would show a literal
// ampersand.
inline constexpr GuiText ContentsAction{QT_TRANSLATE_NOOP("Windows", "&Contents")};
inline constexpr GuiText CompanyName{QT_TRANSLATE_NOOP("Windows", "Company Name")};
inline constexpr GuiText RegistrationReplys{QT_TRANSLATE_NOOP("Windows", "Registration Replys")};
// This has no &, so wherever it is shown no mnemonic is drawn.
inline constexpr GuiText EmailParsers{QT_TRANSLATE_NOOP("Windows", "Email Parsers")};
// Per the ValueListGroup comment, the settings window's Bugs page is titled "&Bugs". That is why
// the settings-window tab group further down has no Bugs entry of its own.
inline constexpr GuiText Bugs{QT_TRANSLATE_NOOP("Windows", "&Bugs")};
// Tool tips show an & as written, so tip texts like this one and the next carry none.
inline constexpr GuiText BrowseTip{QT_TRANSLATE_NOOP("Windows", "Browse")};
inline constexpr GuiText SelectNewDefaultTip{QT_TRANSLATE_NOOP("Windows", "Select New Default")};

// The main window's menus and tool bar.
inline constexpr GuiText FileMenu{QT_TRANSLATE_NOOP("Windows", "&File")};
// E&xit takes X as its mnemonic. ExitTip below carries the same word with no &, and the two are
// separate entries, so each needs its own translation.
inline constexpr GuiText ExitAction{QT_TRANSLATE_NOOP("Windows", "E&xit")};
inline constexpr GuiText ExitTip{QT_TRANSLATE_NOOP("Windows", "Exit")};
inline constexpr GuiText ViewMenu{QT_TRANSLATE_NOOP("Windows", "&View")};
// The same words without the & appear as MainToolBar at the end of this group. Different source
// texts make different entries, so translating one does not translate the other.
inline constexpr GuiText MainToolBarAction{QT_TRANSLATE_NOOP("Windows", "Main &ToolBar")};
inline constexpr GuiText ButtonCaptionsAction{QT_TRANSLATE_NOOP("Windows", "Button &Captions")};
// The View-menu captions Main &ToolBar, Button &Captions and &DeskTop List use T, C and D, so no
// two of them share a mnemonic.
inline constexpr GuiText DeskTopListAction{QT_TRANSLATE_NOOP("Windows", "&DeskTop List")};
inline constexpr GuiText ReportsMenu{QT_TRANSLATE_NOOP("Windows", "&Reports")};
inline constexpr GuiText UtilityMenu{QT_TRANSLATE_NOOP("Windows", "&Utility")};
inline constexpr GuiText CustomizeAction{QT_TRANSLATE_NOOP("Windows", "&Customize...")};
inline constexpr GuiText DataMenu{QT_TRANSLATE_NOOP("Windows", "&Data")};
// Backup, Restore, Repair and Start Over use B, R, P and S. All four differ, so each stays
// reachable by its letter when they share one menu.
inline constexpr GuiText BackupAction{QT_TRANSLATE_NOOP("Windows", "&Backup...")};
inline constexpr GuiText RestoreAction{QT_TRANSLATE_NOOP("Windows", "&Restore...")};
inline constexpr GuiText RepairAction{QT_TRANSLATE_NOOP("Windows", "Re&pair...")};
inline constexpr GuiText StartOverAction{QT_TRANSLATE_NOOP("Windows", "&Start Over...")};
// Q and S here differ from each other and from the C of &Customize.
inline constexpr GuiText QueuedEmailsAction{QT_TRANSLATE_NOOP("Windows", "&Queued Emails...")};
inline constexpr GuiText SetupWizardAction{QT_TRANSLATE_NOOP("Windows", "&Setup Wizard...")};
inline constexpr GuiText HelpTip{QT_TRANSLATE_NOOP("Windows", "Help")};
// The help captions &Contents, &Topic Search, &Help on Help, &FAQ, Ti&ps, Contact &Us, &Web Page
// and &About use C, T, H, F, P, U, W and A, all distinct.
inline constexpr GuiText TopicSearchAction{QT_TRANSLATE_NOOP("Windows", "&Topic Search")};
inline constexpr GuiText HelpOnHelpAction{QT_TRANSLATE_NOOP("Windows", "&Help on Help")};
inline constexpr GuiText FaqAction{QT_TRANSLATE_NOOP("Windows", "&FAQ (frequently asked questions)")};
inline constexpr GuiText TipsAction{QT_TRANSLATE_NOOP("Windows", "Ti&ps")};
inline constexpr GuiText ContactUsAction{QT_TRANSLATE_NOOP("Windows", "Contact &Us")};
// The maker's name is written into the source text itself rather than passed as a placeholder, so
// every translation has to carry it over unchanged.
inline constexpr GuiText MakerWebPageAction{QT_TRANSLATE_NOOP("Windows", "Brackenfold Software &Web Page")};
inline constexpr GuiText AboutTallyvaneAction{QT_TRANSLATE_NOOP("Windows", "&About Tallyvane...")};
// This has no mnemonic marker, unlike Main &ToolBar above.
inline constexpr GuiText MainToolBar{QT_TRANSLATE_NOOP("Windows", "Main ToolBar")};

// The reports menu.
inline constexpr GuiText RegistrationsReportAction{
    QT_TRANSLATE_NOOP("Windows", "Total Product &Registrations...")};
// The four report captions use R, F, T and M, all distinct.
inline constexpr GuiText FraudReportAction{QT_TRANSLATE_NOOP("Windows", "&Fraudulent Registrations...")};
inline constexpr GuiText TaxFeesReportAction{QT_TRANSLATE_NOOP("Windows", "Total &Tax and Fees...")};
inline constexpr GuiText MonthlyReportAction{QT_TRANSLATE_NOOP("Windows", "Sales by &Month...")};

// Desktops: the menu and the list on the tool bar.
inline constexpr GuiText DeskTopMenu{QT_TRANSLATE_NOOP("Windows", "Desk&Top")};
// &Save... and &Delete... take S and D, which differ from each other and from the T of Desk&Top.
// DesktopsTip has no & because tips show it literally.
inline constexpr GuiText SaveDesktopAction{QT_TRANSLATE_NOOP("Windows", "&Save...")};
inline constexpr GuiText DeleteDesktopsAction{QT_TRANSLATE_NOOP("Windows", "&Delete...")};
inline constexpr GuiText DesktopsTip{QT_TRANSLATE_NOOP("Windows", "Desktops")};

// The command line of the desktop program.
inline constexpr GuiText ProgramDescription{
    QT_TRANSLATE_NOOP("Windows", "Registration database for software sellers")};
// The command-line texts carry no &, since no widget turns them into mnemonics.
inline constexpr GuiText HomeOptionHelp{QT_TRANSLATE_NOOP("Windows", "The folder that holds the data.")};
// The help refers to the option's value as DIR, so the option showing this text should name its
// value DIR as well for the sentence to read right.
inline constexpr GuiText ScreenshotsOptionHelp{
    QT_TRANSLATE_NOOP("Windows", "Save pictures of the windows into DIR, then end.")};

// Failures caught by the application.
inline constexpr GuiText UnknownError{QT_TRANSLATE_NOOP("Windows", "unknown error")};

// The about box.
inline constexpr GuiText AboutTitle{QT_TRANSLATE_NOOP("Windows", "About %1")};
// The text is rich text: <br> breaks lines and <br><br> leaves a blank line. Its first line
// repeats ProgramDescription's words, but the two are separate entries that a translator must keep
// in step. Whatever fills %1 follows the word "Version".
inline constexpr GuiText AboutDetails{QT_TRANSLATE_NOOP(
    "Windows", "Registration database for software sellers<br>Version %1<br><br>%2<br>%3<br>%4")};

// The help window.
inline constexpr GuiText HelpWindowTitle{QT_TRANSLATE_NOOP("Windows", "%1 Help")};
// Both help titles begin with "%1 Help", so filling %1 with "X" and %2 with "Index" gives "X Help
// - Index", where the plain title would be "X Help".
inline constexpr GuiText HelpWindowPageTitle{QT_TRANSLATE_NOOP("Windows", "%1 Help - %2")};
inline constexpr GuiText BackAction{QT_TRANSLATE_NOOP("Windows", "&Back")};
// &Back and &Forward use B and F, which differ from each other.
inline constexpr GuiText ForwardAction{QT_TRANSLATE_NOOP("Windows", "&Forward")};
// This has no &, since it is placeholder text rather than a caption.
inline constexpr GuiText WordsToFindPlaceholder{QT_TRANSLATE_NOOP("Windows", "Words to find")};
// On a label, the & mnemonic moves focus to the label's buddy widget. The trailing colon makes
// this a separate entry from TopicSearchAction's "&Topic Search".
inline constexpr GuiText TopicSearchLabel{QT_TRANSLATE_NOOP("Windows", "&Topic Search:")};
// The message is HTML, a heading and a paragraph. The page name goes into %1 and the folder into
// %2, so a translation may reorder the words but must keep both markers.
inline constexpr GuiText HelpPageMissing{
    QT_TRANSLATE_NOOP("Windows", "<h2>Help not found</h2><p>The help page %1 is not installed in %2.</p>")};

// The tips dialog.
inline constexpr GuiText TipsShowOnStartup{QT_TRANSLATE_NOOP("Windows", "&Show Tips on Startup")};
// TipsShowOnStartup carries an & that ShowTipsOnStartup on the general page lacks, so the two are
// separate entries.
inline constexpr GuiText TipsTitle{QT_TRANSLATE_NOOP("Windows", "Tips")};
inline constexpr GuiText PreviousTip{QT_TRANSLATE_NOOP("Windows", "&Previous Tip")};
// The tips dialog's captions use S, P, N and C, all distinct.
inline constexpr GuiText NextTip{QT_TRANSLATE_NOOP("Windows", "&Next Tip")};
// "&Close" here and "C&lose" of the table windows differ in mnemonic letter, so they are separate
// entries.
inline constexpr GuiText CloseTips{QT_TRANSLATE_NOOP("Windows", "&Close")};

// The setup wizard: its buttons.
inline constexpr GuiText WizardBack{QT_TRANSLATE_NOOP("Windows", "< &Back")};
// The arrows in "< &Back" and "&Next >" are part of the text. The & still falls on B and N.
inline constexpr GuiText WizardNext{QT_TRANSLATE_NOOP("Windows", "&Next >")};
// "&Finished" and the page title "Finished!" are separate entries.
inline constexpr GuiText WizardFinished{QT_TRANSLATE_NOOP("Windows", "&Finished")};
// The wizard buttons use B, N, F and D, all distinct.
inline constexpr GuiText WizardDoIt{QT_TRANSLATE_NOOP("Windows", "&Do It")};

// The setup wizard's pages.
inline constexpr GuiText WizardNameLater{QT_TRANSLATE_NOOP(
    "Windows", "You will be able to change this Name in the future by using the Customize Option "
               "under the Utilities Menu Item.")};
// Two spaces or none, the spacing inside these sentences passes to translators exactly as written.
inline constexpr GuiText WizardRunAgain{QT_TRANSLATE_NOOP(
    "Windows", "You will be able to Run this Wizard again by using the Setup Wizard Option under "
               "the Utilities Menu Item.")};
// Whatever fills %1 stands before "click", e.g. "Products" gives "If you want help about Products
// click the Help Button after the window is opened.".
inline constexpr GuiText WizardHelpAbout{QT_TRANSLATE_NOOP(
    "Windows", "If you want help about %1 click the Help Button after the window is opened.")};
// This lower-case fragment reads as the end of a sentence. Put into WizardClickDoIt's %1 it gives
// "Click on the Do It Button to add them.".
inline constexpr GuiText WizardAddThem{QT_TRANSLATE_NOOP("Windows", "add them")};
// A translation of this sentence has to read correctly with each fragment that can fill %1, such
// as "add them", "do this" or "add/import them".
inline constexpr GuiText WizardClickDoIt{QT_TRANSLATE_NOOP("Windows", "Click on the Do It Button to %1.")};
// Filling %1 with "Products" gives "... will close the Products Window for you if you didn't close
// it.".
inline constexpr GuiText WizardClosesWindow{QT_TRANSLATE_NOOP(
    "Windows", "When you go Backwards or Forwards from here the Wizard will close the %1 Window for "
               "you if you didn't close it.")};
// This begins like WizardClickDoIt and adds a second sentence after two spaces. The two are
// separate entries, so a change to one does not reach the other.
inline constexpr GuiText WizardClickDoItSettings{QT_TRANSLATE_NOOP(
    "Windows", "Click on the Do It Button to %1.  You will be able to change these settings in the "
               "future by using the Customize Option under the Utilities Menu Item.")};
// This fragment is like WizardAddThem: lower case with no final stop, so it reads as the end of a
// sentence.
inline constexpr GuiText WizardDoThis{QT_TRANSLATE_NOOP("Windows", "do this")};
// The welcome and navigation sentences are complete sentences with no placeholder or mnemonic, so
// each translates alone.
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
// The sentence joins two clauses with a semicolon and keeps both in one entry, so a translator
// sees the whole sentence at once.
inline constexpr GuiText WizardStart{QT_TRANSLATE_NOOP(
    "Windows", "To start, click on the Next button; otherwise, you will be able to Run this Wizard "
               "again by using the Setup Wizard Option under the Utilities Menu Item.")};
// The text has no placeholder, so the name entered is not echoed back in it.
inline constexpr GuiText WizardEnterCompanyName{
    QT_TRANSLATE_NOOP("Windows", "Enter your Company Name or If an individual the name you want to use.")};
// This plain title differs from BaseCurrencyLabel, "Base &Currency" on the currency page, by the
// &, so they are separate entries.
inline constexpr GuiText BaseCurrency{QT_TRANSLATE_NOOP("Windows", "Base Currency")};
inline constexpr GuiText WizardSelectCurrency{
    QT_TRANSLATE_NOOP("Windows", "Select the Currency that you want to base your System on.")};
// The text says "Do It Button" with spaces, the same wording WizardDoIt shows on the button
// without its &.
inline constexpr GuiText WizardConversionRates{QT_TRANSLATE_NOOP(
    "Windows", "Click on the Do It Button to set the conversion rates to this base currency for any "
               "other currency you intend to sell in as well as add any currency not in the "
               "Drop-down.")};
// This matches WizardNameLater except for the noun, yet the two are separate entries.
inline constexpr GuiText WizardCurrencyLater{QT_TRANSLATE_NOOP(
    "Windows", "You will be able to change this Currency in the future by using the Customize "
               "Option under the Utilities Menu Item.")};
// The "You need to add..." sentences differ only in the thing to add, but each is its own entry so
// a translation can inflect it.
inline constexpr GuiText WizardAddProducts{
    QT_TRANSLATE_NOOP("Windows", "You need to add the Products that you will be tracking.")};
inline constexpr GuiText WizardAddFees{
    QT_TRANSLATE_NOOP("Windows", "You need to add the Fees that you will be tracking.")};
inline constexpr GuiText WizardAddCodes{
    QT_TRANSLATE_NOOP("Windows", "You need to add Product Registration IDs that you will be tracking.")};
// The sentence uses the same spelling as RegistrationReplys and RegistrationReplysMenuText, so the
// wording on the wizard page matches those captions.
inline constexpr GuiText WizardAddReplys{QT_TRANSLATE_NOOP(
    "Windows", "You need to add Registration Replys which are sent after registering a product.")};
inline constexpr GuiText WizardAddParsers{QT_TRANSLATE_NOOP(
    "Windows", "You need to add Email Parsers to merge Registration Email data into the Database.")};
// The text points to the Import button; ImportCaption "&Import" below is the caption that button
// shows.
inline constexpr GuiText WizardImportParsers{QT_TRANSLATE_NOOP(
    "Windows", "Ready-made Email Parsers can be imported with the Import button of the Email "
               "Parsers Window.")};
// This fragment has the same form as WizardAddThem, for WizardClickDoIt's %1; the slash is part of
// the text.
inline constexpr GuiText WizardAddImportThem{QT_TRANSLATE_NOOP("Windows", "add/import them")};
inline constexpr GuiText WizardAddNotes{QT_TRANSLATE_NOOP(
    "Windows", "You need to add Email Notes to easily send pre-written messages to your users.")};
inline constexpr GuiText WizardAddUsers{
    QT_TRANSLATE_NOOP("Windows", "If you have any Users already now is the time to add them.")};
inline constexpr GuiText WizardAddRegistrations{
    QT_TRANSLATE_NOOP("Windows", "If you have any Registrations already now is the time to add them.")};
inline constexpr GuiText BugEnhancementRequests{QT_TRANSLATE_NOOP("Windows", "Bug & Enhancement Requests")};
// This text speaks of values per category and of defaults for new items, which is what
// ValueListGroup edits on the Bugs page.
inline constexpr GuiText WizardIssueValues{QT_TRANSLATE_NOOP(
    "Windows", "Now is the time to add any new values you need in each catagory as well as change "
               "the default values used when adding a new bug or enhancement request.")};
// "Email Signatures" and "Outgoing Email Signatures" below are separate entries despite the shared
// words.
inline constexpr GuiText EmailSignatures{QT_TRANSLATE_NOOP("Windows", "Email Signatures")};
inline constexpr GuiText WizardAddSignatures{QT_TRANSLATE_NOOP(
    "Windows", "Now is the time to add the Signatures you would like to use for outgoing Email.")};
inline constexpr GuiText OutgoingEmailSignatures{QT_TRANSLATE_NOOP("Windows", "Outgoing Email Signatures")};
// This title names the protocol, while the settings tab EmailOutTab reads "Email (&Out)". The two
// are separate entries.
inline constexpr GuiText EmailOutSmtp{QT_TRANSLATE_NOOP("Windows", "Email (Out) SMTP")};
inline constexpr GuiText WizardAddOutgoing{
    QT_TRANSLATE_NOOP("Windows", "Now is the time to add the outgoing Email addresses you intend to use.")};
inline constexpr GuiText OutgoingEmail{QT_TRANSLATE_NOOP("Windows", "Outgoing Email")};
// This is the incoming counterpart of EmailOutSmtp; the tab caption "Email (&In)" is a different
// entry.
inline constexpr GuiText EmailInPop3{QT_TRANSLATE_NOOP("Windows", "Email (In) POP3")};
inline constexpr GuiText WizardAddIncoming{
    QT_TRANSLATE_NOOP("Windows", "Now is the time to add the incoming Email addresses you intend to use.")};
inline constexpr GuiText IncomingEmail{QT_TRANSLATE_NOOP("Windows", "Incoming Email")};
inline constexpr GuiText EmailGeneral{QT_TRANSLATE_NOOP("Windows", "Email General")};
inline constexpr GuiText WizardEmailGeneral{QT_TRANSLATE_NOOP(
    "Windows", "Now is the time to add any Mailboxes for storing Emails, Setup Auto Email Check and "
               "a few other general Email settings.")};
// "General Options" is distinct from the tab caption "&General".
inline constexpr GuiText GeneralOptions{QT_TRANSLATE_NOOP("Windows", "General Options")};
inline constexpr GuiText WizardGeneralSettings{
    QT_TRANSLATE_NOOP("Windows", "Now is the time to set any General settings for the program.")};
// "Colors" has no &, unlike the tab caption "Colo&rs", so they are separate entries.
inline constexpr GuiText Colors{QT_TRANSLATE_NOOP("Windows", "Colors")};
inline constexpr GuiText WizardColorSettings{
    QT_TRANSLATE_NOOP("Windows", "Now is the time to set any Color settings for the program.")};
inline constexpr GuiText WizardFinishedTitle{QT_TRANSLATE_NOOP("Windows", "Finished!")};
// The two spaces between the sentences are part of the text.
inline constexpr GuiText WizardAllDone{QT_TRANSLATE_NOOP(
    "Windows", "You have gone through all of the setup steps.  If you would like to go back to any "
               "of these steps click the Back Button.")};
// Products.
inline constexpr GuiText ProductsMenuText{QT_TRANSLATE_NOOP("Windows", "&Products...")};
// The hints carry no &, while the menu texts beside them mark their mnemonic and end in "...".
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
// "Rec #" keeps the # sign literally; it carries no placeholder.
inline constexpr GuiText RecNumber{QT_TRANSLATE_NOOP("Windows", "Rec #")};
inline constexpr GuiText SortName{QT_TRANSLATE_NOOP("Windows", "Name")};

// Bugs and requests.
inline constexpr GuiText BugsAndRequestsMenuText{QT_TRANSLATE_NOOP("Windows", "&Bugs and Requests... ")};
// No mnemonic is meant here. Where the text is shown as a tip, the & appears as written.
inline constexpr GuiText BugsRequestsHint{QT_TRANSLATE_NOOP("Windows", "Bugs & Requests")};
// "Produc&t" puts the mnemonic on its last letter, t, and "Re&quests" on q.
inline constexpr GuiText ProductLabel{QT_TRANSLATE_NOOP("Windows", "Produc&t")};
inline constexpr GuiText Requests{QT_TRANSLATE_NOOP("Windows", "Re&quests")};

// The issue filter's lists.
inline constexpr GuiText Priority{QT_TRANSLATE_NOOP("Windows", "Priority")};
inline constexpr GuiText Status{QT_TRANSLATE_NOOP("Windows", "Status")};
inline constexpr GuiText Type{QT_TRANSLATE_NOOP("Windows", "Type")};
// The filter list captions carry no &, so none of them takes a mnemonic.
inline constexpr GuiText OS{QT_TRANSLATE_NOOP("Windows", "OS")};

// The issue list and its notes.
inline constexpr GuiText BugReport{QT_TRANSLATE_NOOP("Windows", "Bug Report")};
// These two issue kinds have no &.
inline constexpr GuiText EnhancementRequest{QT_TRANSLATE_NOOP("Windows", "Enhancement Request")};
inline constexpr GuiText DoubleClickViewRunTip{QT_TRANSLATE_NOOP("Windows", "Double Click to View/Run")};

// Merging a mail into a bug or request.
inline constexpr GuiText Bug{QT_TRANSLATE_NOOP("Windows", "&Bug")};
// The merge choices &Bug, &Request, for &Product, Affected &Version and &Delete Email use B, R, P,
// V and D, all distinct.
inline constexpr GuiText Request{QT_TRANSLATE_NOOP("Windows", "&Request")};
// This heading has no & and a trailing colon.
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
// "None" is a separate entry from SalesNone's "(none)", whose parentheses and case differ.
inline constexpr GuiText None{QT_TRANSLATE_NOOP("Windows", "None")};

// A parser's rules.
inline constexpr GuiText OffsetLineColumn{QT_TRANSLATE_NOOP("Windows", "Offset Line")};
inline constexpr GuiText LineColumn{QT_TRANSLATE_NOOP("Windows", "Line")};
// These column headers have no &.
inline constexpr GuiText OffsetColColumn{QT_TRANSLATE_NOOP("Windows", "Offset Col")};

// The date range of a report.
inline constexpr GuiText CustomHistory{QT_TRANSLATE_NOOP("Windows", "Custom History")};
inline constexpr GuiText From{QT_TRANSLATE_NOOP("Windows", "From")};
inline constexpr GuiText DateRangeTitle{QT_TRANSLATE_NOOP("Windows", "Date Range")};
inline constexpr GuiText SelectDateRange{QT_TRANSLATE_NOOP("Windows", "Select Date Range")};
// The range choices use M, Y, T, L, S, O and U, all distinct. LastYearThisDate has no &.
inline constexpr GuiText CurrentMonth{QT_TRANSLATE_NOOP("Windows", "Current &Month")};
inline constexpr GuiText CurrentYear{QT_TRANSLATE_NOOP("Windows", "Current &Year")};
inline constexpr GuiText ThisMonthLastYear{QT_TRANSLATE_NOOP("Windows", "&This Month Last Year")};
inline constexpr GuiText LastYear{QT_TRANSLATE_NOOP("Windows", "&Last Year")};
inline constexpr GuiText LastMonth{QT_TRANSLATE_NOOP("Windows", "La&st Month")};
inline constexpr GuiText LastMonthLastYear{QT_TRANSLATE_NOOP("Windows", "Last M&onth Last Year")};
// Without an &, this choice can be reached only by mouse or by moving focus.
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
// The general page's captions carry no &, so none of its controls takes a mnemonic.
inline constexpr GuiText NewDefault{QT_TRANSLATE_NOOP("Windows", "New Default")};
inline constexpr GuiText Countries{QT_TRANSLATE_NOOP("Windows", "Countries")};
inline constexpr GuiText DefaultDesktop{QT_TRANSLATE_NOOP("Windows", "Default Desktop")};
inline constexpr GuiText ShowMainWindowToolbar{QT_TRANSLATE_NOOP("Windows", "Show Main Window Toolbar")};
inline constexpr GuiText ShowTipsOnStartup{QT_TRANSLATE_NOOP("Windows", "Show Tips on Startup")};
inline constexpr GuiText ShowDesktopListOnToolbar{
    QT_TRANSLATE_NOOP("Windows", "Show Desktop List on Toolbar")};
// "Auto Backup Data on Exit" and the dialog title SelectBackUpDirectory are separate entries, as
// is BackUpDirectory.
inline constexpr GuiText AutoBackupOnExit{QT_TRANSLATE_NOOP("Windows", "Auto Backup Data on Exit")};
inline constexpr GuiText BackUpDirectory{QT_TRANSLATE_NOOP("Windows", "BackUp Directory")};
inline constexpr GuiText AutoOpenDataViews{QT_TRANSLATE_NOOP("Windows", "Auto Open Data Views")};
inline constexpr GuiText NewUpgradeRegIdBlank{QT_TRANSLATE_NOOP("Windows", "New Upgrade Reg ID Blank")};
// This is a dialog title, so it carries no &.
inline constexpr GuiText SelectBackUpDirectory{QT_TRANSLATE_NOOP("Windows", "Select BackUp Directory")};

// The settings window's colours page.
inline constexpr GuiText MailMerge{QT_TRANSLATE_NOOP("Windows", "Mail Merge")};
// This caption is for the mail-merge token delimiter that TCustomizeForm's change test leaves out.
inline constexpr GuiText TokenDelimeter{QT_TRANSLATE_NOOP("Windows", "Token Delimeter")};
inline constexpr GuiText Grids{QT_TRANSLATE_NOOP("Windows", "Grids")};
inline constexpr GuiText DataViews{QT_TRANSLATE_NOOP("Windows", "Data Views")};
// The two reset captions differ only inside the parentheses, and each is its own entry.
inline constexpr GuiText ResetColorsProgramDefault{
    QT_TRANSLATE_NOOP("Windows", "Reset Colors (Program Default)")};
inline constexpr GuiText ResetColorsWindowsDefault{
    QT_TRANSLATE_NOOP("Windows", "Reset Colors (Windows Default)")};
// The tip explains both reset buttons in one text and has no &.
inline constexpr GuiText ResetColorsTip{QT_TRANSLATE_NOOP("Windows", "Reset All Colors back to Default")};
// Each colour caption below is a plain label with no & or placeholder.
inline constexpr GuiText TokenColor{QT_TRANSLATE_NOOP("Windows", "Token Color")};
inline constexpr GuiText TitleRowColor{QT_TRANSLATE_NOOP("Windows", "Title Row")};
inline constexpr GuiText OddRowsColor{QT_TRANSLATE_NOOP("Windows", "Odd Rows")};
inline constexpr GuiText EvenRowsColor{QT_TRANSLATE_NOOP("Windows", "Even Rows")};
inline constexpr GuiText ActiveRowColor{QT_TRANSLATE_NOOP("Windows", "Active Row")};
inline constexpr GuiText MultipleSelectColor{QT_TRANSLATE_NOOP("Windows", "Multiple Select")};
// The & in "Select & Active" is followed by a space, not a letter.
inline constexpr GuiText SelectActiveColor{QT_TRANSLATE_NOOP("Windows", "Select & Active")};
inline constexpr GuiText TitlesColor{QT_TRANSLATE_NOOP("Windows", "Titles")};
inline constexpr GuiText DataColor{QT_TRANSLATE_NOOP("Windows", "Data")};

// The settings window's e-mail page.
inline constexpr GuiText PlaySound{QT_TRANSLATE_NOOP("Windows", "Play Sound")};
// "&MailBoxes" takes M.
inline constexpr GuiText MailBoxes{QT_TRANSLATE_NOOP("Windows", "&MailBoxes")};
// The seconds that follow the timeout caption come from the separate entry Seconds, which keeps
// its "(s)".
inline constexpr GuiText ConnectionTimeOut{
    QT_TRANSLATE_NOOP("Windows", "Internet Connection Attempt TimeOut")};
inline constexpr GuiText Seconds{QT_TRANSLATE_NOOP("Windows", "Second(s)")};
inline constexpr GuiText SendAsPlainText{QT_TRANSLATE_NOOP("Windows", "Send as Plain Text")};
inline constexpr GuiText SaveSentEmails{
    QT_TRANSLATE_NOOP("Windows", "Save Emails Sent into the Out MailBox")};
inline constexpr GuiText SaveAttachments{QT_TRANSLATE_NOOP("Windows", "Save Attachments")};
// This caption and the chargeback one after it are full sentences with no &.
inline constexpr GuiText StoreOrdersWithoutReview{
    QT_TRANSLATE_NOOP("Windows", "Store recognised orders without review")};
inline constexpr GuiText MarkCustomerChargebackFraud{
    QT_TRANSLATE_NOOP("Windows", "Mark the customer of a chargeback as fraud")};
// The interval number sits between this caption and Minutes, so the sentence reads across two
// entries.
inline constexpr GuiText AutoCheckEmailEvery{QT_TRANSLATE_NOOP("Windows", "Auto Check for Email every")};
inline constexpr GuiText Minutes{QT_TRANSLATE_NOOP("Windows", "Minute(s)")};
inline constexpr GuiText ShowAlertDialog{QT_TRANSLATE_NOOP("Windows", "Show Alert Dialog")};
inline constexpr GuiText RestoreMinimizedWindow{QT_TRANSLATE_NOOP("Windows", "Restore Minimized Window")};
// "use Default" begins in lower case.
inline constexpr GuiText UseDefault{QT_TRANSLATE_NOOP("Windows", "use Default")};
inline constexpr GuiText PickSound{QT_TRANSLATE_NOOP("Windows", "Pick Sound")};
// Both spellings of the extension are listed so the filter covers upper- and lower-case names
// wherever file matching is case-sensitive. The spaces separate patterns inside one filter.
inline constexpr GuiText WaveFilesWavWAV{QT_TRANSLATE_NOOP("Windows", "wave files (*.wav *.WAV)")};

// The settings window's signatures page.
inline constexpr GuiText Bold{QT_TRANSLATE_NOOP("Windows", "Bold")};
inline constexpr GuiText Italic{QT_TRANSLATE_NOOP("Windows", "Italic")};
inline constexpr GuiText Underline{QT_TRANSLATE_NOOP("Windows", "Underline")};
inline constexpr GuiText FontColor{QT_TRANSLATE_NOOP("Windows", "Font Color")};

// The settings window's SMTP page.
inline constexpr GuiText SmtpListCaption{QT_TRANSLATE_NOOP("Windows", "SMTP (out)")};
// The SMTP page mnemonics x, d, N and m differ from one another and from the v, U, w, P and F of
// the account fields below.
inline constexpr GuiText CopyOriginalTextReply{QT_TRANSLATE_NOOP("Windows", "Copy Original Te&xt on Reply")};
inline constexpr GuiText SenderAddress{QT_TRANSLATE_NOOP("Windows", "Sen&der Address")};
inline constexpr GuiText SenderName{QT_TRANSLATE_NOOP("Windows", "Sender &Name")};
inline constexpr GuiText ReplyDelimeter{QT_TRANSLATE_NOOP("Windows", "Reply Deli&meter")};
inline constexpr GuiText DefaultSignature{QT_TRANSLATE_NOOP("Windows", "Default Signature")};
// The # sign here is literal, not a placeholder.
inline constexpr GuiText MaxNumberSentPer{QT_TRANSLATE_NOOP("Windows", "Max # Sent per Login")};

// The settings window's POP3 page.
inline constexpr GuiText Pop3ListCaption{QT_TRANSLATE_NOOP("Windows", "POP3 (in)")};
// "Chec&k Email" takes k, and "Delete &Messages from Server" takes M.
inline constexpr GuiText CheckEmail{QT_TRANSLATE_NOOP("Windows", "Chec&k Email")};
inline constexpr GuiText RetrieveOnlyParsedSubjects{
    QT_TRANSLATE_NOOP("Windows", "Retrieve only EMails that match an EMail Parser Subject Line")};
inline constexpr GuiText DeleteMessagesFromServer{
    QT_TRANSLATE_NOOP("Windows", "Delete &Messages from Server")};

// Mail account fields of the settings window.
inline constexpr GuiText CaFileTip{
    QT_TRANSLATE_NOOP("Windows", "A certificate authority to trust for this server")};
// Ser&ver, &User ID, Pass&word, &Port # and CA &File use v, U, w, P and F, all distinct.
inline constexpr GuiText Server{QT_TRANSLATE_NOOP("Windows", "Ser&ver")};
inline constexpr GuiText UserID{QT_TRANSLATE_NOOP("Windows", "&User ID")};
inline constexpr GuiText Password{QT_TRANSLATE_NOOP("Windows", "Pass&word")};
inline constexpr GuiText PortNumber{QT_TRANSLATE_NOOP("Windows", "&Port #")};
inline constexpr GuiText CaFileLabel{QT_TRANSLATE_NOOP("Windows", "CA &File")};
// This dialog title has no &, while CaFileLabel has "CA &File".
inline constexpr GuiText CaFileDialogTitle{QT_TRANSLATE_NOOP("Windows", "CA File")};
// ";;" separates two filters in one string, and "all files (*)" is the second.
inline constexpr GuiText CertificateFileFilter{
    QT_TRANSLATE_NOOP("Windows", "certificates (*.pem *.crt *.cer);;all files (*)")};

// The settings window's bugs page.
inline constexpr GuiText BugTrackingCustomize{QT_TRANSLATE_NOOP("Windows", "Bug Tracking Customize")};
// The bug and request captions on the Bugs page carry no &.
inline constexpr GuiText AddNewBugDefault{QT_TRANSLATE_NOOP("Windows", "Add New Bug Default")};
inline constexpr GuiText BugStatus{QT_TRANSLATE_NOOP("Windows", "Bug Status")};
inline constexpr GuiText ProblemType{QT_TRANSLATE_NOOP("Windows", "Problem Type")};
inline constexpr GuiText OperatingSystem{QT_TRANSLATE_NOOP("Windows", "Operating System")};
// The request captions follow the bug captions above them word for word where their kinds match.
inline constexpr GuiText RequestTrackingCustomize{QT_TRANSLATE_NOOP("Windows", "Request Tracking Customize")};
inline constexpr GuiText AddNewRequestDefault{QT_TRANSLATE_NOOP("Windows", "Add New Request Default")};
inline constexpr GuiText RequestStatus{QT_TRANSLATE_NOOP("Windows", "Request Status")};
inline constexpr GuiText RequestType{QT_TRANSLATE_NOOP("Windows", "Request Type")};

// The settings window's value lists.
inline constexpr GuiText Category{QT_TRANSLATE_NOOP("Windows", "Category")};
// "Values" is the form label ValueListGroup puts beside its list editor.
inline constexpr GuiText Values{QT_TRANSLATE_NOOP("Windows", "Values")};

// The settings window's currency page.
inline constexpr GuiText Description{QT_TRANSLATE_NOOP("Windows", "Description")};
// The currency page's mnemonics m, n, D, p, O and C are all distinct.
inline constexpr GuiText Symbol{QT_TRANSLATE_NOOP("Windows", "Sy&mbol")};
inline constexpr GuiText ConversionRate{QT_TRANSLATE_NOOP("Windows", "Co&nversion Rate")};
inline constexpr GuiText DecimalSymbol{QT_TRANSLATE_NOOP("Windows", "&Decimal Symbol")};
inline constexpr GuiText GroupingSymbol{QT_TRANSLATE_NOOP("Windows", "Grou&ping Symbol")};
inline constexpr GuiText IsoCurrencyCode{QT_TRANSLATE_NOOP("Windows", "IS&O Code")};
inline constexpr GuiText BaseCurrencyLabel{QT_TRANSLATE_NOOP("Windows", "Base &Currency")};

// The settings window's list editor.
inline constexpr GuiText InsertNewRecord{QT_TRANSLATE_NOOP("Windows", "Insert new record")};
// The list editor hints describe actions rather than captions, so they carry no &.
inline constexpr GuiText DeleteCurrentRecord{QT_TRANSLATE_NOOP("Windows", "Delete current record")};
inline constexpr GuiText EditCurrentRecord{QT_TRANSLATE_NOOP("Windows", "Edit current record")};
inline constexpr GuiText PostRecordChanges{QT_TRANSLATE_NOOP("Windows", "Post changes of current record")};
inline constexpr GuiText CancelRecordChanges{
    QT_TRANSLATE_NOOP("Windows", "Cancel changes made to current record")};

// Email parsers.
inline constexpr GuiText ChosenCustomerNote{
    QT_TRANSLATE_NOOP("Windows", "Customer %1 chosen: the only one with the e-mail %2")};
// %1 takes the customer and %2 the e-mail, so filling them with "Ann" and "a@b" gives "Customer
// Ann chosen: the only one with the e-mail a@b".
inline constexpr GuiText ChosenCodeNote{
    QT_TRANSLATE_NOOP("Windows", "Registration code %1 chosen: the first free code of the product")};
// The escaped quotes \" put quotation marks around the date the mail held.
inline constexpr GuiText DateNotReadNote{QT_TRANSLATE_NOOP(
    "Windows",
    "The date \"%1\" in the mail does not fit the parser's date order: Date Bought is left empty")};

// Main window.
inline constexpr GuiText MainCaption{QT_TRANSLATE_NOOP("Windows", "%1 Registration Database")};
// The message is a plain sentence with no placeholder.
inline constexpr GuiText SaveOrCancelFirst{
    QT_TRANSLATE_NOOP("Windows", "Please Save or Cancel your changes first")};
// The \n starts a new line, so "Continue?" stands on its own line below the list of what is
// deleted.
inline constexpr GuiText StartOverQuestion{QT_TRANSLATE_NOOP(
    "Windows",
    "This will delete all data: every customer, registration, upgrade, product, version, fee schedule, "
    "registration code, reply template, email, email parser, note, bug and request, and the mail "
    "accounts.\nContinue?")};
// This is one sentence after a comma, with no placeholder.
inline constexpr GuiText DataCleared{QT_TRANSLATE_NOOP(
    "Windows",
    "Data Cleared, the Setup Wizard will guide you through entering any good data you want to enter now.")};

// Tips dialog.
inline constexpr GuiText TipNumber{QT_TRANSLATE_NOOP("Windows", "Tip #%1")};
// "Tip #%1" puts the number right after #, so 3 gives "Tip #3". Tip1 through Tip10 are ten
// separate entries.
inline constexpr GuiText Tip1{QT_TRANSLATE_NOOP(
    "Windows",
    "Ready-made Email parsers can be imported by clicking the Import button on the Email Parsers Window")};
inline constexpr GuiText Tip2{
    QT_TRANSLATE_NOOP("Windows", "There are many Keyboard shortcuts available, read the help file section, "
                                   "Keyboard shortcuts for ones without hints")};
// "Customize|General Tab" uses | as a path through the captions. This text and Tip4 name those
// places without the & the captions carry.
inline constexpr GuiText Tip3{QT_TRANSLATE_NOOP(
    "Windows",
    "You can have data views always expanded when opening a window.  See the Customize|General Tab")};
inline constexpr GuiText Tip4{
    QT_TRANSLATE_NOOP("Windows", "You can send emails as plain text by the options in Customize|Email")};
// The file name colors.txt is part of the sentence, so a translation has to keep it as written.
inline constexpr GuiText Tip5{QT_TRANSLATE_NOOP(
    "Windows", "You add or remove colors the progam will use by editing the colors.txt file "
                 "in your program's directory")};
// The key names F12 and F11 in these tips are literal text.
inline constexpr GuiText Tip6{
    QT_TRANSLATE_NOOP("Windows", "You can toggle a Splitter bar position using the F12 Key")};
inline constexpr GuiText Tip7{
    QT_TRANSLATE_NOOP("Windows", "You can toggle (Open/Close) a Data View using the F11 Key")};
// Tip8 and Tip9 differ only in Up/Down and previous/next, and each is its own entry.
inline constexpr GuiText Tip8{QT_TRANSLATE_NOOP(
    "Windows", "Shift-Up Arrow moves to previous record in a Grid (Data View stays Open)")};
inline constexpr GuiText Tip9{
    QT_TRANSLATE_NOOP("Windows", "Shift-Down Arrow moves to next record in a Grid (Data View stays Open)")};
inline constexpr GuiText Tip10{QT_TRANSLATE_NOOP(
    "Windows",
    "Space bar toggles Selecting current record in focused Grid that supports multiple selection")};

// Table windows: captions of the shared controls.
inline constexpr GuiText SearchCaption{QT_TRANSLATE_NOOP("Windows", "Sea&rch")};
// The shared captions Sea&rch, S&ort, &Add, &Edit, &Delete, &Save, &Cancel, C&lose, &Help, &Next,
// &Prior, &Import and &Version use thirteen different letters.
inline constexpr GuiText SortCaption{QT_TRANSLATE_NOOP("Windows", "S&ort")};
inline constexpr GuiText AddCaption{QT_TRANSLATE_NOOP("Windows", "&Add")};
inline constexpr GuiText EditCaption{QT_TRANSLATE_NOOP("Windows", "&Edit")};
inline constexpr GuiText DeleteCaption{QT_TRANSLATE_NOOP("Windows", "&Delete")};
inline constexpr GuiText SaveCaption{QT_TRANSLATE_NOOP("Windows", "&Save")};
inline constexpr GuiText CancelCaption{QT_TRANSLATE_NOOP("Windows", "&Cancel")};
inline constexpr GuiText CloseCaption{QT_TRANSLATE_NOOP("Windows", "C&lose")};
inline constexpr GuiText HelpCaption{QT_TRANSLATE_NOOP("Windows", "&Help")};
inline constexpr GuiText NextCaption{QT_TRANSLATE_NOOP("Windows", "&Next")};
inline constexpr GuiText PriorCaption{QT_TRANSLATE_NOOP("Windows", "&Prior")};
inline constexpr GuiText ImportCaption{QT_TRANSLATE_NOOP("Windows", "&Import")};
inline constexpr GuiText VersionCaption{QT_TRANSLATE_NOOP("Windows", "&Version")};

// Table windows: messages and questions.
inline constexpr GuiText CommandFailed{QT_TRANSLATE_NOOP("Windows", "The command stopped: %1")};
// The question has no placeholder.
inline constexpr GuiText SaveChangesQuestion{QT_TRANSLATE_NOOP("Windows", "Save Changes?")};
inline constexpr GuiText SaveNewRecordFirst{
    QT_TRANSLATE_NOOP("Windows", "Save a New Record before doing this")};

// Products, versions and customers.
inline constexpr GuiText ProductsCaption{QT_TRANSLATE_NOOP("Windows", "%1 Products")};
// Filling %1 with 12 gives "12 Versions". The text adds the noun, so the number alone goes into
// the placeholder.
inline constexpr GuiText VersionsCaption{QT_TRANSLATE_NOOP("Windows", "%1 Versions")};
inline constexpr GuiText UsersCaption{QT_TRANSLATE_NOOP("Windows", "%1 Users")};
// "%1 was added" leads with the placeholder, so whatever fills it is the sentence's subject.
inline constexpr GuiText VersionAdded{QT_TRANSLATE_NOOP("Windows", "%1 was added")};

// Customer import.
inline constexpr GuiText ImportFileFilter{QT_TRANSLATE_NOOP("Windows", "text files (*.txt)")};

// Registration code pool.
inline constexpr GuiText FilterCaption{QT_TRANSLATE_NOOP("Windows", "&Filter")};
inline constexpr GuiText FilterAllCaption{QT_TRANSLATE_NOOP("Windows", "&All")};
inline constexpr GuiText FilterFreeCaption{QT_TRANSLATE_NOOP("Windows", "&Free")};
inline constexpr GuiText FilterUsedCaption{QT_TRANSLATE_NOOP("Windows", "&Used")};
// The "No ..., Do you want to Add One Now?" questions differ only in the noun and are separate
// entries.
inline constexpr GuiText NoUsersAddNow{
    QT_TRANSLATE_NOOP("Windows", "No Users, Do you want to Add One Now?")};
inline constexpr GuiText NoProductsAddNow{
    QT_TRANSLATE_NOOP("Windows", "No Products, Do you want to Add One Now?")};

// Registrations and upgrades.
inline constexpr GuiText RegistrationsCaption{QT_TRANSLATE_NOOP("Windows", "%1 Registrations")};
// This follows the same pattern as the questions above.
inline constexpr GuiText NoFeesAddOne{
    QT_TRANSLATE_NOOP("Windows", "No Fees, Do you want to Add One Now?")};
// "Registration E-Mail" and "Notes" are titles with no &.
inline constexpr GuiText RegistrationMailTitle{QT_TRANSLATE_NOOP("Windows", "Registration E-Mail")};
inline constexpr GuiText NotesTitle{QT_TRANSLATE_NOOP("Windows", "Notes")};
// "E&Mail" takes M and "Repl&y" takes y.
inline constexpr GuiText MailCaption{QT_TRANSLATE_NOOP("Windows", "E&Mail")};
inline constexpr GuiText ReplyCaption{QT_TRANSLATE_NOOP("Windows", "Repl&y")};
inline constexpr GuiText PickRegistrationCaption{QT_TRANSLATE_NOOP("Windows", "Pick Registration Record")};
// The heading explains the pick window's purpose, and "Pick Registration Record" above is its
// title.
inline constexpr GuiText PickRegistrationHeading{
    QT_TRANSLATE_NOOP("Windows", "Select the Registration Record this upgrade is for")};
// "&Ok" takes O.
inline constexpr GuiText OkButtonCaption{QT_TRANSLATE_NOOP("Windows", "&Ok")};

// Fee schedules and net income.
inline constexpr GuiText FeesCaption{QT_TRANSLATE_NOOP("Windows", "%1 Fees and Other Price Adjustments")};
inline constexpr GuiText TestCalculationCaption{QT_TRANSLATE_NOOP("Windows", "Test Calculation")};
inline constexpr GuiText TestPriceCaption{QT_TRANSLATE_NOOP("Windows", "Price")};
// The quantity caption reads "Amount", not "Quantity".
inline constexpr GuiText TestQuantityCaption{QT_TRANSLATE_NOOP("Windows", "Amount")};
inline constexpr GuiText TestPriceHint{QT_TRANSLATE_NOOP("Windows", "Calculate Net Income")};
// The blank forms end in "=" and the result forms in "=> %1", so 2.50 gives "Fee => 2.50".
inline constexpr GuiText TestFeeBlank{QT_TRANSLATE_NOOP("Windows", "Fee =")};
inline constexpr GuiText TestNetBlank{QT_TRANSLATE_NOOP("Windows", "Net =")};
inline constexpr GuiText TestTaxBlank{QT_TRANSLATE_NOOP("Windows", "Tax =")};
inline constexpr GuiText TestFeeResult{QT_TRANSLATE_NOOP("Windows", "Fee => %1")};
inline constexpr GuiText TestNetResult{QT_TRANSLATE_NOOP("Windows", "Net => %1")};
inline constexpr GuiText TestTaxResult{QT_TRANSLATE_NOOP("Windows", "Tax => %1")};
// %1 takes the price entered, inside escaped quotes, and %2 the largest test price, so the two
// values appear in that order.
inline constexpr GuiText TestPriceTooLarge{
    QT_TRANSLATE_NOOP("Windows", "\"%1\" is larger than the largest test price, %2")};

// Reply templates and merging.
inline constexpr GuiText MergeFieldsTitle{QT_TRANSLATE_NOOP("Windows", "Merge Fields")};
// This is the same words as RegistrationReplys with "%1 " in front.
inline constexpr GuiText RegReplysCaption{QT_TRANSLATE_NOOP("Windows", "%1 Registration Replys")};
inline constexpr GuiText RegistrationReplyTitle{QT_TRANSLATE_NOOP("Windows", "Registration Reply")};
inline constexpr GuiText CopyCaption{QT_TRANSLATE_NOOP("Windows", "Cop&y")};
// "&Reply" here has the same context and text as ReplyMailCaption in the mail window. The
// extraction tools merge identical context and text into one entry, so both always translate the
// same.
inline constexpr GuiText ReplyTextCaption{QT_TRANSLATE_NOOP("Windows", "&Reply")};
inline constexpr GuiText DataFieldsCaption{QT_TRANSLATE_NOOP("Windows", "Data Fields")};
inline constexpr GuiText EmailNotesCaption{QT_TRANSLATE_NOOP("Windows", "%1 Email Notes")};
inline constexpr GuiText EmailNotesTitle{QT_TRANSLATE_NOOP("Windows", "Email Notes")};
inline constexpr GuiText ENoteCaption{QT_TRANSLATE_NOOP("Windows", "ENote")};
// "&User" is identical to ReviewUserPage, so both share one translation.
inline constexpr GuiText MergeUserTab{QT_TRANSLATE_NOOP("Windows", "&User")};

// The reply window and replies sent by the command line.
inline constexpr GuiText ReplyTitle{QT_TRANSLATE_NOOP("Windows", "Reply")};
// %1 follows "using", so "Thanks" gives "Reply using Thanks".
inline constexpr GuiText ReplyUsing{QT_TRANSLATE_NOOP("Windows", "Reply using %1")};
inline constexpr GuiText FromCaption{QT_TRANSLATE_NOOP("Windows", "&From")};
// The # sits right before %1, so 7 gives "Product #7".
inline constexpr GuiText CreateReplyQuestion{QT_TRANSLATE_NOOP(
    "Windows", "You need to create a Reply for Product #%1, Do you want to Add One Now?")};
// "&Registrations" here and ReviewRegistrationsPage are the same text and share one translation.
inline constexpr GuiText MergeRegistrationsTab{QT_TRANSLATE_NOOP("Windows", "&Registrations")};
inline constexpr GuiText MergeRegistrationIdsTab{QT_TRANSLATE_NOOP("Windows", "Registration &ID's")};

// The rich-text editor.
inline constexpr GuiText DictionaryNotFound{QT_TRANSLATE_NOOP("Windows", "Dictionary not found")};
inline constexpr GuiText PrintCaption{QT_TRANSLATE_NOOP("Windows", "&Print")};
inline constexpr GuiText SpellingCaption{QT_TRANSLATE_NOOP("Windows", "Spelling")};
inline constexpr GuiText BoldCaption{QT_TRANSLATE_NOOP("Windows", "B")};
inline constexpr GuiText ItalicCaption{QT_TRANSLATE_NOOP("Windows", "I")};
inline constexpr GuiText UnderlineCaption{QT_TRANSLATE_NOOP("Windows", "U")};
// "Color" here and FontColor's "Font Color" are separate entries.
inline constexpr GuiText ColourCaption{QT_TRANSLATE_NOOP("Windows", "Color")};
inline constexpr GuiText AlignLeftCaption{QT_TRANSLATE_NOOP("Windows", "Left")};
inline constexpr GuiText AlignCenterCaption{QT_TRANSLATE_NOOP("Windows", "Center")};
inline constexpr GuiText AlignRightCaption{QT_TRANSLATE_NOOP("Windows", "Right")};
inline constexpr GuiText BulletsCaption{QT_TRANSLATE_NOOP("Windows", "Bullets")};
// "Ignore All" has no &.
inline constexpr GuiText IgnoreAllCaption{QT_TRANSLATE_NOOP("Windows", "Ignore All")};

// Reports.
inline constexpr GuiText ExportPdfCaption{QT_TRANSLATE_NOOP("Windows", "Export PDF...")};
// The export captions end in "..." and carry no &.
inline constexpr GuiText ExportCsvCaption{QT_TRANSLATE_NOOP("Windows", "Export CSV...")};
// Each filter string holds one filter, whose pattern sits inside the parentheses.
inline constexpr GuiText PdfFileFilter{QT_TRANSLATE_NOOP("Windows", "PDF files (*.pdf)")};
inline constexpr GuiText CsvFileFilter{QT_TRANSLATE_NOOP("Windows", "CSV files (*.csv)")};

// Repair, backup and restore.
inline constexpr GuiText ArchiveName{QT_TRANSLATE_NOOP("Windows", "Data.zip")};
inline constexpr GuiText ZipDataCaption{QT_TRANSLATE_NOOP("Windows", "Zip Data")};
inline constexpr GuiText UnZipDataCaption{QT_TRANSLATE_NOOP("Windows", "UnZip Data")};
inline constexpr GuiText RepairDataCaption{QT_TRANSLATE_NOOP("Windows", "Repair Data")};
inline constexpr GuiText ProcessComplete{QT_TRANSLATE_NOOP("Windows", "Process Complete")};
// This is ProcessComplete with an added clause, yet a separate entry.
inline constexpr GuiText ProcessCompleteWithErrors{
    QT_TRANSLATE_NOOP("Windows", "Process Complete, there were errors")};
inline constexpr GuiText IncludeKeyCaption{
    QT_TRANSLATE_NOOP("Windows", "Include the key for stored mail passwords")};
// The two sentences make one entry with no placeholder.
inline constexpr GuiText IncludeKeyExplanation{QT_TRANSLATE_NOOP(
    "Windows",
    "Without the key, a restore on another computer keeps the mail accounts but asks for their passwords "
    "again. With it, keep the archive as safe as the passwords themselves.")};
// %1 takes the first value and %2 the second; the translation may move them but must keep both
// markers.
inline constexpr GuiText RestoreQuestion{
    QT_TRANSLATE_NOOP("Windows", "Replace all current data with the backup %1 of %2?")};
// "&Start" takes S.
inline constexpr GuiText StartCaption{QT_TRANSLATE_NOOP("Windows", "&Start")};
inline constexpr GuiText ErrorsHeading{QT_TRANSLATE_NOOP("Windows", "Errors")};

// Parser windows.
inline constexpr GuiText EmailParsersCaption{QT_TRANSLATE_NOOP("Windows", "%1 EMail Parsers")};
// Both parser captions begin with "%1 EMail Parser", and the rules caption adds " Rules".
inline constexpr GuiText ParserRulesCaption{QT_TRANSLATE_NOOP("Windows", "%1 EMail Parser Rules")};
inline constexpr GuiText NeedParserRecord{
    QT_TRANSLATE_NOOP("Windows", "You need an Email Parser Record before doing this")};
// "R&ules" takes u and "E&xport" takes x.
inline constexpr GuiText RulesCommandCaption{QT_TRANSLATE_NOOP("Windows", "R&ules")};
inline constexpr GuiText ExportCaption{QT_TRANSLATE_NOOP("Windows", "E&xport")};
inline constexpr GuiText ReplaceCaption{QT_TRANSLATE_NOOP("Windows", "&Replace")};
// "Data &Item" takes I.
inline constexpr GuiText DataItemCaption{QT_TRANSLATE_NOOP("Windows", "Data &Item")};
// The parser file patterns list both cases, as the wave-file filter does.
inline constexpr GuiText ParserFileFilter{
    QT_TRANSLATE_NOOP("Windows", "email parser files (*.emp *.EMP)")};
inline constexpr GuiText RuleFileFilter{QT_TRANSLATE_NOOP("Windows", "email parser files (*.pit *.PIT)")};
inline constexpr GuiText ExportParserTitle{QT_TRANSLATE_NOOP("Windows", "Export Email Parser")};
inline constexpr GuiText ExportPublicKeyCaption{QT_TRANSLATE_NOOP("Windows", "Export Public Key...")};
inline constexpr GuiText ExportPublicKeyTitle{QT_TRANSLATE_NOOP("Windows", "Export Public Key")};
// The ";;" splits the string into a text-file filter and an all-files filter.
inline constexpr GuiText PublicKeyFileFilter{QT_TRANSLATE_NOOP("Windows", "Text files (*.txt);;All files (*)")};
// %1 takes the key file and %2 the file with the C array.
inline constexpr GuiText PublicKeyExported{
    QT_TRANSLATE_NOOP("Windows", "The public key is written to %1, and as a C array to %2")};
// %1 takes the parser file and %2 its rules file.
inline constexpr GuiText ParserExported{
    QT_TRANSLATE_NOOP("Windows", "Email Parser exported to %1 and its rules to %2")};
// Whatever fills %1 leads the sentence.
inline constexpr GuiText NameUsedInGroup{
    QT_TRANSLATE_NOOP("Windows", "%1 is already being used in this group")};
// The | and -- are literal characters of the message.
inline constexpr GuiText BeginOfLineInvalid{
    QT_TRANSLATE_NOOP("Windows", "Match Begin of Line | Until Begin of Line -- This Condition is invalid")};
inline constexpr GuiText EndOfLineInvalid{
    QT_TRANSLATE_NOOP("Windows", "Match End of Line | Until End of Line -- This Condition is invalid")};
inline constexpr GuiText NoDataItemSelected{
    QT_TRANSLATE_NOOP("Windows", "No Data Item selected, click Data Field button and select a field")};
inline constexpr GuiText ReplaceRulesQuestion{QT_TRANSLATE_NOOP("Windows", "Replace all of these Rules?")};
// %1 takes the number of rules replaced and %2 the number of updated rules, so 4 and 5 give "4
// Parser Rule(s) replaced with 5 Updated Rule(s)".
inline constexpr GuiText RulesReplaced{
    QT_TRANSLATE_NOOP("Windows", "%1 Parser Rule(s) replaced with %2 Updated Rule(s)")};
inline constexpr GuiText RulesPageCaption{QT_TRANSLATE_NOOP("Windows", "Rules")};
inline constexpr GuiText SamplePageCaption{QT_TRANSLATE_NOOP("Windows", "Sample")};
// "Add from &File..." takes F and "Remo&ve" takes v.
inline constexpr GuiText AddSampleCaption{QT_TRANSLATE_NOOP("Windows", "Add from &File...")};
inline constexpr GuiText RemoveSampleCaption{QT_TRANSLATE_NOOP("Windows", "Remo&ve")};
// A mail filter and an all-files filter, separated by ";;".
inline constexpr GuiText SampleFileFilter{
    QT_TRANSLATE_NOOP("Windows", "mail files (*.eml *.txt);;all files (*)")};
inline constexpr GuiText SampleValuesHeading{QT_TRANSLATE_NOOP("Windows", "Values from the samples")};
// Filling %1 with "Price" gives "No Price from this sample".
inline constexpr GuiText SampleLacks{QT_TRANSLATE_NOOP("Windows", "No %1 from this sample")};
// "Was: %1" puts the value after the colon.
inline constexpr GuiText SampleChanged{QT_TRANSLATE_NOOP("Windows", "Was: %1")};

// Sending and the outgoing queue.
inline constexpr GuiText SelectARecord{QT_TRANSLATE_NOOP("Windows", "You need to select a Record")};
// The questions here end in "?" and carry no placeholder.
inline constexpr GuiText DeleteSelectedRecords{QT_TRANSLATE_NOOP("Windows", "Delete Selected Records?")};
inline constexpr GuiText PrintRecordQuestion{QT_TRANSLATE_NOOP("Windows", "Print Record?")};
inline constexpr GuiText PrintSelectedRecords{QT_TRANSLATE_NOOP("Windows", "Print Selected Records?")};
inline constexpr GuiText QueuedEmailsTitle{QT_TRANSLATE_NOOP("Windows", "Queued Emails Ready to be Sent")};
// %1 takes the number of mails and %2 how many are selected, e.g. "5 Emails - 2 Selected".
inline constexpr GuiText QueuedEmailsCaption{QT_TRANSLATE_NOOP("Windows", "%1 Emails - %2 Selected")};
// The queue window's &Send, Select &All, &UnSelect All and Send Selected &Only use S, A, U and O,
// all distinct.
inline constexpr GuiText SendCaption{QT_TRANSLATE_NOOP("Windows", "&Send")};
inline constexpr GuiText SelectAllCaption{QT_TRANSLATE_NOOP("Windows", "Select &All")};
inline constexpr GuiText UnselectAllCaption{QT_TRANSLATE_NOOP("Windows", "&UnSelect All")};
inline constexpr GuiText SendSelectedOnlyCaption{QT_TRANSLATE_NOOP("Windows", "Send Selected &Only")};
inline constexpr GuiText AbortProcessCaption{QT_TRANSLATE_NOOP("Windows", "Abort Process")};
inline constexpr GuiText Aborting{QT_TRANSLATE_NOOP("Windows", "Aborting...")};
// "Close" has no &, unlike "C&lose" and "&Close".
inline constexpr GuiText ClosePageCaption{QT_TRANSLATE_NOOP("Windows", "Close")};
// The column headers To, Address and Subject carry no &. "Subject" also appears as SortSubject and
// shares one translation with it.
inline constexpr GuiText ToColumn{QT_TRANSLATE_NOOP("Windows", "To")};
inline constexpr GuiText AddressColumn{QT_TRANSLATE_NOOP("Windows", "Address")};
inline constexpr GuiText SubjectColumn{QT_TRANSLATE_NOOP("Windows", "Subject")};

// Compose and list mailing.
inline constexpr GuiText SendEMailTitle{QT_TRANSLATE_NOOP("Windows", "Send EMail")};
// The example address sits inside angle brackets, the form the text asks the user to follow.
inline constexpr GuiText EncloseAddressLike{
    QT_TRANSLATE_NOOP("Windows", "enclose address like: <someone@example.com>")};
// The message has no placeholder.
inline constexpr GuiText NoFromAddress{QT_TRANSLATE_NOOP("Windows", "No From Email Address is Present")};
inline constexpr GuiText NoSmtpRecordsAddNow{
    QT_TRANSLATE_NOOP("Windows", "No SMTP Records, Do you want to Add One Now?")};
inline constexpr GuiText NoEmailNotesAddNow{
    QT_TRANSLATE_NOOP("Windows", "No Email Notes, Do you want to Add One Now?")};
inline constexpr GuiText DeleteSendToList{QT_TRANSLATE_NOOP("Windows", "Delete Selecte Send to List?")};
// "Version %1" is a separate entry from the caption "&Version".
inline constexpr GuiText VersionLabel{QT_TRANSLATE_NOOP("Windows", "Version %1")};
// Filling %1 with "Beta" and %2 with 40 gives "Beta (40 Records)".
inline constexpr GuiText PickedRecords{QT_TRANSLATE_NOOP("Windows", "%1 (%2 Records)")};
// The compose fields &To, &From, S&ubject and &Attach use T, F, U and A, and the P&ick and S&pell
// buttons use i and p.
inline constexpr GuiText ToFieldCaption{QT_TRANSLATE_NOOP("Windows", "&To:")};
inline constexpr GuiText FromFieldCaption{QT_TRANSLATE_NOOP("Windows", "&From:")};
inline constexpr GuiText SubjectFieldCaption{QT_TRANSLATE_NOOP("Windows", "S&ubject:")};
inline constexpr GuiText AttachFieldCaption{QT_TRANSLATE_NOOP("Windows", "&Attach:")};
inline constexpr GuiText PickCaption{QT_TRANSLATE_NOOP("Windows", "Pic&k")};
inline constexpr GuiText SpellCaption{QT_TRANSLATE_NOOP("Windows", "S&pell")};
// The caption is "..." alone. SalesBrowse's "&Browse..." is a separate entry.
inline constexpr GuiText BrowseCaption{QT_TRANSLATE_NOOP("Windows", "...")};
inline constexpr GuiText SendToTitle{QT_TRANSLATE_NOOP("Windows", "Send To")};
inline constexpr GuiText PickGroupCaption{QT_TRANSLATE_NOOP("Windows", "Pick")};
// The send-to modes use i, A, P, V and B, and with F, N and S of the three options after them all
// eight differ.
inline constexpr GuiText PickUsersMode{QT_TRANSLATE_NOOP("Windows", "P&ick Users")};
inline constexpr GuiText AllUsersMode{QT_TRANSLATE_NOOP("Windows", "&All Users")};
inline constexpr GuiText ProductMode{QT_TRANSLATE_NOOP("Windows", "Users based on &Product")};
inline constexpr GuiText CurrentVersionMode{
    QT_TRANSLATE_NOOP("Windows", "Users based on Product and Curr &Version")};
inline constexpr GuiText VersionBoughtMode{
    QT_TRANSLATE_NOOP("Windows", "Users based on Product and Version &Bought")};
inline constexpr GuiText SendToFrauds{QT_TRANSLATE_NOOP("Windows", "Send to &Frauds")};
inline constexpr GuiText SendToNoSolicits{QT_TRANSLATE_NOOP("Windows", "Send to &No Solicits")};
inline constexpr GuiText SendToSearch{QT_TRANSLATE_NOOP("Windows", "&Search")};
// "%1 Selected" puts the count first.
inline constexpr GuiText SelectedCount{QT_TRANSLATE_NOOP("Windows", "%1 Selected")};

// Order review and the store of an order.
inline constexpr GuiText SelectUserFirst{
    QT_TRANSLATE_NOOP("Windows", "You must select the User ID first")};
// The question has no placeholder.
inline constexpr GuiText StoreOrderAgain{QT_TRANSLATE_NOOP("Windows", "Store it again?")};

// Refunds, chargebacks and the code stock.
inline constexpr GuiText RefundDone{
    QT_TRANSLATE_NOOP("Windows", "Registration %1 refunded, its code %2 revoked")};
// %1 takes the count and %2 the product, so 3 and "Editor" give "Only 3 free codes left for
// Editor".
inline constexpr GuiText LowCodeStockBar{QT_TRANSLATE_NOOP("Windows", "Only %1 free codes left for %2")};

// Captions of the order review that its checks name.
inline constexpr GuiText ReviewCode{QT_TRANSLATE_NOOP("Windows", "Reg ID Rec #")};

// The order review window.
inline constexpr GuiText MergedEMailTitle{QT_TRANSLATE_NOOP("Windows", "Merged EMail Data")};
// The review options read as statements and carry no &.
inline constexpr GuiText IsNewUser{QT_TRANSLATE_NOOP("Windows", "Is a new User")};
inline constexpr GuiText IsUpgrade{QT_TRANSLATE_NOOP("Windows", "Is an Upgrade")};
inline constexpr GuiText UpdateUserInfo{QT_TRANSLATE_NOOP("Windows", "Update User Info")};
inline constexpr GuiText NonBlankFieldsOnly{QT_TRANSLATE_NOOP("Windows", "Non Blank Fields Only")};
inline constexpr GuiText OverwriteWithBlanks{
    QT_TRANSLATE_NOOP("Windows", "overwrite non blank fields w/blank fields")};
inline constexpr GuiText GenerateReplyOnSave{
    QT_TRANSLATE_NOOP("Windows", "Generate Email Registration Reply on Save")};
inline constexpr GuiText DeleteEmailOnSave{
    QT_TRANSLATE_NOOP("Windows", "Delete Email on save (moved in reg record)")};
// The three code filters differ only in wording, and "unused & Previous" keeps a literal &
// followed by a space.
inline constexpr GuiText CodeChoiceCaption{QT_TRANSLATE_NOOP("Windows", "Reg ID")};
inline constexpr GuiText CodesUnusedOnly{QT_TRANSLATE_NOOP("Windows", "unused only")};
inline constexpr GuiText CodesPreviousOnly{QT_TRANSLATE_NOOP("Windows", "previous only")};
inline constexpr GuiText CodesUnusedAndPrevious{QT_TRANSLATE_NOOP("Windows", "unused & Previous")};
// The review pages &User, &Registrations and &EMail use U, R and E.
inline constexpr GuiText ReviewUserPage{QT_TRANSLATE_NOOP("Windows", "&User")};
inline constexpr GuiText ReviewRegistrationsPage{QT_TRANSLATE_NOOP("Windows", "&Registrations")};
inline constexpr GuiText ReviewMailPage{QT_TRANSLATE_NOOP("Windows", "&EMail")};
// "MI" is a two-letter column caption with no &.
inline constexpr GuiText ReviewMI{QT_TRANSLATE_NOOP("Windows", "MI")};
// Address 1, Address 2, City, State, Zip, Country and Phone also appear among SaleValueCaptions.
// Identical text in one context makes one entry, so each translates the same in both places.
inline constexpr GuiText ReviewAddress1{QT_TRANSLATE_NOOP("Windows", "Address 1")};
inline constexpr GuiText ReviewAddress2{QT_TRANSLATE_NOOP("Windows", "Address 2")};
inline constexpr GuiText ReviewCity{QT_TRANSLATE_NOOP("Windows", "City")};
inline constexpr GuiText ReviewState{QT_TRANSLATE_NOOP("Windows", "State")};
inline constexpr GuiText ReviewZip{QT_TRANSLATE_NOOP("Windows", "Zip")};
inline constexpr GuiText ReviewCountry{QT_TRANSLATE_NOOP("Windows", "Country")};
inline constexpr GuiText ReviewPhone{QT_TRANSLATE_NOOP("Windows", "Phone")};
inline constexpr GuiText ReviewQuantity{QT_TRANSLATE_NOOP("Windows", "Quantity")};
inline constexpr GuiText ReviewCurrency{QT_TRANSLATE_NOOP("Windows", "Currency")};
// "Price" is also TestPriceCaption's text, so both share one translation.
inline constexpr GuiText ReviewPrice{QT_TRANSLATE_NOOP("Windows", "Price")};
inline constexpr GuiText ReviewFeesId{QT_TRANSLATE_NOOP("Windows", "Fees ID")};
inline constexpr GuiText ReviewNetIncome{QT_TRANSLATE_NOOP("Windows", "Net Income")};
inline constexpr GuiText ReviewFees{QT_TRANSLATE_NOOP("Windows", "Fees")};
inline constexpr GuiText ReviewTaxes{QT_TRANSLATE_NOOP("Windows", "Taxes")};
// "Date Bought" is also named inside DateNotReadNote, which a translator should keep in step.
inline constexpr GuiText ReviewDateBought{QT_TRANSLATE_NOOP("Windows", "Date Bought")};

// The mail window.
inline constexpr GuiText EMailCaption{QT_TRANSLATE_NOOP("Windows", "[%1] %2 Emails - %3 Selected")};
// The mail window's &Get, &Merge, &Reply, &Queue and Mail&Box use G, M, R, Q and B, all distinct.
// MoveMailBoxCaption drops the & for the same word.
inline constexpr GuiText GetCaption{QT_TRANSLATE_NOOP("Windows", "&Get")};
inline constexpr GuiText MergeCaption{QT_TRANSLATE_NOOP("Windows", "&Merge")};
inline constexpr GuiText ReplyMailCaption{QT_TRANSLATE_NOOP("Windows", "&Reply")};
inline constexpr GuiText QueueCaption{QT_TRANSLATE_NOOP("Windows", "&Queue")};
inline constexpr GuiText MailBoxCaption{QT_TRANSLATE_NOOP("Windows", "Mail&Box")};
inline constexpr GuiText MoveMailBoxCaption{QT_TRANSLATE_NOOP("Windows", "MailBox")};
// The sort captions carry no &, and SortDate's "Date" is identical to a SaleValueCaptions entry.
inline constexpr GuiText SortDate{QT_TRANSLATE_NOOP("Windows", "Date")};
inline constexpr GuiText SortDateDescending{QT_TRANSLATE_NOOP("Windows", "Date (Descending)")};
inline constexpr GuiText SortSubject{QT_TRANSLATE_NOOP("Windows", "Subject")};
inline constexpr GuiText SortNew{QT_TRANSLATE_NOOP("Windows", "New")};
// Both questions here end in "?" and carry no placeholder.
inline constexpr GuiText ReplyToSelected{QT_TRANSLATE_NOOP("Windows", "Reply to Selected Emails?")};
inline constexpr GuiText MoveSelectedQuestion{
    QT_TRANSLATE_NOOP("Windows", "Move Selected Records to new MailBox?")};
// The mailbox name "In" passes through translation like any caption.
inline constexpr GuiText DefaultMailBox{QT_TRANSLATE_NOOP("Windows", "In")};
// The text has no & and reads as a command name.
inline constexpr GuiText UseAsParserSample{QT_TRANSLATE_NOOP("Windows", "Use as Parser Sample")};

// Merging order mails.
inline constexpr GuiText NoMatchingParser{
    QT_TRANSLATE_NOOP("Windows", "No Matching Registration EMail Parser found for:\n%1")};

// Desktops.
inline constexpr GuiText DesktopCaption{QT_TRANSLATE_NOOP("Windows", "Desktop")};
// Both desktop prompts are full sentences with no placeholder.
inline constexpr GuiText DesktopSavePrompt{QT_TRANSLATE_NOOP("Windows", "Enter the Name to Save as")};
inline constexpr GuiText DesktopDeletePrompt{QT_TRANSLATE_NOOP("Windows", "Pick the Desktop to Delete")};
inline constexpr GuiText MakeDefaultCaption{QT_TRANSLATE_NOOP("Windows", "Make Default")};
// Filling %1 with "Home" gives "Home exists, Overwrite it?".
inline constexpr GuiText DesktopExists{QT_TRANSLATE_NOOP("Windows", "%1 exists, Overwrite it?")};
// %1 takes the desktop file that could not be deleted.
inline constexpr GuiText CannotDeleteDesktop{
    QT_TRANSLATE_NOOP("Windows", "Cannot delete the desktop file %1")};

// Setup wizard.
inline constexpr GuiText SetupWizardCaption{QT_TRANSLATE_NOOP("Windows", "Setup Wizard")};
// The title carries its own "PLEASE READ!" and has no &.
inline constexpr GuiText TestDataTitle{QT_TRANSLATE_NOOP("Windows", "Test Data - PLEASE READ!")};
inline constexpr GuiText TestDataExplained{QT_TRANSLATE_NOOP(
    "Windows",
    "The program comes with test data already entered.  Take some time to check out the different sections "
    "of the program with this data.")};
// "Utility|Data|Start Over" names the captions of UtilityMenu, DataMenu and StartOverAction
// without their & and dots. These are separate entries, so a change to those captions does not
// reach this text.
inline constexpr GuiText TestDataStartOver{QT_TRANSLATE_NOOP(
    "Windows",
    "When you are ready to use the program for your own testing, click on Utility|Data|Start Over which will "
    "remove this test data for you.")};

// Settings window.
inline constexpr GuiText CustomizeCaption{QT_TRANSLATE_NOOP("Windows", "Customize Program")};
// The record messages are short sentences with no placeholder.
inline constexpr GuiText DuplicateRecord{QT_TRANSLATE_NOOP("Windows", "Duplicate Record")};
inline constexpr GuiText CannotDeleteRecord{QT_TRANSLATE_NOOP("Windows", "You cannot Delete this Record")};
inline constexpr GuiText CannotAlterRecord{QT_TRANSLATE_NOOP("Windows", "You cannot Alter this Record")};
// arg replaces every occurrence of the lowest-numbered marker, so both %1 get the same value.
// "Inbox" gives "Inbox\nThis will Delete all Emails in the Inbox MailBox".
inline constexpr GuiText MailboxDeleteDetail{
    QT_TRANSLATE_NOOP("Windows", "%1\nThis will Delete all Emails in the %1 MailBox")};
inline constexpr GuiText CloseEmailFormFirst{
    QT_TRANSLATE_NOOP("Windows", "Please close the Email Form before attempting this")};
// "&Test Connection" takes T.
inline constexpr GuiText TestConnectionCaption{QT_TRANSLATE_NOOP("Windows", "&Test Connection")};
// The \n\n leaves a blank line before the server's answer, which fills %1. ConnectionRefused puts
// the failure text after the same blank line.
inline constexpr GuiText ConnectionAccepted{
    QT_TRANSLATE_NOOP("Windows", "The server accepted the login.\n\nIts answer: %1")};
inline constexpr GuiText ConnectionRefused{QT_TRANSLATE_NOOP("Windows", "The connection failed.\n\n%1")};

// Bugs and requests.
inline constexpr GuiText IssuesCaption{QT_TRANSLATE_NOOP("Windows", "%1 Bugs%2 & %3 Requests%4")};
// FilteredMark begins with a space, and IssuesCaption's %2 and %4 follow "Bugs" and "Requests"
// with none. Filling 12, FilteredMark, 3 and FilteredMark gives "12 Bugs (Filtered) & 3 Requests
// (Filtered)".
inline constexpr GuiText FilteredMark{QT_TRANSLATE_NOOP("Windows", " (Filtered)")};
// The space between "#" and %1 is part of the text, so 5 gives "Delete Issue # 5 Record?".
inline constexpr GuiText DeleteIssueQuestion{QT_TRANSLATE_NOOP("Windows", "Delete Issue # %1 Record?")};
// Escaped quotes put quotation marks around the value that fills %1.
inline constexpr GuiText NotInList{QT_TRANSLATE_NOOP("Windows", "\"%1\" is not in the list")};
// The two hide captions have no &.
inline constexpr GuiText HideFixedCaption{QT_TRANSLATE_NOOP("Windows", "Do Not Show Fixed Items")};
inline constexpr GuiText HideImplementedCaption{
    QT_TRANSLATE_NOOP("Windows", "Do Not Show Implemented Items")};
inline constexpr GuiText IssueMergeTitle{QT_TRANSLATE_NOOP("Windows", "Bug or Request Merge")};

// The sales import window.
inline constexpr GuiText ImportSalesAction{QT_TRANSLATE_NOOP("Windows", "&Import Sales...")};
inline constexpr GuiText ImportSalesCaption{QT_TRANSLATE_NOOP("Windows", "Import Sales")};
// The import window's mnemonics F, B, M, g, l, P, D, s, O, e, v and t are all distinct.
inline constexpr GuiText SalesFileLabel{QT_TRANSLATE_NOOP("Windows", "&File")};
inline constexpr GuiText SalesBrowse{QT_TRANSLATE_NOOP("Windows", "&Browse...")};
inline constexpr GuiText SalesMappingLabel{QT_TRANSLATE_NOOP("Windows", "&Mapping")};
// The parenthesised notes "(guessed from the file)", "(named in the file)" and "(none)" are
// separate entries.
inline constexpr GuiText SalesGuessedMapping{QT_TRANSLATE_NOOP("Windows", "(guessed from the file)")};
inline constexpr GuiText SalesSaveMapping{QT_TRANSLATE_NOOP("Windows", "Save Mappin&g...")};
inline constexpr GuiText SalesDeleteMapping{QT_TRANSLATE_NOOP("Windows", "De&lete Mapping")};
// The mapping title and prompt carry no &, and the prompt ends in a colon.
inline constexpr GuiText SalesSaveMappingTitle{QT_TRANSLATE_NOOP("Windows", "Save Mapping")};
inline constexpr GuiText SalesSaveMappingPrompt{QT_TRANSLATE_NOOP("Windows", "Save the mapping as:")};
// Filling %1 with "Shop" gives "Delete the mapping Shop?".
inline constexpr GuiText SalesDeleteMappingQuestion{QT_TRANSLATE_NOOP("Windows", "Delete the mapping %1?")};
inline constexpr GuiText SalesProductLabel{QT_TRANSLATE_NOOP("Windows", "&Product")};
inline constexpr GuiText SalesProductFromFile{QT_TRANSLATE_NOOP("Windows", "(named in the file)")};
inline constexpr GuiText SalesDateFormatLabel{QT_TRANSLATE_NOOP("Windows", "&Date format")};
inline constexpr GuiText SalesDecimalLabel{QT_TRANSLATE_NOOP("Windows", "Decimal &separator")};
inline constexpr GuiText SalesOnlyWhereLabel{QT_TRANSLATE_NOOP("Windows", "&Only rows whose column")};
// The text tells the user to separate values with |, so the character is written literally.
inline constexpr GuiText SalesOnlyWhereValuesLabel{QT_TRANSLATE_NOOP("Windows", "holds one of (separated by |)")};
inline constexpr GuiText SalesFeeLabel{QT_TRANSLATE_NOOP("Windows", "F&ee schedule")};
inline constexpr GuiText SalesNone{QT_TRANSLATE_NOOP("Windows", "(none)")};
// The preview table headers carry no &.
inline constexpr GuiText SalesColumnHeader{QT_TRANSLATE_NOOP("Windows", "Column")};
inline constexpr GuiText SalesFirstRowHeader{QT_TRANSLATE_NOOP("Windows", "First Row")};
inline constexpr GuiText SalesGivesHeader{QT_TRANSLATE_NOOP("Windows", "Gives")};
inline constexpr GuiText SalesPreview{QT_TRANSLATE_NOOP("Windows", "Pre&view")};
inline constexpr GuiText SalesStop{QT_TRANSLATE_NOOP("Windows", "S&top")};
inline constexpr GuiText SalesChooseFile{QT_TRANSLATE_NOOP("Windows", "Choose a Sales File")};
// Two filters separated by ";;", the first listing three patterns.
inline constexpr GuiText SalesFileFilter{
    QT_TRANSLATE_NOOP("Windows", "Sales files (*.csv *.tsv *.txt);;All files (*)")};
// %1 takes the current row and %2 the total, e.g. "Importing row 3 of 50...".
inline constexpr GuiText SalesRunning{QT_TRANSLATE_NOOP("Windows", "Importing row %1 of %2...")};
inline constexpr GuiText SalesStopped{QT_TRANSLATE_NOOP("Windows", "Stopped: nothing was stored.")};
// %1 takes how many sales the preview shows.
inline constexpr GuiText SalesPreviewNote{
    QT_TRANSLATE_NOOP("Windows", "The first %1 sales as they would be stored; nothing is stored yet.")};
inline constexpr GuiText SalesRowHeader{QT_TRANSLATE_NOOP("Windows", "Row")};
inline constexpr GuiText SalesNewCustomerHeader{QT_TRANSLATE_NOOP("Windows", "New")};
inline constexpr GuiText SalesCustomerHeader{QT_TRANSLATE_NOOP("Windows", "Customer")};
inline constexpr GuiText SalesProductHeader{QT_TRANSLATE_NOOP("Windows", "Product")};
// "Fee", "Tax" and "Code" are identical to entries of SaleValueCaptions below, so each pair shares
// one translation.
inline constexpr GuiText SalesFeeHeader{QT_TRANSLATE_NOOP("Windows", "Fee")};
inline constexpr GuiText SalesTaxHeader{QT_TRANSLATE_NOOP("Windows", "Tax")};
inline constexpr GuiText SalesCodeHeader{QT_TRANSLATE_NOOP("Windows", "Code")};
inline constexpr GuiText SalesOrderHeader{QT_TRANSLATE_NOOP("Windows", "Order #")};
// "Refunded" is also the last of the 23 SaleValueCaptions, which must stay in SaleValue's order:
// inserting a caption shifts every later one by one place.
inline constexpr GuiText SalesRefundedHeader{QT_TRANSLATE_NOOP("Windows", "Refunded")};
// What a column of a sales file gives, in the order of SaleValue.
inline constexpr GuiText SaleValueCaptions[] = {
    {QT_TRANSLATE_NOOP("Windows", "First name")},  {QT_TRANSLATE_NOOP("Windows", "Last name")},
    {QT_TRANSLATE_NOOP("Windows", "Full name")},   {QT_TRANSLATE_NOOP("Windows", "Company")},
    {QT_TRANSLATE_NOOP("Windows", "Address 1")},   {QT_TRANSLATE_NOOP("Windows", "Address 2")},
    {QT_TRANSLATE_NOOP("Windows", "City")},        {QT_TRANSLATE_NOOP("Windows", "State")},
    {QT_TRANSLATE_NOOP("Windows", "Zip")},         {QT_TRANSLATE_NOOP("Windows", "Country")},
    {QT_TRANSLATE_NOOP("Windows", "Phone")},       {QT_TRANSLATE_NOOP("Windows", "E-mail")},
    {QT_TRANSLATE_NOOP("Windows", "Date")},        {QT_TRANSLATE_NOOP("Windows", "Product")},
    {QT_TRANSLATE_NOOP("Windows", "Quantity")},    {QT_TRANSLATE_NOOP("Windows", "Unit price")},
    {QT_TRANSLATE_NOOP("Windows", "Total paid")},  {QT_TRANSLATE_NOOP("Windows", "Currency (ISO code)")},
    {QT_TRANSLATE_NOOP("Windows", "Fee")},         {QT_TRANSLATE_NOOP("Windows", "Tax")},
    {QT_TRANSLATE_NOOP("Windows", "Order number")}, {QT_TRANSLATE_NOOP("Windows", "Code")},
    {QT_TRANSLATE_NOOP("Windows", "Refunded")},
};

} // namespace tv::WindowTexts
