/*
 * Maps files of the home folder to entries of a backup archive and back. Entries are relative to
 * the home and use "/". files() gathers what an archive takes: the data folder's files except the
 * database and anything named after it, zip files and dot files; the top-level INI files and the
 * colors file, plus the key file when asked; and every file under the attachments folder at any
 * depth. targetOf() runs the other way for a restore. It turns down malformed entries, then
 * accepts only the shapes that the entry methods and files() produce.
 */
#include "core/maintenance/BackupLayout.h"

#include "core/data/FieldNames.h"
#include "core/data/TableSetup.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace tv {

namespace {

const QString kData = QStringLiteral("Data");
const QStringList kCompanionSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm"),
                                        QStringLiteral("-journal")};

bool isIni(const QString& name) {
    return name.endsWith(QLatin1String(".INI"), Qt::CaseInsensitive);
}

bool isZip(const QString& name) {
    return name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

} // namespace

QString BackupLayout::manifestEntry() {
    return QStringLiteral("Tallyvane.backup");
}

bool BackupLayout::isSettingsEntry(const QString& entry) {
    // Top level only, with the suffix matched in any case: "Desktop.ini" counts, while
    // "Data/x.INI" does not.
    return !entry.contains(QLatin1Char('/')) && isIni(entry);
}

QString BackupLayout::databaseEntry() const {
    // Built from the fixed "Data" prefix rather than from the data folder's path, so it has the
    // shape that targetOf() accepts.
    return kData + QLatin1Char('/') + QFileInfo(databaseFile(m_home.dataDir())).fileName();
}

QString BackupLayout::keyEntry() const {
    return QFileInfo(m_home.keyFile()).fileName();
}

QString BackupLayout::absolute(const QString& entry) const {
    return m_home.path() + QLatin1Char('/') + entry;
}

QStringList BackupLayout::databaseCompanions() const {
    QStringList companions;
    // For an entry "Data/x.db" this yields "Data/x.db-wal", "Data/x.db-shm" and
    // "Data/x.db-journal".
    for (const QString& suffix : kCompanionSuffixes)
        companions << databaseEntry() + suffix;
    return companions;
}

std::vector<BackupLayout::File> BackupLayout::files(bool includeKey) const {
    std::vector<File> files;
    const QDir home(m_home.path());
    const auto take = [&](const QString& path) {
        files.push_back({home.relativeFilePath(path), QFileInfo(path).absoluteFilePath()});
    };
    const QString database = QFileInfo(databaseFile(m_home.dataDir())).fileName();
    // Only plain files directly in the data folder. The startsWith test drops the database
    // together with its -wal, -shm and -journal companions.
    for (const QFileInfo& file : QDir(m_home.dataDir()).entryInfoList(QDir::Files)) {
        // Not the live database (it goes as a consistent copy), nor archives, nor work files.
        if (!file.fileName().startsWith(database) && !isZip(file.fileName()) &&
            !file.fileName().startsWith(QLatin1Char('.')))
            take(file.filePath());
    }
    for (const QFileInfo& file : home.entryInfoList(QDir::Files)) {
        if (isIni(file.fileName()) || file.filePath() == QFileInfo(m_home.colorsFile()).filePath() ||
            (includeKey && file.filePath() == QFileInfo(m_home.keyFile()).filePath()))
            take(file.filePath());
    }
    // Walks subfolders too, so nested attachments keep their relative paths.
    QDirIterator attachments(m_home.attachmentsDir(), QDir::Files, QDirIterator::Subdirectories);
    while (attachments.hasNext())
        take(attachments.next());
    return files;
}

QString BackupLayout::targetOf(const QString& entry) const {
    // A leading "/" leaves an empty first part and fails in the loop: "/etc/x" splits into "",
    // "etc", "x". A doubled "Data//x" fails the same way.
    if (entry.isEmpty() || entry.contains(QLatin1Char('\\')) || entry.contains(QLatin1Char(':')))
        return {};
    const QStringList parts = entry.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            std::any_of(part.begin(), part.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; }))
            return {};
    }
    const QString name = parts.constLast();
    bool placed = false;
    // A single part must be an INI file, the key file or the colors file. The key is accepted
    // whether or not it was included.
    if (parts.size() == 1)
        placed = isIni(name) || entry == keyEntry() || entry == QFileInfo(m_home.colorsFile()).fileName();
    else if (parts.first() == kData)
        placed = parts.size() == 2 && !isZip(name) && !databaseCompanions().contains(entry);
    else if (parts.first() == fields::EMails::Attachments)
        placed = true;
    return placed ? absolute(entry) : QString();
}

} // namespace tv
