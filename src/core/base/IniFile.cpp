#include "core/base/IniFile.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"
#include "core/base/WholeFile.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace tv {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

constexpr QChar kQuote(u'"');
constexpr QChar kEscape(u'\\');
constexpr QChar kByteOrderMark(0xFEFF);

// A line break inside a value would split it into lines of its own on the next read (and
// could forge a section), so it is stored as a blank.
QString singleLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Names the user typed (a country, a desktop) may hold anything. One that the reader would
// take for something else is written between double quotes, with backslash escapes for the
// quote, the backslash and line breaks; every other name is written as it stands, as before.
QString quoted(const QString& name) {
    QString text(kQuote);
    for (const QChar c : name) {
        if (c == QLatin1Char('\r')) {
            text += QLatin1String("\\r");
        } else if (c == QLatin1Char('\n')) {
            text += QLatin1String("\\n");
        } else {
            if (c == kQuote || c == kEscape)
                text += kEscape;
            text += c;
        }
    }
    return text + kQuote;
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Whether a name written as it stands reads back the same; closing is the character that
// ends it on its line ('=' after a key, ']' after a section name).
bool readsBackAsItStands(const QString& name, QChar closing) {
    if (name != name.trimmed() || name.startsWith(kQuote) || name.contains(closing) || hasLineBreak(name))
        return false;
    if (closing != QLatin1Char('='))
        return true;
    return !name.isEmpty() && !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';')) &&
           !name.startsWith(kByteOrderMark);
}

QString written(const QString& name, QChar closing) {
    return readsBackAsItStands(name, closing) ? name : quoted(name);
}

// A value loses blanks at its ends and a pair of enclosing double quotes on reading (as the
// Windows reader does), so such a value is written inside a pair of quotes.
QString writtenValue(const QString& value) {
    const bool enclosed = value.size() >= 2 && value.startsWith(kQuote) && value.endsWith(kQuote);
    return enclosed || value != value.trimmed() ? kQuote + value + kQuote : value;
}

QString readValue(const QString& text) {
    const QString value = text.trimmed();
    const bool enclosed = value.size() >= 2 && value.startsWith(kQuote) && value.endsWith(kQuote);
    return enclosed ? value.mid(1, value.size() - 2) : value;
}

struct QuotedName {
    QString name;
    qsizetype end; // just after the closing quote
};

// The quoted name that starts at line[from]; nothing when the quote is never closed.
std::optional<QuotedName> readQuoted(const QString& line, qsizetype from) {
    QString name;
    for (qsizetype i = from + 1; i < line.size(); ++i) {
        QChar c = line[i];
        if (c == kQuote)
            return QuotedName{name, i + 1};
        if (c == kEscape && i + 1 < line.size()) {
            c = line[++i];
            if (c == QLatin1Char('r'))
                c = QLatin1Char('\r');
            else if (c == QLatin1Char('n'))
                c = QLatin1Char('\n');
        }
        name += c;
    }
    return std::nullopt;
}

// The quoted name at line[from] when only blanks stand between it and the closing character;
// end is then the closing character's position.
std::optional<QuotedName> readQuotedBefore(const QString& line, qsizetype from, QChar closing) {
    auto found = readQuoted(line, from);
    if (!found)
        return std::nullopt;
    while (found->end < line.size() && line[found->end].isSpace())
        ++found->end;
    if (found->end >= line.size() || line[found->end] != closing)
        return std::nullopt;
    return found;
}

// The name in a section line: quoted, or up to the first closing bracket.
QString sectionName(const QString& line) {
    if (line.size() > 1 && line[1] == kQuote) {
        if (const auto name = readQuotedBefore(line, 1, QLatin1Char(']')))
            return name->name;
    }
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    return line.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

// The element of items whose name (the member given) matches, or null.
template <typename Container, typename Member>
auto* findNamed(Container& items, const QString& name, Member member) {
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const auto& item) { return sameName(item.*member, name); });
    return it == items.end() ? nullptr : &*it;
}

} // namespace

void IniFile::load(const QString& path) {
    m_path = path;
    m_sections.clear();
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QString(StringRes::CannotReadFile).arg(path, file.errorString()));
    parse(QString::fromUtf8(file.readAll()));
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
            current = &sectionForWriting(sectionName(line));
            continue;
        }
        if (current == nullptr)
            continue;
        QString key;
        qsizetype equals = -1;
        const auto quotedKey =
            line.startsWith(kQuote) ? readQuotedBefore(line, 0, QLatin1Char('=')) : std::nullopt;
        if (quotedKey) {
            key = quotedKey->name;
            equals = quotedKey->end;
        } else {
            equals = line.indexOf(QLatin1Char('='));
            key = line.left(equals).trimmed();
            if (equals <= 0 || key.isEmpty())
                continue;
        }
        // The first of two equal keys wins, as with Windows' own reader.
        if (findNamed(current->entries, key, &Entry::key) == nullptr)
            current->entries.push_back({key, readValue(line.mid(equals + 1))});
    }
}

QString IniFile::serialize() const {
    QString text;
    for (const Section& section : m_sections) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QLatin1Char('[') + written(section.name, QLatin1Char(']')) + QLatin1String("]\n");
        for (const Entry& entry : section.entries)
            text += written(entry.key, QLatin1Char('=')) + QLatin1Char('=') + writtenValue(entry.value) +
                    QLatin1Char('\n');
    }
    return text;
}

void IniFile::save() {
    writeWholeFile(m_path, serialize().toUtf8());
}

IniFile::Section& IniFile::sectionForWriting(const QString& name) {
    if (Section* found = findNamed(m_sections, name, &Section::name))
        return *found;
    m_sections.push_back({name, {}});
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
        target.entries.push_back({key, singleLine(value)});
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
