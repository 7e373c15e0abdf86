#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tv {

// Puts new files in place of current ones as one step. Each current file is moved aside
// first; when any move fails, everything moved so far goes back and nothing has changed.
// Only after every move succeeded may the files set aside be deleted (commit). All three
// folders must lie on one file system so that every move is a rename.
class FileSwap {
  public:
    FileSwap(const QString& targetRoot, const QString& newRoot, const QString& asideRoot);
    ~FileSwap(); // puts things back unless committed

    // Relative paths: files under newRoot to put in place, and current files that only go.
    bool apply(const QStringList& newFiles, const QStringList& dropped, QString* error);
    void commit();
    // False when a failed swap could not put every current file back: the files still aside
    // must then be kept.
    bool intact() const { return m_intact; }

  private:
    bool move(const QString& from, const QString& to, QString* error);
    void undo();

    QString m_target, m_new, m_aside;
    std::vector<std::pair<QString, QString>> m_moves; // done, in order: from, to
    bool m_committed = false;
    bool m_intact = true;
};

} // namespace tv
