/*
 * Keeps currencies sorted by symbol, ignoring case, and strips a currency's symbol and grouping
 * separator from money text.
 */
#include "core/base/CurrencyList.h"

#include <algorithm>

namespace tv {

namespace {

bool symbolLess(const CurrencySymbol& entry, const QString& symbol) {
    return entry.symbol.compare(symbol, Qt::CaseInsensitive) < 0;
}

} // namespace

void CurrencyList::add(const CurrencySymbol& currency) {
    if (currency.symbol.isEmpty())
        return;
    // The lower bound keeps the vector sorted. A case-insensitive match found there means the
    // symbol is already listed, so "eur" added after "EUR" is dropped.
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), currency.symbol, symbolLess);
    if (at != m_entries.end() && at->symbol.compare(currency.symbol, Qt::CaseInsensitive) == 0)
        return;
    m_entries.insert(at, currency);
}

QString CurrencyList::toNumberText(const QString& text) const {
    QString number = text;
    number.removeIf([](QChar c) { return c.isSpace(); });
    // Entries are tried in symbol order with a case-sensitive contains; the first one whose symbol
    // appears in the text is used.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const CurrencySymbol& entry) {
        return number.contains(entry.symbol);
    });
    if (found != m_entries.end()) {
        number.remove(number.indexOf(found->symbol), found->symbol.size());
        // For example, "$1,234.50" with grouping ',' becomes "1234.50". The decimal separator is
        // left as it is.
        number.remove(found->grouping);
    }
    return number;
}

} // namespace tv
