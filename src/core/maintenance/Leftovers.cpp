#include "core/maintenance/Leftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tv {

namespace {

const QString kNotePrefix = QStringLiteral(".backup-work-");
const QString kSnapshotPrefix = QStringLiteral(".Tallyvane-snapshot-");
// libzip writes an archive as "<name>.XXXXXX" beside it and renames it when done.
constexpr int kPartialSuffix = 7;

void removeBackupWork(const QString& note) {
    QFile file(note);
    if (file.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        const QFileInfo snapshot(lines.value(0));
        const QFileInfo archive(lines.value(1));
        // Only files this program names so: the note is not trusted to name anything else.
        if (snapshot.fileName().startsWith(kSnapshotPrefix))
            QFile::remove(snapshot.absoluteFilePath());
        if (!archive.fileName().isEmpty()) {
            const QDir folder = archive.absoluteDir();
            for (const QString& name : folder.entryList({archive.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
                if (name.size() == archive.fileName().size() + kPartialSuffix)
                    QFile::remove(folder.filePath(name));
            }
        }
    }
    QFile::remove(note);
}

} // namespace

BackupWorkNote::BackupWorkNote(const HomeDirectory& home, const QString& snapshot, const QString& archive)
    : m_path(home.path() + QLatin1Char('/') + kNotePrefix + QString::number(QCoreApplication::applicationPid())) {
    QFile note(m_path);
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        note.write(QFileInfo(snapshot).absoluteFilePath().toUtf8() + '\n' +
                   QFileInfo(archive).absoluteFilePath().toUtf8() + '\n');
        note.flush();
    }
}

BackupWorkNote::~BackupWorkNote() {
    QFile::remove(m_path);
}

void removeLeftovers(const HomeDirectory& home) {
    const QDir folder(home.path());
    for (const QString& note : folder.entryList({kNotePrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        removeBackupWork(folder.filePath(note));
    for (const QFileInfo& work :
         folder.entryInfoList({QStringLiteral(".restore-*"), QStringLiteral(".swap-journal.*")},
                              QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (work.isDir() && !work.isSymLink())
            QDir(work.filePath()).removeRecursively();
        else
            QFile::remove(work.filePath());
    }
}

} // namespace tv
