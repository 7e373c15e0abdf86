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

// Email parsers.
inline constexpr QLatin1String EmailParsersImported{"%1 Email Parser(s) imported"};
inline constexpr QLatin1String DuplicateParser{"duplicate Parser, can't import %1"};
inline constexpr QLatin1String NoRulesDefined{"No Rules defined for \"%1\" Parser"};

} // namespace tv::StringRes
