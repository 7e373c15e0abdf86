/*
 * Helpers shared by maintenance tests: file fingerprints to show a job left a folder untouched,
 * small file reads and writes, adding a user row, and an observer that records what a job reports.
 */
#pragma once

#include "core/maintenance/MaintenanceObserver.h"
#include "support/TestHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <gtest/gtest.h>

namespace tv::test {

// Every file under a folder with a digest of its content: equal maps mean nothing changed.
inline QMap<QString, QByteArray> folderFingerprint(const QString& root) {
    QMap<QString, QByteArray> files;
    // Hidden files are included and paths are keyed relative to root, so two folders with the same
    // content give equal maps wherever they sit.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened reads as empty and gets the digest of no bytes.
        file.open(QIODevice::ReadOnly);
        files.insert(QDir(root).relativeFilePath(path),
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

inline void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT_TRUE only returns from this helper, so a caller keeps running after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

inline void addUser(DataModule& data, const QString& lastName, const QString& notes = {}) {
    data.database().exec(
        QStringLiteral("INSERT INTO Users (LastName, FirstName, Address2) VALUES (?1, 'Ann', ?2)"),
        {lastName, notes});
}

// Records what a job reports.
struct RecordingObserver {
    std::vector<int> progress;
    std::vector<int> tables;
    QStringList errors;
    std::function<bool()> cancel;

    // The callbacks capture this, so the recorder must outlive any job given the observer; with no
    // cancel function set, cancellation is never requested.
    MaintenanceObserver observer() {
        MaintenanceObserver o;
        o.progress = [this](int percent) { progress.push_back(percent); };
        o.tableDone = [this](int table) { tables.push_back(table); };
        o.errorLine = [this](const QString& line) { errors << line; };
        o.cancelRequested = [this] { return cancel && cancel(); };
        return o;
    }
};

} // namespace tv::test
