#include "maintenance/BackupManifest.h"

#include <QDateTime>
#include <QList>

namespace tv {

namespace {
const QByteArray kFormatLine = QByteArrayLiteral("Tallyvane backup 1");
const QByteArray kKeyIncluded = QByteArrayLiteral("KeyIncluded=");
const QByteArray kCreated = QByteArrayLiteral("Created=");
} // namespace

QByteArray BackupManifest::text() const {
    return kFormatLine + '\n' + kCreated + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() +
           '\n' + kKeyIncluded + (keyIncluded ? '1' : '0') + '\n';
}

std::optional<BackupManifest> BackupManifest::parse(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kFormatLine)
        return std::nullopt;
    BackupManifest manifest;
    for (const QByteArray& line : lines) {
        if (line.startsWith(kKeyIncluded))
            manifest.keyIncluded = line.mid(kKeyIncluded.size()).trimmed() == "1";
    }
    return manifest;
}

} // namespace tv
