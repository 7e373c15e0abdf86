/*
 * Carries out the journaled swap. The ".swap-journal" file in the target folder records the new
 * and aside folders, an optional done mark, and the relative paths to place or drop. apply()
 * writes the journal, moves current files aside, then moves new files in. undo() reverses this
 * from what it finds on disk. commit() marks the journal done, deletes the aside folder, then
 * deletes the journal. recover() reads a journal left behind, checks its paths, then finishes or
 * undoes that swap. After each journal change the target folder is synced, so the change lasts.
 */
#include "core/maintenance/FileSwap.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <unistd.h>

namespace tv {

namespace {

const QString kJournalName = QStringLiteral(".swap-journal");
const QByteArray kFormatLine = QByteArrayLiteral("Tallyvane swap 1");
const QByteArray kNewRoot = QByteArrayLiteral("new=");
const QByteArray kAsideRoot = QByteArrayLiteral("aside=");
const QByteArray kDone = QByteArrayLiteral("done");
const QByteArray kFile = QByteArrayLiteral("file=");
const QByteArray kDrop = QByteArrayLiteral("drop=");

// A static inside a function, shared by every FileSwap in the process. setStepHook() resets the
// count.
std::function<void(int)>& stepHook() {
    static std::function<void(int)> hook;
    return hook;
}

int& stepCount() {
    static int count = 0;
    return count;
}

// Counts only while a hook is set; the first step is numbered 0.
void step() {
    if (stepHook())
        stepHook()(stepCount()++);
}

QString under(const QString& root, const QString& relative) {
    return root + QLatin1Char('/') + relative;
}

// A rename reaches the disk with its folder.
void syncFolder(const QString& folder) {
    // O_DIRECTORY makes the open fail on anything but a folder. A failed open is skipped silently.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileSwap::FileSwap(const QString& targetRoot, const QString& newRoot, const QString& asideRoot)
    : m_target(targetRoot), m_new(newRoot), m_aside(asideRoot) {}

FileSwap::~FileSwap() {
    // Undoes a swap abandoned between apply() and commit(). undo() clears m_started, so nothing is
    // undone twice.
    if (m_started && !m_committed)
        undo();
}

void FileSwap::setStepHook(std::function<void(int)> hook) {
    stepHook() = std::move(hook);
    stepCount() = 0;
}

QString FileSwap::journal() const {
    return under(m_target, kJournalName);
}

bool FileSwap::pending(const QString& targetRoot) {
    return QFileInfo::exists(under(targetRoot, kJournalName));
}

void FileSwap::writeJournal(bool done) const {
    // The journal is rewritten whole each time and lists every planned move up front, so recover()
    // knows every move that may have happened.
    QByteArray text = kFormatLine + '\n' + kNewRoot + m_new.toUtf8() + '\n' + kAsideRoot + m_aside.toUtf8() + '\n';
    if (done)
        text += kDone + '\n';
    for (const QString& file : m_newFiles)
        text += kFile + file.toUtf8() + '\n';
    for (const QString& file : m_dropped)
        text += kDrop + file.toUtf8() + '\n';
    step();
    // QSaveFile writes beside the journal, syncs, and renames: the journal is whole or absent.
    QSaveFile out(journal());
    // Without this, a failed temporary file could fall back to writing the journal in place and
    // leave it half written.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        throw FileError(
            QString(StringRes::CannotWriteFile).arg(QDir::toNativeSeparators(journal()), out.errorString()));
    // Syncs the folder so the rename that replaced the journal reaches the disk.
    syncFolder(m_target);
}

void FileSwap::removeJournal() const {
    step();
    QFile::remove(journal());
    syncFolder(m_target);
}

void FileSwap::move(const QString& from, const QString& to) {
    // Creates parent folders for nested paths such as an attachment's subfolder below the aside
    // folder.
    QDir().mkpath(QFileInfo(to).absolutePath());
    step();
    // QFile::rename does not overwrite, so the move fails if the destination already exists.
    if (!QFile::rename(from, to))
        throw FileError(QString(StringRes::CannotMoveFile)
                            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
}

void FileSwap::apply(const QStringList& newFiles, const QStringList& dropped) {
    m_newFiles = newFiles;
    m_dropped = dropped;
    // Written before m_started is set: if writing fails, nothing has moved and neither this call
    // nor the destructor undoes anything.
    writeJournal(false);
    m_started = true;
    try {
        // Every current file goes aside before any new file comes in, and a file missing from the
        // target is skipped. For example, with new {Data/x.db} and dropped {Data/x.db-wal}, both
        // current files go aside, then the new database moves in.
        for (const QString& relative : newFiles + dropped) {
            const QString current = under(m_target, relative);
            if (QFileInfo::exists(current))
                move(current, under(m_aside, relative));
        }
        for (const QString& relative : newFiles)
            move(under(m_new, relative), under(m_target, relative));
    } catch (const FileError&) {
        undo();
        throw;
    }
}

// Works from what is on disk, not from what this run did, so that it also undoes the swap of
// a killed run and can itself be interrupted and run again.
void FileSwap::undo() {
    m_started = false;
    // A target file is moved back only when its new copy is gone. If the new copy is still there,
    // the new file never arrived, and what sits in the target is still the current file.
    for (auto it = m_newFiles.crbegin(); it != m_newFiles.crend(); ++it) {
        const QString placed = under(m_target, *it);
        const QString unplaced = under(m_new, *it);
        if (QFileInfo::exists(placed) && !QFileInfo::exists(unplaced) && !QFile::rename(placed, unplaced))
            m_intact = false;
    }
    const QStringList all = m_newFiles + m_dropped;
    // Each file found aside is then returned to the target, in reverse order.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        const QString aside = under(m_aside, *it);
        if (QFileInfo::exists(aside) && !QFile::rename(aside, under(m_target, *it)))
            m_intact = false;
    }
    // When some file could not be put back, the journal stays so that the next recover() tries
    // again.
    if (m_intact)
        removeJournal();
}

void FileSwap::commit() {
    // Once the journal says done, a killed run is finished rather than undone.
    try {
        // The done mark is the point of commitment: from here a killed run is finished, not
        // undone.
        writeJournal(true);
    } catch (const FileError&) {
        undo();
        throw;
    }
    m_committed = true;
    step();
    QDir(m_aside).removeRecursively();
    // Removed last, so a run killed while the aside folder is being deleted finds "done" and
    // deletes it again.
    removeJournal();
}

void FileSwap::recover(const QString& targetRoot) {
    QFile file(under(targetRoot, kJournalName));
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QString(StringRes::CannotReadFile)
                            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    const FileError unreadable(
        QString(StringRes::SwapJournalUnreadable).arg(QDir::toNativeSeparators(file.fileName())));
    // Compared exactly, without trimming.
    if (lines.isEmpty() || lines.first() != kFormatLine)
        throw unreadable;
    QString newRoot, asideRoot;
    bool done = false;
    QStringList newFiles, dropped;
    for (const QByteArray& line : lines) {
        const auto value = [&line](const QByteArray& key) { return QString::fromUtf8(line.mid(key.size())); };
        if (line.startsWith(kNewRoot))
            newRoot = value(kNewRoot);
        else if (line.startsWith(kAsideRoot))
            asideRoot = value(kAsideRoot);
        else if (line == kDone)
            done = true;
        else if (line.startsWith(kFile))
            newFiles << value(kFile);
        else if (line.startsWith(kDrop))
            dropped << value(kDrop);
    }
    // Moves only inside the home: a journal that names anything else was not written here.
    const auto inside = [&targetRoot](const QString& root) {
        // cleanPath folds away "..", so a root such as "<target>/.restore-a/../b" fails this test.
        return QDir::cleanPath(root).startsWith(targetRoot + QStringLiteral("/.restore-"));
    };
    const auto plain = [](const QString& relative) {
        // Rejects an empty path, an absolute path, or any ".." part.
        return !relative.isEmpty() && !relative.startsWith(QLatin1Char('/')) &&
               !relative.split(QLatin1Char('/')).contains(QStringLiteral(".."));
    };
    if (!inside(newRoot) || !inside(asideRoot) || !std::all_of(newFiles.begin(), newFiles.end(), plain) ||
        !std::all_of(dropped.begin(), dropped.end(), plain))
        throw unreadable;
    FileSwap swap(targetRoot, newRoot, asideRoot);
    swap.m_newFiles = newFiles;
    swap.m_dropped = dropped;
    if (done) {
        swap.m_committed = true;
        QDir(asideRoot).removeRecursively();
        swap.removeJournal();
        return;
    }
    // Works from what is on disk. If a file cannot be put back, the error names the folder that
    // still holds it.
    swap.undo();
    if (!swap.intact())
        throw FileError(QString(StringRes::CurrentFilesKeptIn).arg(QDir::toNativeSeparators(asideRoot)));
}

} // namespace tv
