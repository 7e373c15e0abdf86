#pragma once

#include <QStringList>

namespace tv {

class IniFile;

// A list of names kept sorted without duplicates (both without regard to case),
// stored as the keys of one settings section with their position as value.
class NameList {
  public:
    NameList() = default;
    explicit NameList(const QStringList& names);

    // Reads the keys of the section; the values are not read.
    static NameList fromSection(const IniFile& file, const QString& section);
    // Erases the section and writes one key per name, value = its position from 0.
    static void writeSection(IniFile& file, const QString& section, const QStringList& names);
    void writeSection(IniFile& file, const QString& section) const { writeSection(file, section, m_names); }

    // Adds the name unless present; true when it was new.
    bool add(const QString& name);
    bool remove(const QString& name);
    bool contains(const QString& name) const;
    bool isEmpty() const { return m_names.isEmpty(); }
    const QStringList& names() const { return m_names; }
    // Whether add() has grown the list since it was built.
    bool hasAdditions() const { return m_hasAdditions; }

  private:
    QStringList::const_iterator lowerBound(const QString& name) const;

    QStringList m_names;
    bool m_hasAdditions = false;
};

} // namespace tv
