/*
 * Splits an address line into city, state, zip and country by scanning for separators and digit
 * runs, without checking any part.
 */
#include "core/parsing/CitySplit.h"

namespace tv {

namespace {

bool isZipChar(QChar c) {
    return c.isDigit() || c == QLatin1Char('-');
}

QStringView withoutLeadingBlanks(QStringView t) {
    while (!t.isEmpty() && t.front().isSpace())
        t = t.mid(1);
    return t;
}

} // namespace

CityParts splitCity(QStringView t, CitySplitMode mode) {
    CityParts parts;
    qsizetype cityEnd = t.indexOf(QLatin1String(", "));
    if (cityEnd < 0)
        cityEnd = t.indexOf(QLatin1Char(' '));
    if (cityEnd < 0)
        cityEnd = t.size();
    parts.city = t.left(cityEnd).toString();
    // Only the comma is skipped here; the blank after it is stripped next. min keeps the cut in
    // range when the city took the whole line.
    t = withoutLeadingBlanks(t.mid(std::min(cityEnd + 1, t.size())));

    qsizetype stateEnd = 0;
    while (stateEnd < t.size() && !isZipChar(t[stateEnd]))
        ++stateEnd;
    parts.state = t.left(stateEnd).toString();
    t = t.mid(stateEnd);

    if (mode == CitySplitMode::CityStateZip) {
        parts.zip = t.toString();
    } else if (mode == CitySplitMode::CityStateZipCountry) {
        qsizetype zipEnd = 0;
        while (zipEnd < t.size() && isZipChar(t[zipEnd]))
            ++zipEnd;
        parts.zip = t.left(zipEnd).toString();
        // For "IL 62704 USA": state "IL ", zip "62704", country "USA".
        parts.country = withoutLeadingBlanks(t.mid(zipEnd)).toString();
    }
    return parts;
}

} // namespace tv
