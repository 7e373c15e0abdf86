#pragma once

#include <QByteArray>
#include <optional>

namespace tv {

// The small text at the head of every backup archive: its format and whether the key of the
// stored mail passwords is in it.
struct BackupManifest {
    bool keyIncluded = false;

    QByteArray text() const;
    // nullopt for a text that is not a manifest of a format this program reads.
    static std::optional<BackupManifest> parse(const QByteArray& text);
};

} // namespace tv
