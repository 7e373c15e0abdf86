#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tv {

// A text file of "[Section]" lines and key=value lines, held whole in memory.
// Section and key names match without regard to case, as Windows INI files do,
// and are written in the case they were first given. Any name and any single-line
// value reads back exactly as it was written (see the writing rules in the source).
class IniFile {
  public:
    // Reads the whole file. A missing file is an empty store, not an error: it is
    // created by the first save. Throws FileError (and keeps an empty store) when the
    // file exists but cannot be read.
    void load(const QString& path);
    // Writes the whole store to path() through a temporary file that replaces the
    // old one only when complete, so a crash never leaves half a file. Throws FileError.
    void save();
    const QString& path() const { return m_path; }
    // Points the store at another file, keeping the content (see clear()).
    void setPath(const QString& path) { m_path = path; }
    void clear() { m_sections.clear(); }

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList sectionKeys(const QString& section) const;

    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    // Decimal integers; a missing or non-numeric value gives the fallback.
    int readInt(const QString& section, const QString& key, int fallback) const;
    // Booleans are integers: any non-zero value is true.
    bool readBool(const QString& section, const QString& key, bool fallback) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInt(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

  private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    void parse(const QString& text);
    QString serialize() const;
    const Entry* findEntry(const QString& section, const QString& key) const;
    Section& sectionForWriting(const QString& name);

    QString m_path;
    std::vector<Section> m_sections;
};

} // namespace tv
