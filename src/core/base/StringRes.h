#pragma once

#include <QLatin1String>

// The program's own texts, each in one place. Placeholders use Qt's %1, %2.
namespace tv::StringRes {

// Date-range subtitles.
inline constexpr QLatin1String RangeFromTo{"from %1 to %2"};
inline constexpr QLatin1String RangeSince{"since %1"};
inline constexpr QLatin1String RangeUpTo{"up to %1"};
inline constexpr QLatin1String RangeAsOf{"as of %1"};

// Lists kept in the settings file.
inline constexpr QLatin1String NoDesktop{"No Desktop"};
inline constexpr QLatin1String CountryCanada{"Canada"};
inline constexpr QLatin1String CountryGermany{"Germany"};

// File and folder errors.
inline constexpr QLatin1String CannotReadFile{"Cannot read %1: %2"};
inline constexpr QLatin1String CannotWriteFile{"Cannot write %1: %2"};
inline constexpr QLatin1String CannotCreateFolder{"Cannot create the folder %1"};
inline constexpr QLatin1String CannotOpenDatabase{"Cannot open the database %1: %2"};

// Stored mail passwords.
inline constexpr QLatin1String CipherUnavailable{"Cannot set up the password cipher"};
inline constexpr QLatin1String KeyFileUnreadable{"Cannot read the key file %1"};
inline constexpr QLatin1String KeyFileDamaged{"The key file %1 is damaged"};
inline constexpr QLatin1String KeyFileUnwritable{"Cannot write the key file %1"};
inline constexpr QLatin1String PasswordsUnavailable{"%1: stored mail passwords cannot be used"};
inline constexpr QLatin1String KeyFileProblemAtStart{
    "%1.\nStored mail passwords cannot be read or saved until this file is restored from a backup; "
    "the file is left as it is. Everything else works as usual."};
inline constexpr QLatin1String NoRandomNumbers{"No random numbers for the password cipher"};
inline constexpr QLatin1String CannotEncipher{"Cannot encipher the password"};
inline constexpr QLatin1String PasswordNotEnciphered{"The stored password is not enciphered"};
inline constexpr QLatin1String PasswordDamaged{"The stored password is damaged"};
inline constexpr QLatin1String PasswordWrongKey{
    "The stored password cannot be read with this installation's key"};
inline constexpr QLatin1String PasswordMustBeReentered{
    "The password must be entered again: the data were restored from a backup without its key"};

// Data store.
inline constexpr QLatin1String DuplicateCode{"Duplicate Registration # for this product"};
inline constexpr QLatin1String SampleDataMark{"Test"};

// Mail retrieval.
inline constexpr QLatin1String NoPop3Accounts{"No POP3 Accounts have been setup"};
inline constexpr QLatin1String ActiveAccount{"Active = %1"};
inline constexpr QLatin1String ActiveNone{"Active = None"};
inline constexpr QLatin1String Initializing{"Initializing"};
inline constexpr QLatin1String LoggingIntoServer{"Logging into Server"};
inline constexpr QLatin1String FoundNewEmails{"Found %1 new Emails"};
inline constexpr QLatin1String DownloadingEmail{"Downloading %1 of %2"};
inline constexpr QLatin1String NoParsersForAccount{
    "No Parsers Defined & %1 is set only to retrieve Emails matching an Email Parser."};
inline constexpr QLatin1String AccountError{"%1 => %2"};
inline constexpr QLatin1String DuplicateEmail{"Duplicate Email UniqueID=%1"};
inline constexpr QLatin1String AttachmentNotSaved{"Attachment %1 of Email UniqueID=%2 was not saved: %3"};
inline constexpr QLatin1String RawMailDamaged{"The original of Email UniqueID=%1 is damaged"};
inline constexpr QLatin1String UnsupportedEmailDate{
    "The Email Date format is not supported, please send the following date information to us so that we can "
    "support this format\n%1"};
inline constexpr QLatin1String MailSizeMismatch{
    "Message %1 arrived whole with %2 bytes where the server listed %3; it was stored"};

// Mail connections.
inline constexpr QLatin1String ConnectionClosed{"The server closed the connection"};
inline constexpr QLatin1String ConnectionTimedOut{"The server did not answer within %1 seconds"};
inline constexpr QLatin1String ConnectionAborted{"The connection was closed on request"};
inline constexpr QLatin1String ReplyTooLong{"The server sent a reply line too long to read"};
inline constexpr QLatin1String ReplyTooLarge{
    "The server sent a reply of more than %1 bytes; the session was ended"};
inline constexpr QLatin1String CaFileUnreadable{"Cannot read a certificate from the CA file %1"};
inline constexpr QLatin1String LineBreakInCommand{"A command holding a line break was not sent"};
inline constexpr QLatin1String LineBreakInLogin{"The user name or password holds a line break"};
inline constexpr QLatin1String LineBreakInMail{"The mail was not sent: \"%1\" holds a line break"};

// Email parsers.
inline constexpr QLatin1String EmailParsersImported{"%1 Email Parser(s) imported"};
inline constexpr QLatin1String DuplicateParser{"duplicate Parser, can't import %1"};
inline constexpr QLatin1String NoRulesDefined{"No Rules defined for \"%1\" Parser"};
inline constexpr QLatin1String ExchangeNoColumns{"no column names"};
inline constexpr QLatin1String ExchangeNoParser{"no parser in the file"};
inline constexpr QLatin1String ExchangeNoDescription{"line %1: a parser without a description"};
inline constexpr QLatin1String ExchangeNotANumber{"line %1: %2 is not a whole number: %3"};
inline constexpr QLatin1String ExchangeNotAFlag{"line %1: %2 is not True or False: %3"};
inline constexpr QLatin1String RuleNumberOutOfRange{"line %1: %2 %3 is outside %4 to %5"};
inline constexpr QLatin1String DateNotInParserOrder{
    "the date bought \"%1\" is not a date in the order the parser reads its mails' dates in"};
inline constexpr QLatin1String ChosenCustomerNote{"Customer %1 chosen: the only one with the e-mail %2"};
inline constexpr QLatin1String ChosenCodeNote{"Registration code %1 chosen: the first free code of the product"};
inline constexpr QLatin1String DateNotReadNote{
    "The date \"%1\" in the mail does not fit the parser's date order: Date Bought is left empty"};
inline constexpr QLatin1String ExchangeUnwritableText{
    "%1 holds a line break or the field separator (character 254), which a parser file cannot carry"};
inline constexpr QLatin1String NoSuchParser{"There is no email parser #%1"};

// Main window.
inline constexpr QLatin1String MainCaption{"%1 Registration Database"};
inline constexpr QLatin1String SaveOrCancelFirst{"Please Save or Cancel your changes first"};
inline constexpr QLatin1String StartOverQuestion{
    "This will delete all data: every customer, registration, upgrade, product, version, fee schedule, "
    "registration code, reply template, email, email parser, note, bug and request, and the mail "
    "accounts.\nContinue?"};
inline constexpr QLatin1String DataCleared{
    "Data Cleared, the Setup Wizard will guide you through entering any good data you want to enter now."};

// Tips dialog.
inline constexpr QLatin1String TipNumber{"Tip #%1"};
inline constexpr QLatin1String Tip1{
    "Ready-made Email parsers can be imported by clicking the Import button on the Email Parsers Window"};
inline constexpr QLatin1String Tip2{
    "There are many Keyboard shortcuts available, read the help file section, "
    "Keyboard shortcuts for ones without hints"};
inline constexpr QLatin1String Tip3{
    "You can have data views always expanded when opening a window.  See the Customize|General Tab"};
inline constexpr QLatin1String Tip4{"You can send emails as plain text by the options in Customize|Email"};
inline constexpr QLatin1String Tip5{
    "You add or remove colors the progam will use by editing the colors.txt file "
    "in your program's directory"};
inline constexpr QLatin1String Tip6{"You can toggle a Splitter bar position using the F12 Key"};
inline constexpr QLatin1String Tip7{"You can toggle (Open/Close) a Data View using the F11 Key"};
inline constexpr QLatin1String Tip8{
    "Shift-Up Arrow moves to previous record in a Grid (Data View stays Open)"};
inline constexpr QLatin1String Tip9{"Shift-Down Arrow moves to next record in a Grid (Data View stays Open)"};
inline constexpr QLatin1String Tip10{
    "Space bar toggles Selecting current record in focused Grid that supports multiple selection"};

} // namespace tv::StringRes

// Table windows: captions of the shared controls.
namespace tv::StringRes {

inline constexpr QLatin1String SearchCaption{"Sea&rch"};
inline constexpr QLatin1String SortCaption{"S&ort"};
inline constexpr QLatin1String AddCaption{"&Add"};
inline constexpr QLatin1String EditCaption{"&Edit"};
inline constexpr QLatin1String DeleteCaption{"&Delete"};
inline constexpr QLatin1String SaveCaption{"&Save"};
inline constexpr QLatin1String CancelCaption{"&Cancel"};
inline constexpr QLatin1String CloseCaption{"C&lose"};
inline constexpr QLatin1String HelpCaption{"&Help"};
inline constexpr QLatin1String NextCaption{"&Next"};
inline constexpr QLatin1String PriorCaption{"&Prior"};
inline constexpr QLatin1String ImportCaption{"&Import"};
inline constexpr QLatin1String VersionCaption{"&Version"};

// Table windows: messages and questions.
inline constexpr QLatin1String FieldRequired{"This field is required"};
inline constexpr QLatin1String FieldTooLong{"%1 holds at most %2 characters; the text given has %3"};
inline constexpr QLatin1String CommandFailed{"The command stopped: %1"};
inline constexpr QLatin1String SaveChangesQuestion{"Save Changes?"};
inline constexpr QLatin1String DeleteNamedQuestion{"Delete %1?"};
inline constexpr QLatin1String WillDeleteRegistrations{"\nThis will Delete %1 Registration Record(s)!"};
inline constexpr QLatin1String WillDeleteCodes{"\nThis will Delete %1 Product Registration ID Record(s)!"};
inline constexpr QLatin1String WillDeleteReplies{"\nThis will Delete %1 Registration Reply Record(s)!"};
inline constexpr QLatin1String SaveNewRecordFirst{"Save a New Record before doing this"};
inline constexpr QLatin1String NotAnAmount{
    "\"%1\" is not an amount. Type it the way amounts are shown here, for example %2"};

// Products, versions and customers.
inline constexpr QLatin1String ProductsCaption{"%1 Products"};
inline constexpr QLatin1String VersionsCaption{"%1 Versions"};
inline constexpr QLatin1String UsersCaption{"%1 Users"};
inline constexpr QLatin1String VersionAdded{"%1 was added"};
inline constexpr QLatin1String VersionAlreadyPresent{"%1 was already present for %2"};
inline constexpr QLatin1String CountryUsa{"U.S.A."};

// Customer import.
inline constexpr QLatin1String ImportFileFilter{"text files (*.txt)"};
inline constexpr QLatin1String ImportLineError{"Line %1 of %2: %3"};
inline constexpr QLatin1String ImportNoHeader{"the file has no header line naming the fields"};
inline constexpr QLatin1String ImportUnknownField{"%1 is not a field of Users.DAT"};
inline constexpr QLatin1String ImportFieldTwice{"the field %1 is named twice"};
inline constexpr QLatin1String ImportTooManyValues{"the line has more values than the header names fields"};
inline constexpr QLatin1String ImportTooLong{"the value of %1 is longer than %2 characters"};
inline constexpr QLatin1String ImportNotAFlag{"the value of %1 is not one of true, false, 1, 0, T, F"};
inline constexpr QLatin1String ImportLoneCarriageReturn{"a carriage return without a line feed"};
inline constexpr QLatin1String ImportNulCharacter{"the line holds a NUL character"};
inline constexpr QLatin1String ImportOpenQuote{"a quoted value is not closed"};
inline constexpr QLatin1String ImportedCustomers{"%1 customers imported"};

// Registration code pool.
inline constexpr QLatin1String CodePoolCaption{"%1 Product Registration ID's %2"};
inline constexpr QLatin1String ShowingFreeOnly{"=> Showing Free Only"};
inline constexpr QLatin1String ShowingUsedOnly{"=> Showing Used Only"};
inline constexpr QLatin1String ProdIdName{"Prod ID #%1"};
inline constexpr QLatin1String WillDeleteUpgrades{"\nThis will Delete %1 Upgrade Record(s)!"};
inline constexpr QLatin1String WillUnlinkRegistrations{
    "\n%1 Registration Record(s) still carry this code's number: they are kept and only lose the code."};
inline constexpr QLatin1String WillUnlinkUpgrades{
    "\n%1 Upgrade Record(s) still carry this code's number: they are kept and only lose the code."};
inline constexpr QLatin1String NotAProduct{"\"%1\" is not a product: choose one from the list"};
inline constexpr QLatin1String FilterCaption{"&Filter"};
inline constexpr QLatin1String FilterAllCaption{"&All"};
inline constexpr QLatin1String FilterFreeCaption{"&Free"};
inline constexpr QLatin1String FilterUsedCaption{"&Used"};
inline constexpr QLatin1String NoUsersAddNow{"No Users, Do you want to Add One Now?"};
inline constexpr QLatin1String NoProductsAddNow{"No Products, Do you want to Add One Now?"};
inline constexpr QLatin1String SelectProductFirst{"You must select a Product first"};
inline constexpr QLatin1String NoFreeCodesAddNow{
    "No Un-Used Registration #'s for this Product, Do you want to Add One Now?"};

} // namespace tv::StringRes

// Registrations and upgrades.
namespace tv::StringRes {
inline constexpr QLatin1String RegistrationsCaption{"%1 Registrations"};
inline constexpr QLatin1String RegNumber{"Reg #%1"};
inline constexpr QLatin1String UpgradeOfRegNumber{"This Upgrade Record for Reg #%1"};
inline constexpr QLatin1String NoFeesAddOne{"No Fees, Do you want to Add One Now?"};
inline constexpr QLatin1String RegistrationMailTitle{"Registration E-Mail"};
inline constexpr QLatin1String NotesTitle{"Notes"};
inline constexpr QLatin1String MailCaption{"E&Mail"};
inline constexpr QLatin1String ReplyCaption{"Repl&y"};
inline constexpr QLatin1String PickRegistrationCaption{"Pick Registration Record"};
inline constexpr QLatin1String PickRegistrationHeading{"Select the Registration Record this upgrade is for"};
inline constexpr QLatin1String OkButtonCaption{"&Ok"};
inline constexpr QLatin1String QuantityRange{"The Quantity must be a whole number from 1 to %1"};
inline constexpr QLatin1String NotAVersion{"\"%1\" is not a version of this product"};
} // namespace tv::StringRes

// Fee schedules and net income.
namespace tv::StringRes {

inline constexpr QLatin1String FeesCaption{"%1 Fees and Other Price Adjustments"};
inline constexpr QLatin1String FeeNeedsAmount{"At least 1 of these Money Fields must be entered"};
inline constexpr QLatin1String FeeBothDiscounts{"Both Percent and Flat Discount can not be entered"};
inline constexpr QLatin1String FeeBothNetFees{"Both Net Percent and Net Flat Fee can not be entered"};
inline constexpr QLatin1String WillAlterRegistrationNets{
    "\nThis will alter %1 Registration Record Net Price(s)!"};
inline constexpr QLatin1String WillAlterUpgradeNets{"\nThis will alter %1 Upgrade Record Net Price(s)!"};
inline constexpr QLatin1String NoSuchFeeSchedule{"There is no fee schedule named %1"};
inline constexpr QLatin1String AmountTooLarge{"The amounts are too large to compute"};
inline constexpr QLatin1String TestCalculationCaption{"Test Calculation"};
inline constexpr QLatin1String TestPriceCaption{"Price"};
inline constexpr QLatin1String TestQuantityCaption{"Amount"};
inline constexpr QLatin1String TestPriceHint{"Calculate Net Income"};
inline constexpr QLatin1String TestFeeBlank{"Fee ="};
inline constexpr QLatin1String TestNetBlank{"Net ="};
inline constexpr QLatin1String TestTaxBlank{"Tax ="};
inline constexpr QLatin1String TestFeeResult{"Fee => %1"};
inline constexpr QLatin1String TestNetResult{"Net => %1"};
inline constexpr QLatin1String TestTaxResult{"Tax => %1"};
inline constexpr QLatin1String TestPriceTooLarge{"\"%1\" is larger than the largest test price, %2"};

} // namespace tv::StringRes

// Reply templates and merging.
namespace tv::StringRes {
inline constexpr QLatin1String NoTokensFound{"No Tokens Found"};
inline constexpr QLatin1String MissingEndDelimiter{
    "Missing an ending \"%1\" to go with this beginning \"%2\""};
inline constexpr QLatin1String TokenNotFound{"This Token not found"};
inline constexpr QLatin1String NoSuchRegistration{"There is no registration #%1"};
inline constexpr QLatin1String NoSuchUpgrade{"Registration #%1 has no upgrade #%2"};
inline constexpr QLatin1String NoReplyForProduct{"There is no reply template for Product #%1"};
inline constexpr QLatin1String NoSuchReply{"There is no reply template named %1 for Product #%2"};
inline constexpr QLatin1String MergeFieldsTitle{"Merge Fields"};
inline constexpr QLatin1String RegReplysCaption{"%1 Registration Replys"};
inline constexpr QLatin1String RegistrationReplyTitle{"Registration Reply"};
inline constexpr QLatin1String CopyCaption{"Cop&y"};
inline constexpr QLatin1String ReplyTextCaption{"&Reply"};
inline constexpr QLatin1String DataFieldsCaption{"Data Fields"};
inline constexpr QLatin1String EmailNotesCaption{"%1 Email Notes"};
inline constexpr QLatin1String EmailNotesTitle{"Email Notes"};
inline constexpr QLatin1String ENoteCaption{"ENote"};
inline constexpr QLatin1String MergeUserTab{"&User"};
// The reply window and replies sent by the command line.
inline constexpr QLatin1String ReplyTitle{"Reply"};
inline constexpr QLatin1String ReplyUsing{"Reply using %1"};
inline constexpr QLatin1String FromCaption{"&From"};
inline constexpr QLatin1String CreateReplyQuestion{
    "You need to create a Reply for Product #%1, Do you want to Add One Now?"};
inline constexpr QLatin1String NoSendToAddress{"No Send To Email Address is Present"};
inline constexpr QLatin1String NoAttachmentPicked{"No attachment was picked"};
inline constexpr QLatin1String ReplySentLine{"reply REG=%1 sent"};
inline constexpr QLatin1String ReplyQueuedLine{"reply REG=%1 queued: %2"};
inline constexpr QLatin1String ReplyFailedLine{"reply REG=%1 not sent: %2"};
inline constexpr QLatin1String MergeRegistrationsTab{"&Registrations"};
inline constexpr QLatin1String MergeRegistrationIdsTab{"Registration &ID's"};
} // namespace tv::StringRes

// The rich-text editor.
namespace tv::StringRes {
inline constexpr QLatin1String DictionaryNotFound{"Dictionary not found"};
inline constexpr QLatin1String PrintCaption{"&Print"};
inline constexpr QLatin1String SpellingCaption{"Spelling"};
inline constexpr QLatin1String BoldCaption{"B"};
inline constexpr QLatin1String ItalicCaption{"I"};
inline constexpr QLatin1String UnderlineCaption{"U"};
inline constexpr QLatin1String ColourCaption{"Color"};
inline constexpr QLatin1String AlignLeftCaption{"Left"};
inline constexpr QLatin1String AlignCenterCaption{"Center"};
inline constexpr QLatin1String AlignRightCaption{"Right"};
inline constexpr QLatin1String BulletsCaption{"Bullets"};
inline constexpr QLatin1String IgnoreAllCaption{"Ignore All"};
} // namespace tv::StringRes

// Reports.
namespace tv::StringRes {

inline constexpr QLatin1String ReportPage{"Page %1"};
inline constexpr QLatin1String FromAfterTo{"From Date cannot be after To Date"};
inline constexpr QLatin1String CurrencyTotals{"%1 Totals"};
inline constexpr QLatin1String UnlistedCurrency{"Currency %1 (not in the list)"};

inline constexpr QLatin1String RegistrationsTitle{"Total Product Registrations"};
inline constexpr QLatin1String ProductNameColumn{"Product Name"};
inline constexpr QLatin1String RegisteredColumn{"# Registered"};
inline constexpr QLatin1String RegIncomeColumn{"Reg Income"};
inline constexpr QLatin1String UpgradedColumn{"# Upgraded"};
inline constexpr QLatin1String UpgIncomeColumn{"Upg Income"};

inline constexpr QLatin1String TaxFeesTitle{"Total Tax and Fees on Product Registrations"};
inline constexpr QLatin1String ProductColumn{"Product"};
inline constexpr QLatin1String FeeDescriptionColumn{"Fee Description"};
inline constexpr QLatin1String CurrencyColumn{"Currency"};
inline constexpr QLatin1String TransactionsColumn{"# Transactions"};
inline constexpr QLatin1String FeesColumn{"Fees"};
inline constexpr QLatin1String TaxesColumn{"Taxes"};
inline constexpr QLatin1String Totals{"Totals"};
inline constexpr QLatin1String NoFeesOrTaxes{"No Fees or Taxes for the selected date period"};

inline constexpr QLatin1String FraudTitle{"Fraudulent Registrations"};
inline constexpr QLatin1String DateBoughtColumn{"Date Bought"};
inline constexpr QLatin1String RegistrationNumberColumn{"Registration #"};
inline constexpr QLatin1String ProductTotal{"Total"};
inline constexpr QLatin1String AllTotals{"All Totals"};

inline constexpr QLatin1String MonthlyTitle{"Sales by Month"};
inline constexpr QLatin1String MonthColumn{"Month"};
inline constexpr QLatin1String NetIncomeColumn{"Net Income"};
inline constexpr QLatin1String MonthTotal{"Month Total"};
inline constexpr QLatin1String ConvertedMark{" *"};
inline constexpr QLatin1String ConvertedNote{
    "* includes amounts converted from other currencies at their conversion rate"};
inline constexpr QLatin1String MonthlyChartCaption{"Net Income per Month (%1)"};

inline constexpr QLatin1String ExportPdfCaption{"Export PDF..."};
inline constexpr QLatin1String ExportCsvCaption{"Export CSV..."};
inline constexpr QLatin1String PdfFileFilter{"PDF files (*.pdf)"};
inline constexpr QLatin1String CsvFileFilter{"CSV files (*.csv)"};
inline constexpr QLatin1String CannotPaintPdf{"Cannot write the PDF file %1"};

} // namespace tv::StringRes

// Repair, backup and restore.
namespace tv::StringRes {
inline constexpr QLatin1String ArchiveName{"Data.zip"};
inline constexpr QLatin1String ZipDataCaption{"Zip Data"};
inline constexpr QLatin1String UnZipDataCaption{"UnZip Data"};
inline constexpr QLatin1String RepairDataCaption{"Repair Data"};
inline constexpr QLatin1String ProcessComplete{"Process Complete"};
inline constexpr QLatin1String ProcessCompleteWithErrors{"Process Complete, there were errors"};
inline constexpr QLatin1String CannotDeleteArchive{"Cannot Delete %1"};
inline constexpr QLatin1String ArchiveNotFound{"%1 not found"};
inline constexpr QLatin1String TableDamaged{"%1 damage or corruption present in the table."};
inline constexpr QLatin1String TableRepaired{
    "%1 was repaired: its indexes were rebuilt and it is sound again."};
inline constexpr QLatin1String TableStillDamaged{
    "%1 is still damaged after its indexes were rebuilt: restore it from a backup."};
inline constexpr QLatin1String TableMissing{"%1 is missing from the database."};
inline constexpr QLatin1String NoDatabase{"There is no database at %1"};
inline constexpr QLatin1String CheckingTable{"Checking %1"};
inline constexpr QLatin1String RebuildingIndexes{"Rebuilding the indexes of %1"};
inline constexpr QLatin1String CompactingDatabase{"Compacting the database"};
inline constexpr QLatin1String CopyingDatabase{"Copying the database"};
inline constexpr QLatin1String WritingArchive{"Writing %1"};
inline constexpr QLatin1String ReadingArchive{"Reading %1"};
inline constexpr QLatin1String CheckingDatabase{"Checking the database of the backup"};
inline constexpr QLatin1String PuttingDataInPlace{"Putting the restored data in place"};
inline constexpr QLatin1String UnreadableArchive{"%1 cannot be read as a zip archive: %2"};
inline constexpr QLatin1String NotABackup{"%1 is not a Tallyvane backup"};
inline constexpr QLatin1String ForeignArchiveEntry{"%1 holds %2, which has no place in a Tallyvane backup"};
inline constexpr QLatin1String ArchiveEntryShort{"%1 is shorter than the archive says"};
inline constexpr QLatin1String ArchiveEntryLong{"%1 is longer than the archive says"};
inline constexpr QLatin1String ArchiveEntryExpands{
    "%1 is refused: %2 would unpack to far more than any backup holds"};
inline constexpr QLatin1String ArchiveSettingsTooLarge{
    "%1 is refused: %2 is larger than any settings file (1 MB)"};
inline constexpr QLatin1String NoRoomToRestore{
    "%1 needs %2 MB on the disk of %3, which has %4 MB free; nothing was restored."};
inline constexpr QLatin1String BackedUpDamagedDatabase{
    "The database fails the integrity check: it was backed up as it is, but a restore will refuse "
    "this backup. Repair the data, then back it up again.\n%1"};
inline constexpr QLatin1String BackupDatabaseDamaged{
    "The database in the backup fails the integrity check; nothing was restored.\n%1"};
inline constexpr QLatin1String CannotMoveFile{"Cannot move %1 to %2"};
inline constexpr QLatin1String CurrentFilesKeptIn{
    "Some of the current files could not be put back; they are kept in %1"};
inline constexpr QLatin1String BackupWithoutKey{
    "The backup does not hold the key of the stored mail passwords: after restoring it on another "
    "installation, the mail passwords must be entered again."};
inline constexpr QLatin1String PasswordsToReenter{
    "The backup was made without the key of the stored mail passwords. Enter the passwords of these "
    "mail accounts again in Customize: %1"};
inline constexpr QLatin1String IncludeKeyCaption{"Include the key for stored mail passwords"};
inline constexpr QLatin1String IncludeKeyExplanation{
    "Without the key, a restore on another computer keeps the mail accounts but asks for their passwords "
    "again. With it, keep the archive as safe as the passwords themselves."};
inline constexpr QLatin1String RestoreWhileRunning{
    "The home folder %1 is in use by %2; close it before restoring, nothing was restored."};
inline constexpr QLatin1String HomeBeingRestored{
    "The home folder %1 is being restored by %2; try again when it is done."};
inline constexpr QLatin1String InterruptedRestore{
    "A restore of this home was interrupted and could not be undone; nothing was opened.\n%1"};
inline constexpr QLatin1String SwapJournalUnreadable{"The journal of an interrupted restore %1 cannot be read"};
inline constexpr QLatin1String RestoreQuestion{"Replace all current data with the backup %1 of %2?"};
inline constexpr QLatin1String StartCaption{"&Start"};
inline constexpr QLatin1String ErrorsHeading{"Errors"};

// Parser windows.
inline constexpr QLatin1String EmailParsersCaption{"%1 EMail Parsers"};
inline constexpr QLatin1String ParserRulesCaption{"%1 EMail Parser Rules"};
inline constexpr QLatin1String NeedParserRecord{"You need an Email Parser Record before doing this"};
inline constexpr QLatin1String RulesCommandCaption{"R&ules"};
inline constexpr QLatin1String ExportCaption{"E&xport"};
inline constexpr QLatin1String ReplaceCaption{"&Replace"};
inline constexpr QLatin1String DataItemCaption{"Data &Item"};
inline constexpr QLatin1String ParserFileFilter{"email parser files (*.emp *.EMP)"};
inline constexpr QLatin1String RuleFileFilter{"email parser files (*.pit *.PIT)"};
inline constexpr QLatin1String ExportParserTitle{"Export Email Parser"};
inline constexpr QLatin1String ParserExported{"Email Parser exported to %1 and its rules to %2"};
inline constexpr QLatin1String NameUsedInGroup{"%1 is already being used in this group"};
inline constexpr QLatin1String BeginOfLineInvalid{
    "Match Begin of Line | Until Begin of Line -- This Condition is invalid"};
inline constexpr QLatin1String EndOfLineInvalid{
    "Match End of Line | Until End of Line -- This Condition is invalid"};
inline constexpr QLatin1String NoDataItemSelected{
    "No Data Item selected, click Data Field button and select a field"};
inline constexpr QLatin1String ReplaceRulesQuestion{"Replace all of these Rules?"};
inline constexpr QLatin1String RulesReplaced{"%1 Parser Rule(s) replaced with %2 Updated Rule(s)"};
inline constexpr QLatin1String RulesPageCaption{"Rules"};
inline constexpr QLatin1String SamplePageCaption{"Sample"};
inline constexpr QLatin1String AddSampleCaption{"Add from &File..."};
inline constexpr QLatin1String RemoveSampleCaption{"Remo&ve"};
inline constexpr QLatin1String SampleFileFilter{"mail files (*.eml *.txt);;all files (*)"};
inline constexpr QLatin1String SampleValuesHeading{"Values from the samples"};
inline constexpr QLatin1String SampleLacks{"No %1 from this sample"};
inline constexpr QLatin1String SampleChanged{"Was: %1"};
} // namespace tv::StringRes

// Sending and the outgoing queue.
namespace tv::StringRes {
inline constexpr QLatin1String NoSmtpServer{"No SMTP Outgoing Email Server has been defined"};
inline constexpr QLatin1String AttachmentNotFound{"Attachment %1 not found"};
inline constexpr QLatin1String CouldNotLogIntoSmtp{
    "Could not log into SMTP Server, this service may require you to be using their network"};
inline constexpr QLatin1String QueuedWhileOffline{
    "You are Offline, Email(s) Queued for future send from Email Screen."};
inline constexpr QLatin1String LogOntoProvider{
    "Please Log onto your Internet Provider before attempting this process"};
inline constexpr QLatin1String SelectARecord{"You need to select a Record"};
inline constexpr QLatin1String NoRecordsMatch{"No Records Match Criteria"};
inline constexpr QLatin1String SmtpAccountNotFound{"%1 SMTP Record not found, can't send this email"};
inline constexpr QLatin1String DeleteSelectedRecords{"Delete Selected Records?"};
inline constexpr QLatin1String PrintRecordQuestion{"Print Record?"};
inline constexpr QLatin1String PrintSelectedRecords{"Print Selected Records?"};
inline constexpr QLatin1String SendingSubject{"Sending %1"};
inline constexpr QLatin1String SendingEmails{"Sending Emails"};
inline constexpr QLatin1String OfflineSavingToQueue{"OffLine, Saving Emails to Queue"};
inline constexpr QLatin1String RecipientLine{"TO:%1 %2"};
inline constexpr QLatin1String QueuedMailRefused{"Mail %1 to %2 \"%3\" stays queued: %4"};
inline constexpr QLatin1String NothingQueued{"Nothing is queued"};
inline constexpr QLatin1String LineBreakInOption{"%1 holds a line break"};
inline constexpr QLatin1String NotAMailbox{"%1 is neither an address nor Name <address>: %2"};
inline constexpr QLatin1String NotUtf8{"%1 is not UTF-8 (byte %2); name its charset with --charset"};
inline constexpr QLatin1String UnknownCharset{"Unknown charset %1"};
inline constexpr QLatin1String SentMailId{"SENT %1"};
inline constexpr QLatin1String UnmergedFieldsQuestion{"This mail still holds unmerged fields: %1 Send anyway?"};
inline constexpr QLatin1String UnmergedFieldsRefused{
    "This mail still holds unmerged fields: %1 (--send-anyway queues it all the same)"};
inline constexpr QLatin1String QueuedEmailsTitle{"Queued Emails Ready to be Sent"};
inline constexpr QLatin1String QueuedEmailsCaption{"%1 Emails - %2 Selected"};
inline constexpr QLatin1String SendCaption{"&Send"};
inline constexpr QLatin1String SelectAllCaption{"Select &All"};
inline constexpr QLatin1String UnselectAllCaption{"&UnSelect All"};
inline constexpr QLatin1String SendSelectedOnlyCaption{"Send Selected &Only"};
inline constexpr QLatin1String AbortProcessCaption{"Abort Process"};
inline constexpr QLatin1String Aborting{"Aborting..."};
inline constexpr QLatin1String ClosePageCaption{"Close"};
inline constexpr QLatin1String ToColumn{"To"};
inline constexpr QLatin1String AddressColumn{"Address"};
inline constexpr QLatin1String SubjectColumn{"Subject"};
} // namespace tv::StringRes

// Compose and list mailing.
namespace tv::StringRes {
inline constexpr QLatin1String SendEMailTitle{"Send EMail"};
inline constexpr QLatin1String EncloseAddressLike{"enclose address like: <someone@example.com>"};
inline constexpr QLatin1String NoFromAddress{"No From Email Address is Present"};
inline constexpr QLatin1String NoSmtpRecordsAddNow{"No SMTP Records, Do you want to Add One Now?"};
inline constexpr QLatin1String NoEmailNotesAddNow{"No Email Notes, Do you want to Add One Now?"};
inline constexpr QLatin1String DeleteSendToList{"Delete Selecte Send to List?"};
inline constexpr QLatin1String ReplySubject{"Re: %1"};
inline constexpr QLatin1String OriginalMessage{"Original Message"};
inline constexpr QLatin1String SupportSubject{"Tallyvane %1 Technical Support"};
inline constexpr QLatin1String VersionLabel{"Version %1"};
inline constexpr QLatin1String PickedRecords{"%1 (%2 Records)"};
inline constexpr QLatin1String MailsNotSent{"%1 of %2 Email(s) were not sent"};
inline constexpr QLatin1String ToFieldCaption{"&To:"};
inline constexpr QLatin1String FromFieldCaption{"&From:"};
inline constexpr QLatin1String SubjectFieldCaption{"S&ubject:"};
inline constexpr QLatin1String AttachFieldCaption{"&Attach:"};
inline constexpr QLatin1String PickCaption{"Pic&k"};
inline constexpr QLatin1String SpellCaption{"S&pell"};
inline constexpr QLatin1String BrowseCaption{"..."};
inline constexpr QLatin1String SendToTitle{"Send To"};
inline constexpr QLatin1String PickGroupCaption{"Pick"};
inline constexpr QLatin1String PickUsersMode{"P&ick Users"};
inline constexpr QLatin1String AllUsersMode{"&All Users"};
inline constexpr QLatin1String ProductMode{"Users based on &Product"};
inline constexpr QLatin1String CurrentVersionMode{"Users based on Product and Curr &Version"};
inline constexpr QLatin1String VersionBoughtMode{"Users based on Product and Version &Bought"};
inline constexpr QLatin1String SendToFrauds{"Send to &Frauds"};
inline constexpr QLatin1String SendToNoSolicits{"Send to &No Solicits"};
inline constexpr QLatin1String SendToSearch{"&Search"};
inline constexpr QLatin1String SelectedCount{"%1 Selected"};
inline constexpr QLatin1String NoSuchProductNamed{"There is no product named %1"};
} // namespace tv::StringRes

// Order review and the store of an order.
namespace tv::StringRes {
inline constexpr QLatin1String NoRegistrationToUpgrade{
    "User ID/Product ID combination doesn't have Registration to Upgrade."};
inline constexpr QLatin1String SelectRegistrationToUpgrade{"You must select the Registration Record this upgrades"};
inline constexpr QLatin1String SelectUserFirst{"You must select the User ID first"};
inline constexpr QLatin1String CouldNotCreateCode{"Could not create Registration ID"};
inline constexpr QLatin1String NoFreeCodes{"No Un-Used Registration #'s for this Product"};
inline constexpr QLatin1String FieldRequiredNamed{"%1: This field is required"};
inline constexpr QLatin1String OrderStoredLine{"stored REG=%1 USER=%2 CODE=%3"};
inline constexpr QLatin1String OrderSkippedLine{"skipped %1: %2"};
inline constexpr QLatin1String OrderAlreadyStored{"already stored as registration %1 on %2"};
inline constexpr QLatin1String StoreOrderAgain{"Store it again?"};
inline constexpr QLatin1String OrderMailGone{"The order mail is no longer in the In mailbox"};
inline constexpr QLatin1String CodeHeldByOther{"Registration ID %1 already belongs to User #%2 %3"};
} // namespace tv::StringRes

// Refunds, chargebacks and the code stock.
namespace tv::StringRes {
inline constexpr QLatin1String RefundNoSale{"no sale matches this refund"};
inline constexpr QLatin1String RefundSeveralSales{"%1 sales match this refund (registrations %2)"};
inline constexpr QLatin1String RefundAlreadyDone{"registration %1 was already refunded on %2"};
inline constexpr QLatin1String RefundDone{"Registration %1 refunded, its code %2 revoked"};
inline constexpr QLatin1String RefundedLine{"refunded REG=%1 CODE=%2"};
inline constexpr QLatin1String RefundMailGone{"the refund mail is no longer in the mailbox"};
inline constexpr QLatin1String RefundedColumn{"Refunded"};
inline constexpr QLatin1String LowCodeStockBar{"Only %1 free codes left for %2"};
inline constexpr QLatin1String LowCodeStockLine{"warning: %1 free codes left for %2"};
} // namespace tv::StringRes

// Captions of the order review that its checks name.
namespace tv::StringRes {
inline constexpr QLatin1String ReviewLastName{"Last Name"};
inline constexpr QLatin1String ReviewFirstName{"First Name"};
inline constexpr QLatin1String ReviewEMail{"E-Mail"};
inline constexpr QLatin1String ReviewUserId{"User ID"};
inline constexpr QLatin1String ReviewProductId{"Product ID"};
inline constexpr QLatin1String ReviewVersionBought{"Version Bought"};
inline constexpr QLatin1String ReviewCurrentVersion{"Current Version"};
inline constexpr QLatin1String ReviewCode{"Reg ID Rec #"};
} // namespace tv::StringRes

// The order review window.
namespace tv::StringRes {
inline constexpr QLatin1String MergedEMailTitle{"Merged EMail Data"};
inline constexpr QLatin1String IsNewUser{"Is a new User"};
inline constexpr QLatin1String IsUpgrade{"Is an Upgrade"};
inline constexpr QLatin1String UpdateUserInfo{"Update User Info"};
inline constexpr QLatin1String NonBlankFieldsOnly{"Non Blank Fields Only"};
inline constexpr QLatin1String OverwriteWithBlanks{"overwrite non blank fields w/blank fields"};
inline constexpr QLatin1String GenerateReplyOnSave{"Generate Email Registration Reply on Save"};
inline constexpr QLatin1String DeleteEmailOnSave{"Delete Email on save (moved in reg record)"};
inline constexpr QLatin1String CodeChoiceCaption{"Reg ID"};
inline constexpr QLatin1String CodesUnusedOnly{"unused only"};
inline constexpr QLatin1String CodesPreviousOnly{"previous only"};
inline constexpr QLatin1String CodesUnusedAndPrevious{"unused & Previous"};
inline constexpr QLatin1String ReviewUserPage{"&User"};
inline constexpr QLatin1String ReviewRegistrationsPage{"&Registrations"};
inline constexpr QLatin1String ReviewMailPage{"&EMail"};
inline constexpr QLatin1String ReviewMI{"MI"};
inline constexpr QLatin1String ReviewAddress1{"Address 1"};
inline constexpr QLatin1String ReviewAddress2{"Address 2"};
inline constexpr QLatin1String ReviewCity{"City"};
inline constexpr QLatin1String ReviewState{"State"};
inline constexpr QLatin1String ReviewZip{"Zip"};
inline constexpr QLatin1String ReviewCountry{"Country"};
inline constexpr QLatin1String ReviewPhone{"Phone"};
inline constexpr QLatin1String ReviewQuantity{"Quantity"};
inline constexpr QLatin1String ReviewCurrency{"Currency"};
inline constexpr QLatin1String ReviewPrice{"Price"};
inline constexpr QLatin1String ReviewFeesId{"Fees ID"};
inline constexpr QLatin1String ReviewNetIncome{"Net Income"};
inline constexpr QLatin1String ReviewFees{"Fees"};
inline constexpr QLatin1String ReviewTaxes{"Taxes"};
inline constexpr QLatin1String ReviewDateBought{"Date Bought"};
} // namespace tv::StringRes

// The mail window.
namespace tv::StringRes {
inline constexpr QLatin1String EMailCaption{"[%1] %2 Emails - %3 Selected"};
inline constexpr QLatin1String GetCaption{"&Get"};
inline constexpr QLatin1String MergeCaption{"&Merge"};
inline constexpr QLatin1String ReplyMailCaption{"&Reply"};
inline constexpr QLatin1String QueueCaption{"&Queue"};
inline constexpr QLatin1String MailBoxCaption{"Mail&Box"};
inline constexpr QLatin1String MoveMailBoxCaption{"MailBox"};
inline constexpr QLatin1String SortDate{"Date"};
inline constexpr QLatin1String SortDateDescending{"Date (Descending)"};
inline constexpr QLatin1String SortSubject{"Subject"};
inline constexpr QLatin1String SortNew{"New"};
inline constexpr QLatin1String ReplyToSelected{"Reply to Selected Emails?"};
inline constexpr QLatin1String MoveSelectedQuestion{"Move Selected Records to new MailBox?"};
inline constexpr QLatin1String DefaultMailBox{"In"};
inline constexpr QLatin1String UseAsParserSample{"Use as Parser Sample"};
} // namespace tv::StringRes

// Merging order mails.
namespace tv::StringRes {
inline constexpr QLatin1String NoMatchingParser{"No Matching Registration EMail Parser found for:\n%1"};
} // namespace tv::StringRes

// Desktops.
namespace tv::StringRes {
inline constexpr QLatin1String DesktopCaption{"Desktop"};
inline constexpr QLatin1String DesktopSavePrompt{"Enter the Name to Save as"};
inline constexpr QLatin1String DesktopDeletePrompt{"Pick the Desktop to Delete"};
inline constexpr QLatin1String MakeDefaultCaption{"Make Default"};
inline constexpr QLatin1String DesktopExists{"%1 exists, Overwrite it?"};
inline constexpr QLatin1String CannotDeleteDesktop{"Cannot delete the desktop file %1"};
} // namespace tv::StringRes

// Setup wizard.
namespace tv::StringRes {
inline constexpr QLatin1String SetupWizardCaption{"Setup Wizard"};
inline constexpr QLatin1String TestDataTitle{"Test Data - PLEASE READ!"};
inline constexpr QLatin1String TestDataExplained{
    "The program comes with test data already entered.  Take some time to check out the different sections "
    "of the program with this data."};
inline constexpr QLatin1String TestDataStartOver{
    "When you are ready to use the program for your own testing, click on Utility|Data|Start Over which will "
    "remove this test data for you."};
} // namespace tv::StringRes

// Settings window.
namespace tv::StringRes {
inline constexpr QLatin1String CustomizeCaption{"Customize Program"};
inline constexpr QLatin1String DuplicateRecord{"Duplicate Record"};
inline constexpr QLatin1String CannotDeleteRecord{"You cannot Delete this Record"};
inline constexpr QLatin1String CannotAlterRecord{"You cannot Alter this Record"};
inline constexpr QLatin1String MailboxDeleteDetail{"%1\nThis will Delete all Emails in the %1 MailBox"};
inline constexpr QLatin1String CloseEmailFormFirst{"Please close the Email Form before attempting this"};
inline constexpr QLatin1String TestConnectionCaption{"&Test Connection"};
inline constexpr QLatin1String ConnectionAccepted{"The server accepted the login.\n\nIts answer: %1"};
inline constexpr QLatin1String ConnectionRefused{"The connection failed.\n\n%1"};
} // namespace tv::StringRes

// Bugs and requests.
namespace tv::StringRes {
inline constexpr QLatin1String IssuesCaption{"%1 Bugs%2 & %3 Requests%4"};
inline constexpr QLatin1String FilteredMark{" (Filtered)"};
inline constexpr QLatin1String DeleteIssueQuestion{"Delete Issue # %1 Record?"};
inline constexpr QLatin1String NotInList{"\"%1\" is not in the list"};
inline constexpr QLatin1String HideFixedCaption{"Do Not Show Fixed Items"};
inline constexpr QLatin1String HideImplementedCaption{"Do Not Show Implemented Items"};
inline constexpr QLatin1String IssueMergeTitle{"Bug or Request Merge"};
} // namespace tv::StringRes
