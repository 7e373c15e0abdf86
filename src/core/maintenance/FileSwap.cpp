#include "maintenance/FileSwap.h"

#include "base/StringRes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tv {

FileSwap::FileSwap(const QString& targetRoot, const QString& newRoot, const QString& asideRoot)
    : m_target(targetRoot), m_new(newRoot), m_aside(asideRoot) {}

FileSwap::~FileSwap() {
    if (!m_committed)
        undo();
}

bool FileSwap::move(const QString& from, const QString& to, QString* error) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (!QFile::rename(from, to)) {
        if (error)
            *error = QString(StringRes::CannotMoveFile)
                         .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
        return false;
    }
    m_moves.emplace_back(from, to);
    return true;
}

bool FileSwap::apply(const QStringList& newFiles, const QStringList& dropped, QString* error) {
    const auto path = [](const QString& root, const QString& relative) {
        return root + QLatin1Char('/') + relative;
    };
    for (const QString& relative : newFiles + dropped) {
        const QString current = path(m_target, relative);
        if (QFileInfo::exists(current) && !move(current, path(m_aside, relative), error)) {
            undo();
            return false;
        }
    }
    for (const QString& relative : newFiles) {
        if (!move(path(m_new, relative), path(m_target, relative), error)) {
            undo();
            return false;
        }
    }
    return true;
}

void FileSwap::undo() {
    while (!m_moves.empty()) {
        const auto [from, to] = m_moves.back();
        if (!QFile::rename(to, from))
            m_intact = false;
        m_moves.pop_back();
    }
}

void FileSwap::commit() {
    m_committed = true;
    m_moves.clear();
    QDir(m_aside).removeRecursively();
}

} // namespace tv
