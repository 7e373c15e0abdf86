// The settings reader: any file reads, and what it read is written so that it reads back the
// same, twice over (read, write, read, write gives the same file). The input's first three
// parts split at byte 1 are also written as a section, key and value through the writer.
#include "FuzzSupport.h"
#include "core/base/FileError.h"
#include "core/base/IniFile.h"

#include <QFile>

namespace {

using namespace tv;

// Every section with its keys and values, in order.
QStringList contentOf(const IniFile& ini) {
    QStringList content;
    for (const QString& section : ini.sections()) {
        content << QLatin1Char('[') + section;
        for (const QString& key : ini.sectionKeys(section))
            content << key << ini.readString(section, key);
    }
    return content;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saves under the name given and reads the file back into again.
void saveAndReload(IniFile& ini, const QString& name, IniFile& again) {
    ini.setPath(fuzz::workFolder() + QLatin1Char('/') + name);
    try {
        ini.save();
        again.load(ini.path());
    } catch (const FileError&) {
        fuzz::finding("the settings file could not be written or read");
    }
}

void readWriteRead(const QByteArray& input) {
    IniFile first;
    first.load(fuzz::writeWorkFile(QStringLiteral("input.INI"), input));
    IniFile second;
    saveAndReload(first, QStringLiteral("first.INI"), second);
    if (contentOf(second) != contentOf(first))
        fuzz::finding("a written file reads back differently");
    IniFile third;
    saveAndReload(second, QStringLiteral("second.INI"), third);
    if (fileBytes(first.path()) != fileBytes(second.path()))
        fuzz::finding("writing what was read back changes the file");
}

void writeAndRead(const QByteArray& input) {
    const QList<QByteArray> parts = input.split('\1');
    if (parts.size() < 3)
        return;
    const QString section = QString::fromUtf8(parts[0]);
    const QString key = QString::fromUtf8(parts[1]);
    QString value = QString::fromUtf8(parts[2]);
    const QString after = QStringLiteral("PopServer");
    if (key.compare(after, Qt::CaseInsensitive) == 0)
        return;
    IniFile ini;
    ini.writeString(section, key, value);
    ini.writeString(QStringLiteral("Customize"), after, QStringLiteral("after"));
    IniFile again;
    saveAndReload(ini, QStringLiteral("written.INI"), again);
    // Line breaks in values become blanks.
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (again.readString(section, key, QStringLiteral("(missing)")) != value ||
        again.readString(QStringLiteral("Customize"), after) != QLatin1String("after"))
        fuzz::finding("a written key or value reads back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    readWriteRead(input);
    writeAndRead(input);
    return 0;
}
