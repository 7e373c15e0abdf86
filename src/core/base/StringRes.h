/*
 * Gathers the user-visible texts of the core and the command line as named constants, grouped by
 * the feature that shows them. CoreText entries hold an English source text marked with
 * QT_TRANSLATE_NOOP. That macro only marks the text for lupdate and leaves it untranslated in the
 * constant. QLatin1String entries are values written to files or records, so they never pass
 * through translation. Placeholders follow QString::arg numbering: %1 takes the first argument, %2
 * the second, and so on.
 */
#pragma once

#include "core/base/Text.h"

#include <QLatin1String>

// The texts of the core and the command line, and those a window shares with them, each in one
// place; texts only the windows show are in gui/framework/GuiTexts.h. Placeholders use Qt's %1, %2.
namespace tv {
// Tag type that gives CoreText its context. The string must stay equal to the first argument of
// every QT_TRANSLATE_NOOP below, because that argument is the context lupdate files each text
// under.
struct CoreTexts {
    static constexpr const char* context = "StringRes";
};
using CoreText = TranslatableText<CoreTexts>;
} // namespace tv

namespace tv::StringRes {

// Date-range subtitles.
inline constexpr CoreText RangeFromTo{QT_TRANSLATE_NOOP("StringRes", "from %1 to %2")};
// RangeSince, RangeUpTo and RangeAsOf each take one date as %1, where RangeFromTo takes two; for
// example RangeUpTo filled with "3/31" reads "up to 3/31".
inline constexpr CoreText RangeSince{QT_TRANSLATE_NOOP("StringRes", "since %1")};
inline constexpr CoreText RangeUpTo{QT_TRANSLATE_NOOP("StringRes", "up to %1")};
inline constexpr CoreText RangeAsOf{QT_TRANSLATE_NOOP("StringRes", "as of %1")};

// Lists kept in the settings file and values stored in records: stored as they are, so never
// translated.
inline constexpr QLatin1String NoDesktop{"No Desktop"};
// These are QLatin1String, not CoreText, so they stay English even in a translated program;
// CountryUsa further down is a CoreText and is shown in the user's language.
inline constexpr QLatin1String CountryCanada{"Canada"};
inline constexpr QLatin1String CountryGermany{"Germany"};

// File and folder errors.
inline constexpr CoreText CannotReadFile{QT_TRANSLATE_NOOP("StringRes", "Cannot read %1: %2")};
// Like CannotReadFile, %1 is the file and %2 the reason, so "a.ini" and "Access denied" give
// "Cannot write a.ini: Access denied".
inline constexpr CoreText CannotWriteFile{QT_TRANSLATE_NOOP("StringRes", "Cannot write %1: %2")};
// Takes only the folder as %1, with no reason text, unlike the two file errors above.
inline constexpr CoreText CannotCreateFolder{QT_TRANSLATE_NOOP("StringRes", "Cannot create the folder %1")};
// %1 is the database and %2 the reason the open failed.
inline constexpr CoreText CannotOpenDatabase{
    QT_TRANSLATE_NOOP("StringRes", "Cannot open the database %1: %2")};

// Stored mail passwords.
inline constexpr CoreText CipherUnavailable{
    QT_TRANSLATE_NOOP("StringRes", "Cannot set up the password cipher")};
// In the three key file texts %1 is the key file's path.
inline constexpr CoreText KeyFileUnreadable{QT_TRANSLATE_NOOP("StringRes", "Cannot read the key file %1")};
inline constexpr CoreText KeyFileDamaged{QT_TRANSLATE_NOOP("StringRes", "The key file %1 is damaged")};
inline constexpr CoreText KeyFileUnwritable{QT_TRANSLATE_NOOP("StringRes", "Cannot write the key file %1")};
// %1 comes first and is followed by a colon, so it names what failed before the sentence.
inline constexpr CoreText PasswordsUnavailable{
    QT_TRANSLATE_NOOP("StringRes", "%1: stored mail passwords cannot be used")};
// The adjacent literals form a single source text for lupdate. The text adds a period and a line
// break after %1, so %1 should be a sentence without its final stop, for example KeyFileDamaged
// already filled in.
inline constexpr CoreText KeyFileProblemAtStart{QT_TRANSLATE_NOOP(
    "StringRes",
    "%1.\nStored mail passwords cannot be read or saved until this file is restored from a backup; "
    "the file is left as it is. Everything else works as usual.")};
inline constexpr CoreText NoRandomNumbers{
    QT_TRANSLATE_NOOP("StringRes", "No random numbers for the password cipher")};
// These password texts take no argument, so they read the same for every account.
inline constexpr CoreText CannotEncipher{QT_TRANSLATE_NOOP("StringRes", "Cannot encipher the password")};
inline constexpr CoreText PasswordNotEnciphered{
    QT_TRANSLATE_NOOP("StringRes", "The stored password is not enciphered")};
inline constexpr CoreText PasswordDamaged{QT_TRANSLATE_NOOP("StringRes", "The stored password is damaged")};
// PasswordWrongKey and PasswordMustBeReentered both refer to a key that does not match; only the
// second names a restore from a backup as the cause.
inline constexpr CoreText PasswordWrongKey{
    QT_TRANSLATE_NOOP("StringRes", "The stored password cannot be read with this installation's key")};
inline constexpr CoreText PasswordMustBeReentered{QT_TRANSLATE_NOOP(
    "StringRes", "The password must be entered again: the data were restored from a backup without its key")};

// Data store.
inline constexpr CoreText DuplicateCode{
    QT_TRANSLATE_NOOP("StringRes", "Duplicate Registration # for this product")};
inline constexpr QLatin1String SampleDataMark{"Test"}; // stored: never translated

// Mail retrieval.
inline constexpr CoreText NoPop3Accounts{QT_TRANSLATE_NOOP("StringRes", "No POP3 Accounts have been setup")};
// %1 is the name of the active account; ActiveNone is its separate, argument-free form for when
// there is none.
inline constexpr CoreText ActiveAccount{QT_TRANSLATE_NOOP("StringRes", "Active = %1")};
inline constexpr CoreText ActiveNone{QT_TRANSLATE_NOOP("StringRes", "Active = None")};
inline constexpr CoreText Initializing{QT_TRANSLATE_NOOP("StringRes", "Initializing")};
inline constexpr CoreText LoggingIntoServer{QT_TRANSLATE_NOOP("StringRes", "Logging into Server")};
// %1 is a count, for example "Found 3 new Emails".
inline constexpr CoreText FoundNewEmails{QT_TRANSLATE_NOOP("StringRes", "Found %1 new Emails")};
// %1 is the mail being fetched and %2 the total, so 2 and 9 read "Downloading 2 of 9".
inline constexpr CoreText DownloadingEmail{QT_TRANSLATE_NOOP("StringRes", "Downloading %1 of %2")};
// %1 names the account; the "&" is a literal character in the message text.
inline constexpr CoreText NoParsersForAccount{QT_TRANSLATE_NOOP(
    "StringRes", "No Parsers Defined & %1 is set only to retrieve Emails matching an Email Parser.")};
// %1 and %2 are joined by "=>", for example an account name and ConnectionClosed give "Mail => The
// server closed the connection".
inline constexpr CoreText AccountError{QT_TRANSLATE_NOOP("StringRes", "%1 => %2")};
inline constexpr CoreText DuplicateEmail{QT_TRANSLATE_NOOP("StringRes", "Duplicate Email UniqueID=%1")};
// Three arguments: %1 the attachment, %2 the mail's UniqueID, %3 the reason it was not saved.
inline constexpr CoreText AttachmentNotSaved{
    QT_TRANSLATE_NOOP("StringRes", "Attachment %1 of Email UniqueID=%2 was not saved: %3")};
inline constexpr CoreText RawMailDamaged{
    QT_TRANSLATE_NOOP("StringRes", "The original of Email UniqueID=%1 is damaged")};
// %1 receives the date text after the line break, so the unreadable date appears on its own line
// below the request.
inline constexpr CoreText UnsupportedEmailDate{QT_TRANSLATE_NOOP(
    "StringRes",
    "The Email Date format is not supported, please send the following date information to us so that we can "
    "support this format\n%1")};
// %1 is the message, %2 the bytes received and %3 the size the server listed, for example 4 with
// 1200 and 1180.
inline constexpr CoreText MailSizeMismatch{QT_TRANSLATE_NOOP(
    "StringRes", "Message %1 arrived whole with %2 bytes where the server listed %3; it was stored")};

// Mail connections.
inline constexpr CoreText ConnectionClosed{
    QT_TRANSLATE_NOOP("StringRes", "The server closed the connection")};
// %1 is a number of seconds, for example "within 30 seconds".
inline constexpr CoreText ConnectionTimedOut{
    QT_TRANSLATE_NOOP("StringRes", "The server did not answer within %1 seconds")};
inline constexpr CoreText ConnectionAborted{
    QT_TRANSLATE_NOOP("StringRes", "The connection was closed on request")};
inline constexpr CoreText ReplyTooLong{
    QT_TRANSLATE_NOOP("StringRes", "The server sent a reply line too long to read")};
// %1 is the byte limit that the reply went past.
inline constexpr CoreText ReplyTooLarge{
    QT_TRANSLATE_NOOP("StringRes", "The server sent a reply of more than %1 bytes; the session was ended")};
// %1 is the path of the CA file.
inline constexpr CoreText CaFileUnreadable{
    QT_TRANSLATE_NOOP("StringRes", "Cannot read a certificate from the CA file %1")};
// The three line-break texts cover a command, the login fields and a mail field; only
// LineBreakInMail takes an argument.
inline constexpr CoreText LineBreakInCommand{
    QT_TRANSLATE_NOOP("StringRes", "A command holding a line break was not sent")};
inline constexpr CoreText LineBreakInLogin{
    QT_TRANSLATE_NOOP("StringRes", "The user name or password holds a line break")};
// %1 is quoted in the message and names the mail field that holds the line break.
inline constexpr CoreText LineBreakInMail{
    QT_TRANSLATE_NOOP("StringRes", "The mail was not sent: \"%1\" holds a line break")};

// Email parsers.
inline constexpr CoreText EmailParsersImported{QT_TRANSLATE_NOOP("StringRes", "%1 Email Parser(s) imported")};
// %1 names the parser that could not be imported.
inline constexpr CoreText DuplicateParser{
    QT_TRANSLATE_NOOP("StringRes", "duplicate Parser, can't import %1")};
inline constexpr CoreText NoRulesDefined{
    QT_TRANSLATE_NOOP("StringRes", "No Rules defined for \"%1\" Parser")};
// ExchangeNoColumns and ExchangeNoParser describe the whole file, so they take no line number,
// unlike the ones that follow.
inline constexpr CoreText ExchangeNoColumns{QT_TRANSLATE_NOOP("StringRes", "no column names")};
inline constexpr CoreText ExchangeNoParser{QT_TRANSLATE_NOOP("StringRes", "no parser in the file")};
// The texts from here through RuleNumberOutOfRange start with "line %1", the line of the parser
// file where the problem was found.
inline constexpr CoreText ExchangeNoDescription{
    QT_TRANSLATE_NOOP("StringRes", "line %1: a parser without a description")};
inline constexpr CoreText ExchangeNotANumber{
    QT_TRANSLATE_NOOP("StringRes", "line %1: %2 is not a whole number: %3")};
inline constexpr CoreText ExchangeNotAFlag{
    QT_TRANSLATE_NOOP("StringRes", "line %1: %2 is not True or False: %3")};
inline constexpr CoreText RuleNumberOutOfRange{
    QT_TRANSLATE_NOOP("StringRes", "line %1: %2 %3 is outside %4 to %5")};
// %1 is the date as it was written, shown in quotes.
inline constexpr CoreText DateNotInParserOrder{QT_TRANSLATE_NOOP(
    "StringRes", "the date bought \"%1\" is not a date in the order the parser reads its mails' dates in")};
// %1 names the value that holds the forbidden character.
inline constexpr CoreText ExchangeUnwritableText{QT_TRANSLATE_NOOP(
    "StringRes",
    "%1 holds a line break or the field separator (character 254), which a parser file cannot carry")};
// %1 is the parser's number.
inline constexpr CoreText NoSuchParser{QT_TRANSLATE_NOOP("StringRes", "There is no email parser #%1")};

} // namespace tv::StringRes

// Table windows: captions of the shared controls.
namespace tv::StringRes {

// Table windows: messages and questions.
inline constexpr CoreText FieldRequired{QT_TRANSLATE_NOOP("StringRes", "This field is required")};
// %1 is the field, %2 its limit and %3 the length given, for example "Name holds at most 40
// characters; the text given has 45".
inline constexpr CoreText FieldTooLong{
    QT_TRANSLATE_NOOP("StringRes", "%1 holds at most %2 characters; the text given has %3")};
// %1 names the item, for example "Delete Version 2?".
inline constexpr CoreText DeleteNamedQuestion{QT_TRANSLATE_NOOP("StringRes", "Delete %1?")};
// This text and the other "This will Delete" warnings start with a line break. Appended to
// DeleteNamedQuestion, each warning then gets a line of its own, with %1 as the record count.
inline constexpr CoreText WillDeleteRegistrations{
    QT_TRANSLATE_NOOP("StringRes", "\nThis will Delete %1 Registration Record(s)!")};
inline constexpr CoreText WillDeleteCodes{
    QT_TRANSLATE_NOOP("StringRes", "\nThis will Delete %1 Product Registration ID Record(s)!")};
inline constexpr CoreText WillDeleteReplies{
    QT_TRANSLATE_NOOP("StringRes", "\nThis will Delete %1 Registration Reply Record(s)!")};
// %1 is the rejected input and %2 a sample amount in the display format, for example "12x" and
// "1,234.56".
inline constexpr CoreText NotAnAmount{QT_TRANSLATE_NOOP(
    "StringRes", "\"%1\" is not an amount. Type it the way amounts are shown here, for example %2")};

// Products, versions and customers.
inline constexpr CoreText VersionAlreadyPresent{
    QT_TRANSLATE_NOOP("StringRes", "%1 was already present for %2")};
// A CoreText, unlike the stored country names above, so it is translated when shown.
inline constexpr CoreText CountryUsa{QT_TRANSLATE_NOOP("StringRes", "U.S.A.")};

// Customer import.
inline constexpr CoreText ImportLineError{QT_TRANSLATE_NOOP("StringRes", "Line %1 of %2: %3")};
inline constexpr CoreText ImportNoHeader{
    QT_TRANSLATE_NOOP("StringRes", "the file has no header line naming the fields")};
// %1 is the field name from the header line that was not recognised.
inline constexpr CoreText ImportUnknownField{
    QT_TRANSLATE_NOOP("StringRes", "%1 is not a field of Users.DAT")};
inline constexpr CoreText ImportFieldTwice{QT_TRANSLATE_NOOP("StringRes", "the field %1 is named twice")};
inline constexpr CoreText ImportTooManyValues{
    QT_TRANSLATE_NOOP("StringRes", "the line has more values than the header names fields")};
// %1 is the field and %2 its character limit.
inline constexpr CoreText ImportTooLong{
    QT_TRANSLATE_NOOP("StringRes", "the value of %1 is longer than %2 characters")};
// This text lists the accepted flag spellings itself, so it has to be changed along with whatever
// the import accepts.
inline constexpr CoreText ImportNotAFlag{
    QT_TRANSLATE_NOOP("StringRes", "the value of %1 is not one of true, false, 1, 0, T, F")};
// These three describe how a line is malformed and take no argument; ImportLineError supplies the
// line number.
inline constexpr CoreText ImportLoneCarriageReturn{
    QT_TRANSLATE_NOOP("StringRes", "a carriage return without a line feed")};
inline constexpr CoreText ImportNulCharacter{
    QT_TRANSLATE_NOOP("StringRes", "the line holds a NUL character")};
inline constexpr CoreText ImportOpenQuote{QT_TRANSLATE_NOOP("StringRes", "a quoted value is not closed")};
// %1 is the number of customers imported.
inline constexpr CoreText ImportedCustomers{QT_TRANSLATE_NOOP("StringRes", "%1 customers imported")};

// Sales import.
inline constexpr CoreText SalesRowRefused{QT_TRANSLATE_NOOP("StringRes", "Row %1: %2")};
// SalesRowRefused adds "Row %1: " in front of a reason, for example "Row 7: the row has no order
// number".
inline constexpr CoreText SalesNoHeader{
    QT_TRANSLATE_NOOP("StringRes", "The file has no header row naming its columns")};
// %1 is the mapping and %2 the column it expects but the file lacks.
inline constexpr CoreText SalesMissingColumns{
    QT_TRANSLATE_NOOP("StringRes", "The file does not fit the mapping %1: it has no column %2")};
// These two texts carry their consequence in the sentence itself, so they take no argument.
inline constexpr CoreText SalesNoOrderColumn{QT_TRANSLATE_NOOP(
    "StringRes", "The mapping names no order number column: a second import would store the sales again")};
inline constexpr CoreText SalesNoProductColumn{QT_TRANSLATE_NOOP(
    "StringRes", "The mapping names no product column: choose the product of every row")};
inline constexpr CoreText SalesNoSuchProduct{QT_TRANSLATE_NOOP("StringRes", "no product is named \"%1\"")};
inline constexpr CoreText SalesNoSuchFeeSchedule{
    QT_TRANSLATE_NOOP("StringRes", "No fee schedule is named \"%1\"")};
// %1 is the currency as written in the file.
inline constexpr CoreText SalesUnknownCurrency{QT_TRANSLATE_NOOP(
    "StringRes", "the currency %1 is not in the currency list (give it its ISO code in Customize, Currency)")};
// %1 is the value and %2 the column it came from.
inline constexpr CoreText SalesNotANumber{
    QT_TRANSLATE_NOOP("StringRes", "\"%1\" in the column %2 is not an amount")};
// %1 is the quantity exactly as it appears in the file.
inline constexpr CoreText SalesBadQuantity{
    QT_TRANSLATE_NOOP("StringRes", "the quantity \"%1\" is not a whole number of at least 1")};
// %1 is the date as read and %2 the format it was expected to match.
inline constexpr CoreText SalesBadDate{QT_TRANSLATE_NOOP("StringRes", "the date \"%1\" does not fit %2")};
inline constexpr CoreText SalesNoOrderNumber{QT_TRANSLATE_NOOP("StringRes", "the row has no order number")};
// %1 counts stored rows and %2 rows skipped, for example "stored 8, skipped 2 already stored".
inline constexpr CoreText SalesImported{QT_TRANSLATE_NOOP("StringRes", "stored %1, skipped %2 already stored")};
inline constexpr CoreText SalesDryRun{QT_TRANSLATE_NOOP("StringRes", "dry run: nothing was stored")};
inline constexpr CoreText SalesNoSuchMapping{QT_TRANSLATE_NOOP("StringRes", "No mapping is named \"%1\"")};
// %1 is the mapping file.
inline constexpr CoreText SalesMappingFileEmpty{
    QT_TRANSLATE_NOOP("StringRes", "%1 holds no mapping (a [name] section with its columns)")};
// %1 is the name that matches a built-in mapping.
inline constexpr CoreText SalesBuiltInMappingName{
    QT_TRANSLATE_NOOP("StringRes", "%1 is a built-in mapping: save yours under another name")};

// Registration code pool.
inline constexpr CoreText CodePoolCaption{QT_TRANSLATE_NOOP("StringRes", "%1 Product Registration ID's %2")};
// These carry their own "=> " and no placeholder. Placed as CodePoolCaption's %2 they would read,
// for example, "Editor Product Registration ID's => Showing Free Only".
inline constexpr CoreText ShowingFreeOnly{QT_TRANSLATE_NOOP("StringRes", "=> Showing Free Only")};
inline constexpr CoreText ShowingUsedOnly{QT_TRANSLATE_NOOP("StringRes", "=> Showing Used Only")};
// %1 is a number, giving a fallback name such as "Prod ID #12".
inline constexpr CoreText ProdIdName{QT_TRANSLATE_NOOP("StringRes", "Prod ID #%1")};
inline constexpr CoreText WillDeleteUpgrades{
    QT_TRANSLATE_NOOP("StringRes", "\nThis will Delete %1 Upgrade Record(s)!")};
// Like the delete warnings, these two start with a line break. %1 counts the records that keep
// existing but lose their code.
inline constexpr CoreText WillUnlinkRegistrations{QT_TRANSLATE_NOOP(
    "StringRes",
    "\n%1 Registration Record(s) still carry this code's number: they are kept and only lose the code.")};
inline constexpr CoreText WillUnlinkUpgrades{QT_TRANSLATE_NOOP(
    "StringRes",
    "\n%1 Upgrade Record(s) still carry this code's number: they are kept and only lose the code.")};
// %1 is the text typed in place of a product.
inline constexpr CoreText NotAProduct{
    QT_TRANSLATE_NOOP("StringRes", "\"%1\" is not a product: choose one from the list")};
inline constexpr CoreText SelectProductFirst{
    QT_TRANSLATE_NOOP("StringRes", "You must select a Product first")};
// Asked as a yes or no question; NoFreeCodes further down is the same text without the question.
inline constexpr CoreText NoFreeCodesAddNow{QT_TRANSLATE_NOOP(
    "StringRes", "No Un-Used Registration #'s for this Product, Do you want to Add One Now?")};

} // namespace tv::StringRes

// Registrations and upgrades.
namespace tv::StringRes {
// %1 is the registration number, for example "Reg #15".
inline constexpr CoreText RegNumber{QT_TRANSLATE_NOOP("StringRes", "Reg #%1")};
inline constexpr CoreText UpgradeOfRegNumber{
    QT_TRANSLATE_NOOP("StringRes", "This Upgrade Record for Reg #%1")};
// %1 is the highest quantity allowed.
inline constexpr CoreText QuantityRange{
    QT_TRANSLATE_NOOP("StringRes", "The Quantity must be a whole number from 1 to %1")};
// %1 is the version text as typed.
inline constexpr CoreText NotAVersion{
    QT_TRANSLATE_NOOP("StringRes", "\"%1\" is not a version of this product")};
} // namespace tv::StringRes

// Fee schedules and net income.
namespace tv::StringRes {

// FeeNeedsAmount asks for at least one amount field.
inline constexpr CoreText FeeNeedsAmount{
    QT_TRANSLATE_NOOP("StringRes", "At least 1 of these Money Fields must be entered")};
// FeeBothDiscounts and FeeBothNetFees each forbid filling both fields of a pair at once.
inline constexpr CoreText FeeBothDiscounts{
    QT_TRANSLATE_NOOP("StringRes", "Both Percent and Flat Discount can not be entered")};
inline constexpr CoreText FeeBothNetFees{
    QT_TRANSLATE_NOOP("StringRes", "Both Net Percent and Net Flat Fee can not be entered")};
// These start with a line break; %1 is how many stored net prices the change would alter.
inline constexpr CoreText WillAlterRegistrationNets{
    QT_TRANSLATE_NOOP("StringRes", "\nThis will alter %1 Registration Record Net Price(s)!")};
inline constexpr CoreText WillAlterUpgradeNets{
    QT_TRANSLATE_NOOP("StringRes", "\nThis will alter %1 Upgrade Record Net Price(s)!")};
// %1 is the schedule name; unlike SalesNoSuchFeeSchedule it is not quoted.
inline constexpr CoreText NoSuchFeeSchedule{
    QT_TRANSLATE_NOOP("StringRes", "There is no fee schedule named %1")};
// Takes no argument: it reports that the computation as a whole failed, not a single field.
inline constexpr CoreText AmountTooLarge{
    QT_TRANSLATE_NOOP("StringRes", "The amounts are too large to compute")};

} // namespace tv::StringRes

// Reply templates and merging.
namespace tv::StringRes {
inline constexpr CoreText NoTokensFound{QT_TRANSLATE_NOOP("StringRes", "No Tokens Found")};
// %1 is the missing ending delimiter and %2 the beginning delimiter it should close.
inline constexpr CoreText MissingEndDelimiter{
    QT_TRANSLATE_NOOP("StringRes", "Missing an ending \"%1\" to go with this beginning \"%2\"")};
inline constexpr CoreText TokenNotFound{QT_TRANSLATE_NOOP("StringRes", "This Token not found")};
// %1 is the registration number.
inline constexpr CoreText NoSuchRegistration{QT_TRANSLATE_NOOP("StringRes", "There is no registration #%1")};
// %1 is the registration and %2 the upgrade number.
inline constexpr CoreText NoSuchUpgrade{
    QT_TRANSLATE_NOOP("StringRes", "Registration #%1 has no upgrade #%2")};
// %1 is the product number.
inline constexpr CoreText NoReplyForProduct{
    QT_TRANSLATE_NOOP("StringRes", "There is no reply template for Product #%1")};
// %1 is the template name and %2 the product number.
inline constexpr CoreText NoSuchReply{
    QT_TRANSLATE_NOOP("StringRes", "There is no reply template named %1 for Product #%2")};
// The reply window and replies sent by the command line.
inline constexpr CoreText NoSendToAddress{
    QT_TRANSLATE_NOOP("StringRes", "No Send To Email Address is Present")};
inline constexpr CoreText NoAttachmentPicked{QT_TRANSLATE_NOOP("StringRes", "No attachment was picked")};
// These three write one line per reply in the form "reply REG=15 sent". The queued and failed
// forms add the reason as %2.
inline constexpr CoreText ReplySentLine{QT_TRANSLATE_NOOP("StringRes", "reply REG=%1 sent")};
inline constexpr CoreText ReplyQueuedLine{QT_TRANSLATE_NOOP("StringRes", "reply REG=%1 queued: %2")};
inline constexpr CoreText ReplyFailedLine{QT_TRANSLATE_NOOP("StringRes", "reply REG=%1 not sent: %2")};
} // namespace tv::StringRes

// Reports.
namespace tv::StringRes {

// %1 is the page number.
inline constexpr CoreText ReportPage{QT_TRANSLATE_NOOP("StringRes", "Page %1")};
inline constexpr CoreText FromAfterTo{QT_TRANSLATE_NOOP("StringRes", "From Date cannot be after To Date")};
// %1 is the currency name, for example "Euro Totals".
inline constexpr CoreText CurrencyTotals{QT_TRANSLATE_NOOP("StringRes", "%1 Totals")};
// %1 is the currency code of a sale whose currency is not in the list.
inline constexpr CoreText UnlistedCurrency{QT_TRANSLATE_NOOP("StringRes", "Currency %1 (not in the list)")};

// The title is followed by the column captions of the same report.
inline constexpr CoreText RegistrationsTitle{QT_TRANSLATE_NOOP("StringRes", "Total Product Registrations")};
inline constexpr CoreText ProductNameColumn{QT_TRANSLATE_NOOP("StringRes", "Product Name")};
inline constexpr CoreText RegisteredColumn{QT_TRANSLATE_NOOP("StringRes", "# Registered")};
inline constexpr CoreText RegIncomeColumn{QT_TRANSLATE_NOOP("StringRes", "Reg Income")};
inline constexpr CoreText UpgradedColumn{QT_TRANSLATE_NOOP("StringRes", "# Upgraded")};
inline constexpr CoreText UpgIncomeColumn{QT_TRANSLATE_NOOP("StringRes", "Upg Income")};

// The Tax and Fees report's title, column captions, totals line and empty-period message.
inline constexpr CoreText TaxFeesTitle{
    QT_TRANSLATE_NOOP("StringRes", "Total Tax and Fees on Product Registrations")};
inline constexpr CoreText ProductColumn{QT_TRANSLATE_NOOP("StringRes", "Product")};
inline constexpr CoreText FeeDescriptionColumn{QT_TRANSLATE_NOOP("StringRes", "Fee Description")};
inline constexpr CoreText CurrencyColumn{QT_TRANSLATE_NOOP("StringRes", "Currency")};
inline constexpr CoreText TransactionsColumn{QT_TRANSLATE_NOOP("StringRes", "# Transactions")};
inline constexpr CoreText FeesColumn{QT_TRANSLATE_NOOP("StringRes", "Fees")};
inline constexpr CoreText TaxesColumn{QT_TRANSLATE_NOOP("StringRes", "Taxes")};
inline constexpr CoreText Totals{QT_TRANSLATE_NOOP("StringRes", "Totals")};
inline constexpr CoreText NoFeesOrTaxes{
    QT_TRANSLATE_NOOP("StringRes", "No Fees or Taxes for the selected date period")};

// The Fraud report's title, column captions and two levels of totals.
inline constexpr CoreText FraudTitle{QT_TRANSLATE_NOOP("StringRes", "Fraudulent Registrations")};
inline constexpr CoreText DateBoughtColumn{QT_TRANSLATE_NOOP("StringRes", "Date Bought")};
inline constexpr CoreText RegistrationNumberColumn{QT_TRANSLATE_NOOP("StringRes", "Registration #")};
inline constexpr CoreText ProductTotal{QT_TRANSLATE_NOOP("StringRes", "Total")};
inline constexpr CoreText AllTotals{QT_TRANSLATE_NOOP("StringRes", "All Totals")};

// The monthly report's title, column captions and month total line.
inline constexpr CoreText MonthlyTitle{QT_TRANSLATE_NOOP("StringRes", "Sales by Month")};
inline constexpr CoreText MonthColumn{QT_TRANSLATE_NOOP("StringRes", "Month")};
inline constexpr CoreText NetIncomeColumn{QT_TRANSLATE_NOOP("StringRes", "Net Income")};
inline constexpr CoreText MonthTotal{QT_TRANSLATE_NOOP("StringRes", "Month Total")};
// Starts with a space so it can follow an amount directly; the "*" matches the start of
// ConvertedNote.
inline constexpr CoreText ConvertedMark{QT_TRANSLATE_NOOP("StringRes", " *")};
inline constexpr CoreText ConvertedNote{QT_TRANSLATE_NOOP(
    "StringRes", "* includes amounts converted from other currencies at their conversion rate")};
// %1 is the currency the chart's amounts are given in.
inline constexpr CoreText MonthlyChartCaption{QT_TRANSLATE_NOOP("StringRes", "Net Income per Month (%1)")};

// %1 is the path of the PDF file.
inline constexpr CoreText CannotPaintPdf{QT_TRANSLATE_NOOP("StringRes", "Cannot write the PDF file %1")};

} // namespace tv::StringRes

// Repair, backup and restore.
namespace tv::StringRes {
// %1 names the archive in these two texts.
inline constexpr CoreText CannotDeleteArchive{QT_TRANSLATE_NOOP("StringRes", "Cannot Delete %1")};
inline constexpr CoreText ArchiveNotFound{QT_TRANSLATE_NOOP("StringRes", "%1 not found")};
// %1 names the table in the damage and repair texts.
inline constexpr CoreText TableDamaged{
    QT_TRANSLATE_NOOP("StringRes", "%1 damage or corruption present in the table.")};
inline constexpr CoreText TableRepaired{
    QT_TRANSLATE_NOOP("StringRes", "%1 was repaired: its indexes were rebuilt and it is sound again.")};
inline constexpr CoreText TableStillDamaged{QT_TRANSLATE_NOOP(
    "StringRes", "%1 is still damaged after its indexes were rebuilt: restore it from a backup.")};
inline constexpr CoreText TableMissing{QT_TRANSLATE_NOOP("StringRes", "%1 is missing from the database.")};
// %1 is the path where the database was expected.
inline constexpr CoreText NoDatabase{QT_TRANSLATE_NOOP("StringRes", "There is no database at %1")};
// These progress texts name the table or archive they work on as %1, except for the three
// whole-database steps.
inline constexpr CoreText CheckingTable{QT_TRANSLATE_NOOP("StringRes", "Checking %1")};
inline constexpr CoreText RebuildingIndexes{QT_TRANSLATE_NOOP("StringRes", "Rebuilding the indexes of %1")};
inline constexpr CoreText CompactingDatabase{QT_TRANSLATE_NOOP("StringRes", "Compacting the database")};
inline constexpr CoreText CopyingDatabase{QT_TRANSLATE_NOOP("StringRes", "Copying the database")};
inline constexpr CoreText WritingArchive{QT_TRANSLATE_NOOP("StringRes", "Writing %1")};
inline constexpr CoreText ReadingArchive{QT_TRANSLATE_NOOP("StringRes", "Reading %1")};
inline constexpr CoreText CheckingDatabase{
    QT_TRANSLATE_NOOP("StringRes", "Checking the database of the backup")};
inline constexpr CoreText PuttingDataInPlace{
    QT_TRANSLATE_NOOP("StringRes", "Putting the restored data in place")};
// %1 is the archive and %2 the reason it could not be read as a zip.
inline constexpr CoreText UnreadableArchive{
    QT_TRANSLATE_NOOP("StringRes", "%1 cannot be read as a zip archive: %2")};
inline constexpr CoreText NotABackup{QT_TRANSLATE_NOOP("StringRes", "%1 is not a Tallyvane backup")};
// %1 is the archive and %2 the entry that does not belong in a backup.
inline constexpr CoreText ForeignArchiveEntry{
    QT_TRANSLATE_NOOP("StringRes", "%1 holds %2, which has no place in a Tallyvane backup")};
// %1 is the entry whose size does not match the archive's record of it.
inline constexpr CoreText ArchiveEntryShort{
    QT_TRANSLATE_NOOP("StringRes", "%1 is shorter than the archive says")};
inline constexpr CoreText ArchiveEntryLong{
    QT_TRANSLATE_NOOP("StringRes", "%1 is longer than the archive says")};
// %1 is the archive and %2 the entry refused.
inline constexpr CoreText ArchiveEntryExpands{
    QT_TRANSLATE_NOOP("StringRes", "%1 is refused: %2 would unpack to far more than any backup holds")};
inline constexpr CoreText ArchiveSettingsTooLarge{
    QT_TRANSLATE_NOOP("StringRes", "%1 is refused: %2 is larger than any settings file (1 MB)")};
// Four arguments, for example "b.zip needs 120 MB on the disk of /home, which has 80 MB free".
inline constexpr CoreText NoRoomToRestore{QT_TRANSLATE_NOOP(
    "StringRes", "%1 needs %2 MB on the disk of %3, which has %4 MB free; nothing was restored.")};
// %1 is placed on a line of its own after the explanation.
inline constexpr CoreText BackedUpDamagedDatabase{QT_TRANSLATE_NOOP(
    "StringRes",
    "The database fails the integrity check: it was backed up as it is, but a restore will refuse "
    "this backup. Repair the data, then back it up again.\n%1")};
inline constexpr CoreText BackupDatabaseDamaged{QT_TRANSLATE_NOOP(
    "StringRes", "The database in the backup fails the integrity check; nothing was restored.\n%1")};
// %1 is the source and %2 the destination.
inline constexpr CoreText CannotMoveFile{QT_TRANSLATE_NOOP("StringRes", "Cannot move %1 to %2")};
// %1 is the folder that keeps the current files.
inline constexpr CoreText CurrentFilesKeptIn{
    QT_TRANSLATE_NOOP("StringRes", "Some of the current files could not be put back; they are kept in %1")};
inline constexpr CoreText BackupWithoutKey{QT_TRANSLATE_NOOP(
    "StringRes",
    "The backup does not hold the key of the stored mail passwords: after restoring it on another "
    "installation, the mail passwords must be entered again.")};
// %1 is the list of mail accounts whose passwords must be entered again.
inline constexpr CoreText PasswordsToReenter{QT_TRANSLATE_NOOP(
    "StringRes",
    "The backup was made without the key of the stored mail passwords. Enter the passwords of these "
    "mail accounts again in Customize: %1")};
// %1 is the home folder and %2 names what holds it.
inline constexpr CoreText RestoreWhileRunning{QT_TRANSLATE_NOOP(
    "StringRes", "The home folder %1 is in use by %2; close it before restoring, nothing was restored.")};
inline constexpr CoreText HomeBeingRestored{
    QT_TRANSLATE_NOOP("StringRes", "The home folder %1 is being restored by %2; try again when it is done.")};
// %1 is given on a line of its own after the message.
inline constexpr CoreText InterruptedRestore{QT_TRANSLATE_NOOP(
    "StringRes", "A restore of this home was interrupted and could not be undone; nothing was opened.\n%1")};
inline constexpr CoreText SwapJournalUnreadable{
    QT_TRANSLATE_NOOP("StringRes", "The journal of an interrupted restore %1 cannot be read")};

} // namespace tv::StringRes

// Sending and the outgoing queue.
namespace tv::StringRes {
inline constexpr CoreText NoSmtpServer{
    QT_TRANSLATE_NOOP("StringRes", "No SMTP Outgoing Email Server has been defined")};
// %1 is the attachment's path.
inline constexpr CoreText AttachmentNotFound{QT_TRANSLATE_NOOP("StringRes", "Attachment %1 not found")};
inline constexpr CoreText CouldNotLogIntoSmtp{QT_TRANSLATE_NOOP(
    "StringRes", "Could not log into SMTP Server, this service may require you to be using their network")};
inline constexpr CoreText QueuedWhileOffline{
    QT_TRANSLATE_NOOP("StringRes", "You are Offline, Email(s) Queued for future send from Email Screen.")};
inline constexpr CoreText LogOntoProvider{
    QT_TRANSLATE_NOOP("StringRes", "Please Log onto your Internet Provider before attempting this process")};
inline constexpr CoreText NoRecordsMatch{QT_TRANSLATE_NOOP("StringRes", "No Records Match Criteria")};
// %1 names the SMTP account.
inline constexpr CoreText SmtpAccountNotFound{
    QT_TRANSLATE_NOOP("StringRes", "%1 SMTP Record not found, can't send this email")};
// %1 is the mail's subject.
inline constexpr CoreText SendingSubject{QT_TRANSLATE_NOOP("StringRes", "Sending %1")};
inline constexpr CoreText SendingEmails{QT_TRANSLATE_NOOP("StringRes", "Sending Emails")};
inline constexpr CoreText OfflineSavingToQueue{
    QT_TRANSLATE_NOOP("StringRes", "OffLine, Saving Emails to Queue")};
// %1 and %2 are separated only by a space, with no space after "TO:".
inline constexpr CoreText RecipientLine{QT_TRANSLATE_NOOP("StringRes", "TO:%1 %2")};
// Four arguments: mail, recipient, quoted subject and the reason it stays queued.
inline constexpr CoreText QueuedMailRefused{
    QT_TRANSLATE_NOOP("StringRes", "Mail %1 to %2 \"%3\" stays queued: %4")};
inline constexpr CoreText NothingQueued{QT_TRANSLATE_NOOP("StringRes", "Nothing is queued")};
// %1 names the option.
inline constexpr CoreText LineBreakInOption{QT_TRANSLATE_NOOP("StringRes", "%1 holds a line break")};
// %1 names the option and %2 the value that is neither an address nor in the "Name <address>"
// form.
inline constexpr CoreText NotAMailbox{
    QT_TRANSLATE_NOOP("StringRes", "%1 is neither an address nor Name <address>: %2")};
// %1 names the input and %2 the offending byte, so the user can tell where the text stopped being
// UTF-8.
inline constexpr CoreText NotUtf8{
    QT_TRANSLATE_NOOP("StringRes", "%1 is not UTF-8 (byte %2); name its charset with --charset")};
inline constexpr CoreText UnknownCharset{QT_TRANSLATE_NOOP("StringRes", "Unknown charset %1")};
// %1 is the identifier of the sent mail.
inline constexpr CoreText SentMailId{QT_TRANSLATE_NOOP("StringRes", "SENT %1")};
// "Send anyway?" follows %1 directly, so %1 should end with its own punctuation.
inline constexpr CoreText UnmergedFieldsQuestion{
    QT_TRANSLATE_NOOP("StringRes", "This mail still holds unmerged fields: %1 Send anyway?")};
inline constexpr CoreText UnmergedFieldsRefused{QT_TRANSLATE_NOOP(
    "StringRes", "This mail still holds unmerged fields: %1 (--send-anyway queues it all the same)")};
} // namespace tv::StringRes

// Compose and list mailing.
namespace tv::StringRes {
// %1 is the original subject, for example "Re: Order 12".
inline constexpr CoreText ReplySubject{QT_TRANSLATE_NOOP("StringRes", "Re: %1")};
inline constexpr CoreText OriginalMessage{QT_TRANSLATE_NOOP("StringRes", "Original Message")};
// %1 is filled into the product name line, for example a version number.
inline constexpr CoreText SupportSubject{QT_TRANSLATE_NOOP("StringRes", "Tallyvane %1 Technical Support")};
// %1 counts the failures and %2 the mails attempted.
inline constexpr CoreText MailsNotSent{QT_TRANSLATE_NOOP("StringRes", "%1 of %2 Email(s) were not sent")};
inline constexpr CoreText NoSuchProductNamed{QT_TRANSLATE_NOOP("StringRes", "There is no product named %1")};
} // namespace tv::StringRes

// Order review and the store of an order.
namespace tv::StringRes {
// Shown when an upgrade has no registration to attach to.
inline constexpr CoreText NoRegistrationToUpgrade{
    QT_TRANSLATE_NOOP("StringRes", "User ID/Product ID combination doesn't have Registration to Upgrade.")};
inline constexpr CoreText SelectRegistrationToUpgrade{
    QT_TRANSLATE_NOOP("StringRes", "You must select the Registration Record this upgrades")};
inline constexpr CoreText CouldNotCreateCode{
    QT_TRANSLATE_NOOP("StringRes", "Could not create Registration ID")};
inline constexpr CoreText NoFreeCodes{
    QT_TRANSLATE_NOOP("StringRes", "No Un-Used Registration #'s for this Product")};
// %1 takes one of the Review captions below, for example "E-Mail: This field is required".
inline constexpr CoreText FieldRequiredNamed{QT_TRANSLATE_NOOP("StringRes", "%1: This field is required")};
// A key=value result line, for example "stored REG=15 USER=7 CODE=AB12".
inline constexpr CoreText OrderStoredLine{QT_TRANSLATE_NOOP("StringRes", "stored REG=%1 USER=%2 CODE=%3")};
// %1 is the order and %2 the reason, for example OrderAlreadyStored filled in.
inline constexpr CoreText OrderSkippedLine{QT_TRANSLATE_NOOP("StringRes", "skipped %1: %2")};
// %1 is the registration number and %2 the date it was stored.
inline constexpr CoreText OrderAlreadyStored{
    QT_TRANSLATE_NOOP("StringRes", "already stored as registration %1 on %2")};
inline constexpr CoreText OrderMailGone{
    QT_TRANSLATE_NOOP("StringRes", "The order mail is no longer in the In mailbox")};
// %1 is the code, %2 the user number and %3 that user's name.
inline constexpr CoreText CodeHeldByOther{
    QT_TRANSLATE_NOOP("StringRes", "Registration ID %1 already belongs to User #%2 %3")};
} // namespace tv::StringRes

// Refunds, chargebacks and the code stock.
namespace tv::StringRes {
inline constexpr CoreText RefundNoSale{QT_TRANSLATE_NOOP("StringRes", "no sale matches this refund")};
// %1 is the number of matching sales and %2 their registration numbers.
inline constexpr CoreText RefundSeveralSales{
    QT_TRANSLATE_NOOP("StringRes", "%1 sales match this refund (registrations %2)")};
// %1 is the registration and %2 the refund date.
inline constexpr CoreText RefundAlreadyDone{
    QT_TRANSLATE_NOOP("StringRes", "registration %1 was already refunded on %2")};
// A key=value line, like OrderStoredLine.
inline constexpr CoreText RefundedLine{QT_TRANSLATE_NOOP("StringRes", "refunded REG=%1 CODE=%2")};
inline constexpr CoreText RefundMailGone{
    QT_TRANSLATE_NOOP("StringRes", "the refund mail is no longer in the mailbox")};
inline constexpr CoreText RefundedColumn{QT_TRANSLATE_NOOP("StringRes", "Refunded")};
// %1 is the count of free codes and %2 the product, for example "warning: 3 free codes left for
// Editor".
inline constexpr CoreText LowCodeStockLine{
    QT_TRANSLATE_NOOP("StringRes", "warning: %1 free codes left for %2")};

// Signed licence keys.
inline constexpr CoreText KeyDateOutOfRange{
    QT_TRANSLATE_NOOP("StringRes", "A signed key holds sale dates from %1 to %2")};
inline constexpr CoreText KeyNumberOutOfRange{
    QT_TRANSLATE_NOOP("StringRes", "A signed key holds product and registration numbers from 1 to 4294967295")};
// %1 is the highest quantity a key can hold.
inline constexpr CoreText KeyQuantityOutOfRange{
    QT_TRANSLATE_NOOP("StringRes", "A signed key holds a quantity from 1 to %1")};
// %1 is the highest edition allowed.
inline constexpr CoreText KeyEditionOutOfRange{
    QT_TRANSLATE_NOOP("StringRes", "The key edition must be from 1 to %1")};
// %1 is the product.
inline constexpr CoreText NoSigningKeys{
    QT_TRANSLATE_NOOP("StringRes", "The product %1 has no key pair: it takes its codes from the pool")};
// %1 is the product and %2 the reason the key cannot be used.
inline constexpr CoreText SigningKeyUnusable{
    QT_TRANSLATE_NOOP("StringRes", "The private key of product %1 cannot be used: %2")};
// %1 is the database path.
inline constexpr CoreText NoKeyFileForDatabase{
    QT_TRANSLATE_NOOP("StringRes", "No key file is open for the database %1")};
inline constexpr CoreText KeyMadeOnSave{
    QT_TRANSLATE_NOOP("StringRes", "This product takes signed keys: its key is made when the sale is saved")};
inline constexpr CoreText KeyInvalid{QT_TRANSLATE_NOOP("StringRes", "invalid")};
} // namespace tv::StringRes

// Captions of the order review that its checks name.
namespace tv::StringRes {
// These captions are the field names the order review checks report, for example inside
// FieldRequiredNamed.
inline constexpr CoreText ReviewLastName{QT_TRANSLATE_NOOP("StringRes", "Last Name")};
inline constexpr CoreText ReviewFirstName{QT_TRANSLATE_NOOP("StringRes", "First Name")};
inline constexpr CoreText ReviewEMail{QT_TRANSLATE_NOOP("StringRes", "E-Mail")};
inline constexpr CoreText ReviewUserId{QT_TRANSLATE_NOOP("StringRes", "User ID")};
inline constexpr CoreText ReviewProductId{QT_TRANSLATE_NOOP("StringRes", "Product ID")};
inline constexpr CoreText ReviewVersionBought{QT_TRANSLATE_NOOP("StringRes", "Version Bought")};
inline constexpr CoreText ReviewCurrentVersion{QT_TRANSLATE_NOOP("StringRes", "Current Version")};
} // namespace tv::StringRes

