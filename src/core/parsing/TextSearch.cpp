/*
 * Finds a needle in a text forward or backward, with or without regard to case and optionally as a
 * whole word. Both searches step past occurrences that fail the word test until one passes or none
 * is left.
 */
#include "core/parsing/TextSearch.h"

namespace tv {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A side is checked only where the needle has a word character there: "12" fails inside "a12",
// while " 12" is checked only on its right.
bool standsAlone(QStringView text, QStringView needle, int at) {
    const int end = at + int(needle.size());
    if (at > 0 && isWordChar(needle.front()) && isWordChar(text[at - 1]))
        return false;
    if (end < text.size() && isWordChar(needle.back()) && isWordChar(text[end]))
        return false;
    return true;
}

Qt::CaseSensitivity sensitivity(SearchOptions options) {
    return options.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

int findForward(QStringView text, QStringView needle, int from, SearchOptions options) {
    if (needle.isEmpty() || from < 0)
        return -1;
    for (qsizetype at = text.indexOf(needle, from, sensitivity(options)); at >= 0;
         at = text.indexOf(needle, at + 1, sensitivity(options))) {
        if (!options.wholeWords || standsAlone(text, needle, int(at)))
            return int(at);
    }
    return -1;
}

int findBackward(QStringView text, QStringView needle, int limit, SearchOptions options) {
    if (needle.isEmpty())
        return -1;
    // The first start tried is limit minus the needle's length, so any match ends by limit: with
    // limit 10, a 3-character needle must start at 7 or earlier.
    for (qsizetype at = limit - needle.size(); at >= 0; --at) {
        at = text.lastIndexOf(needle, at, sensitivity(options));
        if (at < 0)
            return -1;
        if (!options.wholeWords || standsAlone(text, needle, int(at)))
            return int(at);
    }
    return -1;
}

} // namespace tv
