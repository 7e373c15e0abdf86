/*
 * Fixed English texts of the issue tracker's windows and commands, as Latin-1 constants kept at
 * compile time; the %n placeholders are filled by the caller.
 */
#pragma once

#include <QLatin1String>

// The issue tracker's own texts, in the program's text namespace.
namespace tv::StringRes {

inline constexpr QLatin1String IssuesCaption{"%1 Bugs%2 & %3 Requests%4"};
// The leading space separates the mark from the text it follows.
inline constexpr QLatin1String FilteredMark{" (Filtered)"};
inline constexpr QLatin1String DeleteIssueQuestion{"Delete Issue # %1 Record?"};
inline constexpr QLatin1String NotInList{"\"%1\" is not in the list"};
inline constexpr QLatin1String HideFixedCaption{"Do Not Show Fixed Items"};
inline constexpr QLatin1String HideImplementedCaption{"Do Not Show Implemented Items"};
inline constexpr QLatin1String IssueMergeTitle{"Bug or Request Merge"};
inline constexpr QLatin1String NoSuchProduct{"There is no product named %1"};

} // namespace tv::StringRes
