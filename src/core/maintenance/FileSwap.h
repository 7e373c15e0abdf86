#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tv {

// Puts new files in place of current ones as one step, even when the process is killed part
// way. Before the first move a journal in the target folder names every move; each current file
// is moved aside, then each new file into place. When any move fails, the swap is undone and
// nothing has changed; only once every move succeeded is the journal marked done and the files
// set aside deleted (commit). Any later start finds a journal left by a killed run and finishes
// or undoes that swap (recover). All three folders must lie on one file system so that every
// move is a rename. Failures throw FileError.
class FileSwap {
  public:
    FileSwap(const QString& targetRoot, const QString& newRoot, const QString& asideRoot);
    ~FileSwap(); // undoes a swap that was not committed

    // Relative paths: files under newRoot to put in place, and current files that only go.
    void apply(const QStringList& newFiles, const QStringList& dropped);
    // Throws when the swap could not be marked done: it is then undone.
    void commit();
    // False when an undo could not put every current file back: the files still aside and the
    // journal are then kept, and the next start tries again.
    bool intact() const { return m_intact; }

    // Finishes or undoes the swap whose journal lies in targetRoot; throws when one is left.
    static void recover(const QString& targetRoot);
    static bool pending(const QString& targetRoot);

    // For tests: called with a running number before every step that changes files on disk.
    static void setStepHook(std::function<void(int)> hook);

  private:
    void writeJournal(bool done) const;
    void move(const QString& from, const QString& to);
    void undo();
    void removeJournal() const;
    QString journal() const;

    QString m_target, m_new, m_aside;
    QStringList m_newFiles, m_dropped;
    bool m_started = false;
    bool m_committed = false;
    bool m_intact = true;
};

} // namespace tv
