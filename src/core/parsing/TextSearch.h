#pragma once

#include <QStringView>

namespace tv {

struct SearchOptions {
    bool caseSensitive = true;
    // A match must not run into a letter, digit or underscore on a side where the searched
    // text itself begins or ends with one.
    bool wholeWords = false;
};

// Start of the first occurrence of needle at or after from; -1 when none (or needle is empty).
int findForward(QStringView text, QStringView needle, int from, SearchOptions options);

// Start of the last occurrence of needle that ends at or before limit; -1 when none.
int findBackward(QStringView text, QStringView needle, int limit, SearchOptions options);

} // namespace tv
