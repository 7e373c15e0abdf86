/*
 * Keeps names in case-insensitive order and finds each name by binary search, so add, remove and
 * contains all depend on m_names staying sorted by lessIgnoringCase. In a settings section each
 * name is one key whose value is its position.
 */
#include "core/base/NameList.h"

#include "core/base/IniFile.h"

#include <algorithm>

namespace tv {

namespace {

bool lessIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

NameList::NameList(const QStringList& names) {
    for (const QString& name : names)
        add(name);
    // Filling from a list counts as building, not adding. Duplicates and empty names are dropped,
    // the first spelling is kept, and hasAdditions starts false.
    m_hasAdditions = false;
}

NameList NameList::fromSection(const IniFile& file, const QString& section) {
    return NameList(file.sectionKeys(section));
}

void NameList::writeSection(IniFile& file, const QString& section, const QStringList& names) {
    file.eraseSection(section);
    int position = 0;
    for (const QString& name : names) {
        // Blank names are skipped without using up a position: {"b", " ", "a"} writes b=0 and a=1.
        if (!name.trimmed().isEmpty())
            file.writeInt(section, name, position++);
    }
}

QStringList::const_iterator NameList::lowerBound(const QString& name) const {
    return std::lower_bound(m_names.cbegin(), m_names.cend(), name, lessIgnoringCase);
}

bool NameList::add(const QString& name) {
    if (name.isEmpty() || contains(name))
        return false;
    // Inserting at the lower bound keeps the order, and the name is stored with its own case.
    m_names.insert(lowerBound(name) - m_names.cbegin(), name);
    m_hasAdditions = true;
    return true;
}

bool NameList::remove(const QString& name) {
    if (!contains(name))
        return false;
    // Removes the stored entry, whose case may differ from the argument's.
    m_names.removeAt(lowerBound(name) - m_names.cbegin());
    return true;
}

bool NameList::contains(const QString& name) const {
    const auto it = lowerBound(name);
    return it != m_names.cend() && it->compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace tv
