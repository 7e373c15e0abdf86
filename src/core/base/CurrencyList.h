#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace tv {

struct CurrencySymbol {
    QString symbol;
    QChar decimal;
    QChar grouping;
};

// The currencies' symbols with their separators, sorted by symbol; the first
// currency added with a symbol keeps it. Turns shown money back into a number.
class CurrencyList {
  public:
    void clear() { m_entries.clear(); }
    // Adds the currency unless its symbol is empty or already listed.
    void add(const CurrencySymbol& currency);
    const std::vector<CurrencySymbol>& entries() const { return m_entries; }

    // Blanks removed; then the first listed symbol found in the text loses its
    // first occurrence, and that currency's grouping separator every occurrence.
    QString toNumberText(const QString& text) const;

  private:
    std::vector<CurrencySymbol> m_entries;
};

} // namespace tv
