#pragma once

#include <QByteArray>
#include <optional>

namespace tv {

// The small text at the head of every backup archive: its format, whether the key of the
// stored mail passwords is in it, and whether its database passed the integrity check when
// it was written.
struct BackupManifest {
    // The database file that passed the check: a restore that unpacks a file of this size
    // and checksum unpacks the checked file, and need not check it again.
    struct CheckedDatabase {
        quint64 size = 0;
        quint32 crc32 = 0;
        bool operator==(const CheckedDatabase&) const = default;
    };

    bool keyIncluded = false;
    std::optional<CheckedDatabase> checkedDatabase;

    QByteArray text() const;
    // nullopt for a text that is not a manifest of a format this program reads.
    static std::optional<BackupManifest> parse(const QByteArray& text);
};

} // namespace tv
