/*
 * Writes and reads the manifest as lines separated by "\n": a fixed format line followed by
 * key=value lines. parse() insists only on the first line. Other lines may come in any order, and
 * unknown ones are ignored, so "Created" is written but never read back.
 */
#include "core/maintenance/BackupManifest.h"

#include <QDateTime>
#include <QList>

namespace tv {

namespace {
const QByteArray kFormatLine = QByteArrayLiteral("Tallyvane backup 1");
const QByteArray kKeyIncluded = QByteArrayLiteral("KeyIncluded=");
const QByteArray kCreated = QByteArrayLiteral("Created=");
const QByteArray kCheckedDatabase = QByteArrayLiteral("CheckedDatabase="); // the seal in hex
} // namespace

QByteArray BackupManifest::text() const {
    QByteArray text = kFormatLine + '\n' + kCreated +
                      QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n' + kKeyIncluded +
                      (keyIncluded ? '1' : '0') + '\n';
    // The seal line is written only when there is a seal, and parse() then leaves the seal empty.
    if (!checkedDatabaseSeal.isEmpty())
        text += kCheckedDatabase + checkedDatabaseSeal + '\n';
    return text;
}

std::optional<BackupManifest> BackupManifest::parse(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    // The first line is trimmed, so a "\r\n" ending still matches.
    if (lines.isEmpty() || lines.first().trimmed() != kFormatLine)
        return std::nullopt;
    BackupManifest manifest;
    for (const QByteArray& line : lines) {
        // Any value other than exactly "1" reads as false. A repeated key overwrites the earlier
        // one.
        if (line.startsWith(kKeyIncluded))
            manifest.keyIncluded = line.mid(kKeyIncluded.size()).trimmed() == "1";
        else if (line.startsWith(kCheckedDatabase))
            manifest.checkedDatabaseSeal = line.mid(kCheckedDatabase.size()).trimmed();
    }
    return manifest;
}

} // namespace tv
