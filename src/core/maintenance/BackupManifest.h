#pragma once

#include <QByteArray>
#include <optional>

namespace tv {

// The small text at the head of every backup archive: its format, whether the key of the
// stored mail passwords is in it, and whether its database passed the integrity check when
// it was written.
struct BackupManifest {
    bool keyIncluded = false;
    // The seal (DatabaseSeal) of the database that passed the check: a restore into the home
    // that made it, which unpacks a file of the same seal, need not check it again.
    QByteArray checkedDatabaseSeal;

    QByteArray text() const;
    // nullopt for a text that is not a manifest of a format this program reads.
    static std::optional<BackupManifest> parse(const QByteArray& text);
};

} // namespace tv
