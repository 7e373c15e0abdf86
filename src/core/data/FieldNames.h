/*
 * Holds every table and field name as a shared QString constant: the table names in tv::tables,
 * and one namespace of field names per table in tv::fields. Each constant's text is the same as
 * its identifier, so the name written in code is the name the SQL uses. Because they are inline
 * variables, each constant is one object for the whole program, however many files include this
 * header. Many field names appear in several tables, each in its own namespace; those copies are
 * separate objects with equal text, so comparing names means comparing text.
 */
#pragma once

#include <QString>

// Every table and field name, declared once: the schema is built from these, and code names a
// table or field only through them, so a misspelt name does not compile.

namespace tv::tables {

// Each table name here also names a namespace of fields in tv::fields, except BugTrackCustom and
// RequestTrackCustom, whose fields are in TrackCustom.
inline const QString Users = QStringLiteral("Users");
inline const QString Products = QStringLiteral("Products");
inline const QString Versions = QStringLiteral("Versions");
inline const QString Registrations = QStringLiteral("Registrations");
inline const QString Upgrades = QStringLiteral("Upgrades");
inline const QString ProductIDs = QStringLiteral("ProductIDs");
inline const QString Fees = QStringLiteral("Fees");
// tv::tables::Currency names a table, while Registrations::Currency and Upgrades::Currency are
// fields with the same text; which one is meant depends only on the namespace written.
inline const QString Currency = QStringLiteral("Currency");
inline const QString RegistrationReplys = QStringLiteral("RegistrationReplys");
inline const QString EMailParsers = QStringLiteral("EMailParsers");
inline const QString EMailParserItems = QStringLiteral("EMailParserItems");
inline const QString EMailParserSamples = QStringLiteral("EMailParserSamples");
inline const QString EMails = QStringLiteral("EMails");
inline const QString MailBoxes = QStringLiteral("MailBoxes");
inline const QString Pop3 = QStringLiteral("Pop3");
inline const QString SMTP = QStringLiteral("SMTP");
inline const QString Signatures = QStringLiteral("Signatures");
inline const QString EmailsToSend = QStringLiteral("EmailsToSend");
inline const QString EMailNotes = QStringLiteral("EMailNotes");
inline const QString Bugs = QStringLiteral("Bugs");
inline const QString Requests = QStringLiteral("Requests");
inline const QString BugTrackCustom = QStringLiteral("BugTrackCustom");
inline const QString RequestTrackCustom = QStringLiteral("RequestTrackCustom");

} // namespace tv::tables

namespace tv::fields {

namespace Users {
// UserNum is also declared in Registrations, Upgrades, ProductIDs, Bugs and Requests; each is its
// own constant with this same text.
inline const QString UserNum = QStringLiteral("UserNum");
inline const QString LastName = QStringLiteral("LastName");
inline const QString FirstName = QStringLiteral("FirstName");
inline const QString MI = QStringLiteral("MI");
inline const QString Address1 = QStringLiteral("Address1");
inline const QString Address2 = QStringLiteral("Address2");
inline const QString City = QStringLiteral("City");
inline const QString State = QStringLiteral("State");
inline const QString Zip = QStringLiteral("Zip");
inline const QString Country = QStringLiteral("Country");
inline const QString Phone = QStringLiteral("Phone");
// Users, Registrations and Upgrades spell this EMail, while Bugs and Requests spell it Email; the
// texts differ in case, so they are not interchangeable.
inline const QString EMail = QStringLiteral("EMail");
// Fraud is also a field name in Registrations, Upgrades and ProductIDs.
inline const QString Fraud = QStringLiteral("Fraud");
inline const QString ValidEmail = QStringLiteral("ValidEmail");
inline const QString NoSolicit = QStringLiteral("NoSolicit");
} // namespace Users

namespace Products {
// ProductNum is also a field name in ProductIDs and RegistrationReplys.
inline const QString ProductNum = QStringLiteral("ProductNum");
inline const QString ProductName = QStringLiteral("ProductName");
inline const QString Price = QStringLiteral("Price");
inline const QString UpgradePrice = QStringLiteral("UpgradePrice");
// Products repeats all six names of Versions (ProductIndex, Version, VersionNum, ReleaseDate,
// Price and UpgradePrice) as its own constants.
inline const QString ProductIndex = QStringLiteral("ProductIndex");
inline const QString VersionNum = QStringLiteral("VersionNum");
inline const QString Version = QStringLiteral("Version");
inline const QString ReleaseDate = QStringLiteral("ReleaseDate");
inline const QString LowCodeThreshold = QStringLiteral("LowCodeThreshold");
inline const QString CodeSource = QStringLiteral("CodeSource");
inline const QString KeyEdition = QStringLiteral("KeyEdition");
inline const QString PublicKey = QStringLiteral("PublicKey");
inline const QString PrivateKey = QStringLiteral("PrivateKey");
} // namespace Products

namespace Versions {
inline const QString ProductIndex = QStringLiteral("ProductIndex");
inline const QString Version = QStringLiteral("Version");
inline const QString VersionNum = QStringLiteral("VersionNum");
inline const QString ReleaseDate = QStringLiteral("ReleaseDate");
inline const QString Price = QStringLiteral("Price");
inline const QString UpgradePrice = QStringLiteral("UpgradePrice");
} // namespace Versions

namespace Registrations {
// Every Upgrades name except UpgradeNum is also a Registrations name, RegNum included; only
// Registrations has NumUpgrades, UserName, ProductName, MessageID, OrderNumber, RefundDate and
// RefundKind.
inline const QString RegNum = QStringLiteral("RegNum");
inline const QString UserNum = QStringLiteral("UserNum");
inline const QString ProductID = QStringLiteral("ProductID");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
inline const QString DateBought = QStringLiteral("DateBought");
// ProductIDNum is also the name used in Upgrades and ProductIDs.
inline const QString ProductIDNum = QStringLiteral("ProductIDNum");
inline const QString Fraud = QStringLiteral("Fraud");
inline const QString EMail = QStringLiteral("EMail");
inline const QString NumUpgrades = QStringLiteral("NumUpgrades");
// Registrations and Upgrades call this FeeNum, while the key in Fees is FeeIDNum; the two texts
// differ.
inline const QString FeeNum = QStringLiteral("FeeNum");
inline const QString NetIncome = QStringLiteral("NetIncome");
inline const QString UserName = QStringLiteral("UserName");
inline const QString ProductName = QStringLiteral("ProductName");
inline const QString CurrVersionNum = QStringLiteral("CurrVersionNum");
inline const QString VersionBoughtNum = QStringLiteral("VersionBoughtNum");
inline const QString ProductIndex = QStringLiteral("ProductIndex");
inline const QString Currency = QStringLiteral("Currency");
inline const QString FeeAmount = QStringLiteral("FeeAmount");
inline const QString TaxAmount = QStringLiteral("TaxAmount");
inline const QString UserNotes = QStringLiteral("UserNotes");
inline const QString MessageID = QStringLiteral("MessageID");
inline const QString OrderNumber = QStringLiteral("OrderNumber");
// RefundKind is also a field name in EMailParsers.
inline const QString RefundDate = QStringLiteral("RefundDate");
inline const QString RefundKind = QStringLiteral("RefundKind");
inline const QString CurrVersion = QStringLiteral("CurrVersion");
inline const QString VersionBought = QStringLiteral("VersionBought");
} // namespace Registrations

namespace Upgrades {
// Only Upgrades has this name; all of its other names are shared with Registrations.
inline const QString UpgradeNum = QStringLiteral("UpgradeNum");
inline const QString UserNum = QStringLiteral("UserNum");
inline const QString ProductID = QStringLiteral("ProductID");
inline const QString Quantity = QStringLiteral("Quantity");
inline const QString Price = QStringLiteral("Price");
inline const QString DateBought = QStringLiteral("DateBought");
inline const QString ProductIDNum = QStringLiteral("ProductIDNum");
inline const QString Fraud = QStringLiteral("Fraud");
inline const QString EMail = QStringLiteral("EMail");
inline const QString RegNum = QStringLiteral("RegNum");
inline const QString FeeNum = QStringLiteral("FeeNum");
inline const QString NetIncome = QStringLiteral("NetIncome");
inline const QString CurrVersionNum = QStringLiteral("CurrVersionNum");
inline const QString VersionBoughtNum = QStringLiteral("VersionBoughtNum");
inline const QString ProductIndex = QStringLiteral("ProductIndex");
inline const QString Currency = QStringLiteral("Currency");
inline const QString FeeAmount = QStringLiteral("FeeAmount");
inline const QString TaxAmount = QStringLiteral("TaxAmount");
inline const QString UserNotes = QStringLiteral("UserNotes");
inline const QString CurrVersion = QStringLiteral("CurrVersion");
inline const QString VersionBought = QStringLiteral("VersionBought");
} // namespace Upgrades

namespace ProductIDs {
// ProductIDs repeats ProductNum, UserNum, ProductIDNum and Fraud under the same texts used
// elsewhere; RegistrationID, InstallPassword and Revoked occur only here.
inline const QString ProductNum = QStringLiteral("ProductNum");
inline const QString RegistrationID = QStringLiteral("RegistrationID");
inline const QString InstallPassword = QStringLiteral("InstallPassword");
inline const QString UserNum = QStringLiteral("UserNum");
inline const QString ProductIDNum = QStringLiteral("ProductIDNum");
inline const QString Fraud = QStringLiteral("Fraud");
inline const QString Revoked = QStringLiteral("Revoked");
} // namespace ProductIDs

namespace Fees {
// The key of Fees is FeeIDNum; no other table uses this name.
inline const QString FeeIDNum = QStringLiteral("FeeIDNum");
inline const QString Description = QStringLiteral("Description");
inline const QString BasicFee = QStringLiteral("BasicFee");
inline const QString PercentFee = QStringLiteral("PercentFee");
inline const QString MinFee = QStringLiteral("MinFee");
inline const QString Discount = QStringLiteral("Discount");
inline const QString Charges = QStringLiteral("Charges");
inline const QString PerOrderCharge = QStringLiteral("PerOrderCharge");
inline const QString PercentDiscount = QStringLiteral("PercentDiscount");
inline const QString PercentTax = QStringLiteral("PercentTax");
inline const QString NetPercentFee = QStringLiteral("NetPercentFee");
inline const QString NetFlatFee = QStringLiteral("NetFlatFee");
} // namespace Fees

namespace Currency {
inline const QString CurrencyNum = QStringLiteral("CurrencyNum");
inline const QString ConvertRate = QStringLiteral("ConvertRate");
inline const QString Name = QStringLiteral("Name");
inline const QString Symbol = QStringLiteral("Symbol");
// Permission is also a field name in MailBoxes.
inline const QString Permission = QStringLiteral("Permission");
inline const QString DecimalSymbol = QStringLiteral("DecimalSymbol");
inline const QString GroupingSymbol = QStringLiteral("GroupingSymbol");
inline const QString IsoCode = QStringLiteral("IsoCode");
} // namespace Currency

namespace RegistrationReplys {
inline const QString ReplyNum = QStringLiteral("ReplyNum");
inline const QString ProductNum = QStringLiteral("ProductNum");
inline const QString Description = QStringLiteral("Description");
inline const QString EMailSubject = QStringLiteral("EMailSubject");
inline const QString Text = QStringLiteral("Text");
inline const QString EMailAttachment = QStringLiteral("EMailAttachment");
inline const QString EMailAttachmentFile = QStringLiteral("EMailAttachmentFile");
} // namespace RegistrationReplys

namespace EMailParsers {
// ParserNum is also declared in EMailParserItems and EMailParserSamples, with the same text.
inline const QString ParserNum = QStringLiteral("ParserNum");
inline const QString Description = QStringLiteral("Description");
inline const QString Subject = QStringLiteral("Subject");
inline const QString PartialMatch = QStringLiteral("PartialMatch");
inline const QString HasItems = QStringLiteral("HasItems");
inline const QString FromEmail = QStringLiteral("FromEmail");
inline const QString DateOrder = QStringLiteral("DateOrder");
inline const QString RefundKind = QStringLiteral("RefundKind");
} // namespace EMailParsers

namespace EMailParserItems {
inline const QString ParserItem = QStringLiteral("ParserItem");
inline const QString ParserNum = QStringLiteral("ParserNum");
inline const QString Positioning = QStringLiteral("Positioning");
inline const QString DataRules = QStringLiteral("DataRules");
inline const QString Row = QStringLiteral("Row");
inline const QString Col = QStringLiteral("Col");
inline const QString Match = QStringLiteral("Match");
inline const QString Token = QStringLiteral("Token");
inline const QString UntilFound = QStringLiteral("UntilFound");
inline const QString CopyChars = QStringLiteral("CopyChars");
inline const QString DataItem = QStringLiteral("DataItem");
inline const QString DataItemTable = QStringLiteral("DataItemTable");
inline const QString ForwardCopy = QStringLiteral("ForwardCopy");
inline const QString MatchCaseSensitive = QStringLiteral("MatchCaseSensitive");
inline const QString MatchWholeWords = QStringLiteral("MatchWholeWords");
inline const QString UntilFoundCaseSensitive = QStringLiteral("UntilFoundCaseSensitive");
inline const QString UntilFoundWholeWords = QStringLiteral("UntilFoundWholeWords");
} // namespace EMailParserItems

namespace EMailParserSamples {
inline const QString SampleNum = QStringLiteral("SampleNum");
inline const QString ParserNum = QStringLiteral("ParserNum");
inline const QString Description = QStringLiteral("Description");
// Body and ContentType share their texts with the EMails fields of the same names.
inline const QString Body = QStringLiteral("Body");
inline const QString ContentType = QStringLiteral("ContentType");
} // namespace EMailParserSamples

namespace EMails {
// EMails has a field named MailBox, while the key in MailBoxes is MailBoxNum; PopNum has the same
// text as in Pop3.
inline const QString Deleted = QStringLiteral("Deleted");
inline const QString UniqueID = QStringLiteral("UniqueID");
inline const QString Size = QStringLiteral("Size");
inline const QString Date = QStringLiteral("Date");
inline const QString Sender = QStringLiteral("Sender");
inline const QString Subject = QStringLiteral("Subject");
inline const QString Body = QStringLiteral("Body");
inline const QString DateString = QStringLiteral("DateString");
inline const QString New = QStringLiteral("New");
inline const QString OnServerAsOf = QStringLiteral("OnServerAsOf");
inline const QString SenderAddress = QStringLiteral("SenderAddress");
inline const QString SendToAddress = QStringLiteral("SendToAddress");
inline const QString PopNum = QStringLiteral("PopNum");
inline const QString MailBox = QStringLiteral("MailBox");
inline const QString Attachments = QStringLiteral("Attachments");
inline const QString ContentType = QStringLiteral("ContentType");
inline const QString RawMail = QStringLiteral("RawMail");
} // namespace EMails

namespace MailBoxes {
inline const QString Description = QStringLiteral("Description");
inline const QString MailBoxNum = QStringLiteral("MailBoxNum");
inline const QString Permission = QStringLiteral("Permission");
} // namespace MailBoxes

namespace Pop3 {
// Pop3 and SMTP both declare Description, Server, UserID, Password, Port, Security and CAFile as
// separate constants with equal texts.
inline const QString Description = QStringLiteral("Description");
inline const QString Server = QStringLiteral("Server");
inline const QString UserID = QStringLiteral("UserID");
inline const QString Password = QStringLiteral("Password");
inline const QString Port = QStringLiteral("Port");
inline const QString RetrieveMatchParserOnly = QStringLiteral("RetrieveMatchParserOnly");
inline const QString DeleteFromServer = QStringLiteral("DeleteFromServer");
inline const QString CheckEmail = QStringLiteral("CheckEmail");
inline const QString PopNum = QStringLiteral("PopNum");
inline const QString Security = QStringLiteral("Security");
inline const QString CAFile = QStringLiteral("CAFile");
} // namespace Pop3

namespace SMTP {
inline const QString Description = QStringLiteral("Description");
inline const QString Server = QStringLiteral("Server");
inline const QString UserID = QStringLiteral("UserID");
inline const QString Password = QStringLiteral("Password");
inline const QString Address = QStringLiteral("Address");
inline const QString Name = QStringLiteral("Name");
inline const QString Port = QStringLiteral("Port");
inline const QString SMTPNum = QStringLiteral("SMTPNum");
inline const QString CopyOrigOnReply = QStringLiteral("CopyOrigOnReply");
inline const QString ReplyDelimeter = QStringLiteral("ReplyDelimeter");
// SigNum has the same text as the key of Signatures.
inline const QString SigNum = QStringLiteral("SigNum");
inline const QString MaxEmailsPerLogin = QStringLiteral("MaxEmailsPerLogin");
inline const QString Security = QStringLiteral("Security");
inline const QString CAFile = QStringLiteral("CAFile");
} // namespace SMTP

namespace Signatures {
inline const QString SigNum = QStringLiteral("SigNum");
inline const QString Description = QStringLiteral("Description");
inline const QString Signature = QStringLiteral("Signature");
} // namespace Signatures

namespace EmailsToSend {
inline const QString Num = QStringLiteral("Num");
inline const QString SMTPDescription = QStringLiteral("SMTPDescription");
inline const QString SenderName = QStringLiteral("SenderName");
// SenderAddress and Subject share their texts with the EMails fields of the same names.
inline const QString SenderAddress = QStringLiteral("SenderAddress");
inline const QString Subject = QStringLiteral("Subject");
inline const QString ToName = QStringLiteral("ToName");
inline const QString ToAddress = QStringLiteral("ToAddress");
inline const QString Text = QStringLiteral("Text");
inline const QString Attached = QStringLiteral("Attached");
} // namespace EmailsToSend

namespace EMailNotes {
inline const QString NoteNum = QStringLiteral("NoteNum");
inline const QString Description = QStringLiteral("Description");
inline const QString Subject = QStringLiteral("Subject");
inline const QString Text = QStringLiteral("Text");
} // namespace EMailNotes

namespace Bugs {
// Bugs and Requests share IssueNum, DateOpened, DateClosed, Priority, Status, Description, Text,
// UserNum, UserName, Email, Notes, ProductIndex and Attachments. Only Bugs has AffectedVersion,
// FixedVersion, OS and ProblemType.
inline const QString IssueNum = QStringLiteral("IssueNum");
inline const QString DateOpened = QStringLiteral("DateOpened");
inline const QString DateClosed = QStringLiteral("DateClosed");
inline const QString Priority = QStringLiteral("Priority");
inline const QString Status = QStringLiteral("Status");
inline const QString AffectedVersion = QStringLiteral("AffectedVersion");
inline const QString FixedVersion = QStringLiteral("FixedVersion");
inline const QString OS = QStringLiteral("OS");
inline const QString ProblemType = QStringLiteral("ProblemType");
inline const QString Description = QStringLiteral("Description");
inline const QString Text = QStringLiteral("Text");
inline const QString UserNum = QStringLiteral("UserNum");
inline const QString UserName = QStringLiteral("UserName");
inline const QString Email = QStringLiteral("Email");
inline const QString Notes = QStringLiteral("Notes");
inline const QString ProductIndex = QStringLiteral("ProductIndex");
inline const QString Attachments = QStringLiteral("Attachments");
} // namespace Bugs

namespace Requests {
inline const QString IssueNum = QStringLiteral("IssueNum");
inline const QString DateOpened = QStringLiteral("DateOpened");
inline const QString DateClosed = QStringLiteral("DateClosed");
inline const QString Priority = QStringLiteral("Priority");
inline const QString Status = QStringLiteral("Status");
// Requests has ImplementedVersion and RequestType in place of the four names that only Bugs has.
inline const QString ImplementedVersion = QStringLiteral("ImplementedVersion");
inline const QString RequestType = QStringLiteral("RequestType");
inline const QString Description = QStringLiteral("Description");
inline const QString Text = QStringLiteral("Text");
inline const QString UserNum = QStringLiteral("UserNum");
inline const QString UserName = QStringLiteral("UserName");
inline const QString Email = QStringLiteral("Email");
inline const QString Notes = QStringLiteral("Notes");
inline const QString ProductIndex = QStringLiteral("ProductIndex");
inline const QString Attachments = QStringLiteral("Attachments");
} // namespace Requests

// The value lists of bugs and of requests share one layout.
namespace TrackCustom {
// Being shared by two tables, a name changed here changes it for both BugTrackCustom and
// RequestTrackCustom.
inline const QString IndexNum = QStringLiteral("IndexNum");
inline const QString Type = QStringLiteral("Type");
inline const QString Description = QStringLiteral("Description");
} // namespace TrackCustom

} // namespace tv::fields
