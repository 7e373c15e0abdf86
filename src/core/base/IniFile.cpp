#include "IniFile.h"

#include "StringRes.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace tv {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a key or value would split it into lines of its own on the
// next read (and could forge a section), so it is stored as a blank.
QString singleLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The element of items whose name (the member given) matches, or null.
template <typename Container, typename Member>
auto* findNamed(Container& items, const QString& name, Member member) {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const auto& item) { return sameName(item.*member, name); });
    return it == items.end() ? nullptr : &*it;
}

} // namespace

bool IniFile::load(const QString& path) {
    m_path = path;
    m_error.clear();
    m_sections.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QString(StringRes::CannotReadFile).arg(path, file.errorString());
        return false;
    }
    parse(QString::fromUtf8(file.readAll()));
    return true;
}

void IniFile::parse(const QString& text) {
    Section* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            current = &sectionForWriting(name);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (current == nullptr || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of two equal keys wins, as with Windows' own reader.
        if (key.isEmpty() || findNamed(current->entries, key, &Entry::key) != nullptr)
            continue;
        current->entries.push_back({key, line.mid(equals + 1).trimmed()});
    }
}

QString IniFile::serialize() const {
    QString text;
    for (const Section& section : m_sections) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + section.name + QLatin1String("]\n");
        for (const Entry& entry : section.entries)
            text += entry.key + QLatin1Char('=') + entry.value + QLatin1Char('\n');
    }
    return text;
}

bool IniFile::save() {
    m_error.clear();
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(serialize().toUtf8()) < 0 || !file.commit()) {
        m_error = QString(StringRes::CannotWriteFile).arg(m_path, file.errorString());
        return false;
    }
    return true;
}

IniFile::Section& IniFile::sectionForWriting(const QString& name) {
    if (Section* found = findNamed(m_sections, name, &Section::name))
        return *found;
    m_sections.push_back({singleLine(name), {}});
    return m_sections.back();
}

const IniFile::Entry* IniFile::findEntry(const QString& section, const QString& key) const {
    const Section* found = findNamed(m_sections, section, &Section::name);
    return found ? findNamed(found->entries, key, &Entry::key) : nullptr;
}

bool IniFile::hasSection(const QString& section) const {
    return findNamed(m_sections, section, &Section::name) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    return findEntry(section, key) != nullptr;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Section& section : m_sections)
        names.append(section.name);
    return names;
}

QStringList IniFile::sectionKeys(const QString& section) const {
    QStringList keys;
    if (const Section* found = findNamed(m_sections, section, &Section::name)) {
        for (const Entry& entry : found->entries)
            keys.append(entry.key);
    }
    return keys;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const {
    const Entry* entry = findEntry(section, key);
    return entry ? entry->value : fallback;
}

int IniFile::readInt(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    const int value = readString(section, key).toInt(&ok, 10);
    return ok ? value : fallback;
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    return readInt(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    Section& target = sectionForWriting(section);
    if (Entry* found = findNamed(target.entries, key, &Entry::key))
        found->value = singleLine(value);
    else
        target.entries.push_back({singleLine(key), singleLine(value)});
}

void IniFile::writeInt(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeInt(section, key, value ? 1 : 0);
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    if (Section* found = findNamed(m_sections, section, &Section::name))
        std::erase_if(found->entries, [&](const Entry& e) { return sameName(e.key, key); });
}

void IniFile::eraseSection(const QString& section) {
    std::erase_if(m_sections, [&](const Section& s) { return sameName(s.name, section); });
}

} // namespace tv
