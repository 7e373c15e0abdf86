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
inline constexpr QLatin1String UnsupportedEmailDate{
    "The Email Date format is not supported, please send the following date information to us so that we can "
    "support this format\n%1"};

// Email parsers.
inline constexpr QLatin1String EmailParsersImported{"%1 Email Parser(s) imported"};
inline constexpr QLatin1String DuplicateParser{"duplicate Parser, can't import %1"};
inline constexpr QLatin1String NoRulesDefined{"No Rules defined for \"%1\" Parser"};

// Main window.
inline constexpr QLatin1String MainCaption{"%1 Registration Database"};
inline constexpr QLatin1String SaveOrCancelFirst{"Please Save or Cancel your changes first"};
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
