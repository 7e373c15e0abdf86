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

} // namespace tv::StringRes
