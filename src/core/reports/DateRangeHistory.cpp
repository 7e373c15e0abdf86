/*
 * Keeps recently used date ranges as the keys of one IniFile section, each key being a range's
 * text. textOf and editorsOf turn editor states into texts such as "FROM date", "TO date" or "from
 * -> to", and back again. remember stores a new text, and entries lists the texts in reversed key
 * order.
 */
#include "core/reports/DateRangeHistory.h"

#include "core/base/IniFile.h"

namespace tv {

namespace {
const QString kTo = QStringLiteral("TO ");
const QString kFrom = QStringLiteral("FROM ");
const QString kArrow = QStringLiteral(" -> ");
} // namespace

DateRangeHistory::DateRangeHistory(IniFile& store, const DateFormats& dates)
    : m_store(store), m_dates(dates) {}

QStringList DateRangeHistory::entries() const {
    QStringList keys = m_store.sectionKeys(Section);
    std::reverse(keys.begin(), keys.end());
    return keys;
}

QString DateRangeHistory::textOf(const RangeEditors& editors) const {
    if (editors.useFrom && editors.useTo)
        return m_dates.shortDate(editors.from) + kArrow + m_dates.shortDate(editors.to);
    if (editors.useTo)
        return kTo + m_dates.shortDate(editors.to);
    if (editors.useFrom)
        return kFrom + m_dates.shortDate(editors.from);
    return {};
}

// TO is tested before FROM and the arrow; a text matching none of them gives editors with both
// boxes clear.
RangeEditors DateRangeHistory::editorsOf(const QString& text) const {
    RangeEditors editors;
    auto after = [&text](const QString& marker) { return text.mid(text.indexOf(marker) + marker.size()); };
    if (text.contains(kTo)) {
        editors.to = m_dates.parseShortDate(after(kTo));
        editors.useTo = true;
    } else if (text.contains(kFrom)) {
        editors.from = m_dates.parseShortDate(after(kFrom));
        editors.useFrom = true;
    } else if (text.contains(kArrow)) {
        editors.from = m_dates.parseShortDate(text.left(text.indexOf(kArrow)));
        editors.to = m_dates.parseShortDate(after(kArrow));
        editors.useFrom = editors.useTo = true;
    }
    return editors;
}

void DateRangeHistory::remember(const RangeEditors& editors) {
    const QString text = textOf(editors);
    const QStringList known = entries();
    // An empty text, which comes from two cleared boxes, is not stored; neither is a text equal to
    // the first entry.
    if (text.isEmpty() || (!known.isEmpty() && known.first() == text))
        return;
    // A text used again moves to the front rather than showing twice.
    m_store.deleteKey(Section, text);
    // The value stored is the number of keys left after the delete.
    m_store.writeInt(Section, text, int(m_store.sectionKeys(Section).size()));
}

} // namespace tv
