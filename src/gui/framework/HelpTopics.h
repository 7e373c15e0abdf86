/*
 * Fixed help topic numbers that windows pass to MainServices::showHelpTopic, each value standing
 * for its page. The values ascend with gaps, so a new topic can take an unused number between its
 * neighbours, as MergedEMail's 175 sits between EMail's 170 and CustomizeGeneral's 180. Each value
 * must stay unique: two topics sharing a number would open the same page, and changing a value
 * points every window using it at another page.
 */
#pragma once

// Help topic numbers: each names a page help/<number>.html. The contents, the keyboard
// shortcuts and the help on help are named pages (HelpWindow).
namespace tv::HelpTopic {

inline constexpr int Products = 70;
inline constexpr int Versions = 75;
inline constexpr int Fees = 80;
inline constexpr int ProductRegistrationIds = 90;
inline constexpr int RegistrationReplys = 100;
inline constexpr int EMailParsers = 110;
inline constexpr int EMailParserRules = 120;
inline constexpr int MergeFields = 130;
inline constexpr int EMailNotes = 140;
inline constexpr int Users = 150;
inline constexpr int Registrations = 160;
inline constexpr int EMail = 170;
inline constexpr int MergedEMail = 175;
inline constexpr int CustomizeGeneral = 180;
inline constexpr int CustomizeColors = 190;
inline constexpr int CustomizeEmail = 200;
inline constexpr int CustomizeSmtp = 210;
inline constexpr int CustomizePop3 = 220;
inline constexpr int CustomizeSignatures = 230;
inline constexpr int CustomizeBugs = 235;
inline constexpr int CustomizeCurrency = 237;
inline constexpr int SendEMail = 250;
inline constexpr int QueuedEmails = 260;
inline constexpr int SendToList = 270;
inline constexpr int Reply = 300;
inline constexpr int DateRange = 310;
inline constexpr int SalesImport = 320;
inline constexpr int Faq = 340;
inline constexpr int Desktops = 390;
inline constexpr int Bugs = 440;
inline constexpr int BugOrRequestMerge = 450;

} // namespace tv::HelpTopic
