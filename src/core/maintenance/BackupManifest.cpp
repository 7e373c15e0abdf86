#include "maintenance/BackupManifest.h"

#include <QDateTime>
#include <QList>

namespace tv {

namespace {
const QByteArray kFormatLine = QByteArrayLiteral("Tallyvane backup 1");
const QByteArray kKeyIncluded = QByteArrayLiteral("KeyIncluded=");
const QByteArray kCreated = QByteArrayLiteral("Created=");
const QByteArray kCheckedDatabase = QByteArrayLiteral("CheckedDatabase="); // size, then CRC-32 in hex

std::optional<BackupManifest::CheckedDatabase> checkedFrom(const QByteArray& value) {
    const QList<QByteArray> parts = value.trimmed().split(' ');
    if (parts.size() != 2)
        return std::nullopt;
    bool sizeOk = false, crcOk = false;
    const BackupManifest::CheckedDatabase checked{parts[0].toULongLong(&sizeOk), parts[1].toUInt(&crcOk, 16)};
    if (!sizeOk || !crcOk)
        return std::nullopt;
    return checked;
}
} // namespace

QByteArray BackupManifest::text() const {
    QByteArray text = kFormatLine + '\n' + kCreated +
                      QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n' + kKeyIncluded +
                      (keyIncluded ? '1' : '0') + '\n';
    if (checkedDatabase)
        text += kCheckedDatabase + QByteArray::number(checkedDatabase->size) + ' ' +
                QByteArray::number(checkedDatabase->crc32, 16) + '\n';
    return text;
}

std::optional<BackupManifest> BackupManifest::parse(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kFormatLine)
        return std::nullopt;
    BackupManifest manifest;
    for (const QByteArray& line : lines) {
        if (line.startsWith(kKeyIncluded))
            manifest.keyIncluded = line.mid(kKeyIncluded.size()).trimmed() == "1";
        else if (line.startsWith(kCheckedDatabase))
            manifest.checkedDatabase = checkedFrom(line.mid(kCheckedDatabase.size()));
    }
    return manifest;
}

} // namespace tv
