/*
 * Keeps one process-wide map from each database file's absolute path to a shared copy of its home
 * cipher, under one mutex. attach adds or replaces the entry, and of finds it by the open
 * database's path, so attach must come first for each file.
 */
#include "core/data/HomeCipher.h"

#include "core/base/StringRes.h"

#include <QFileInfo>
#include <map>
#include <mutex>
#include <stdexcept>

namespace tv::HomeCipher {

namespace {

std::mutex guard;
std::map<QString, std::shared_ptr<const PasswordCipher>>& attached() {
    static std::map<QString, std::shared_ptr<const PasswordCipher>> ciphers;
    return ciphers;
}

// Absolute paths let a relative and an absolute spelling of one file share a single entry.
QString fileKey(const QString& databaseFile) {
    return QFileInfo(databaseFile).absoluteFilePath();
}

} // namespace

void attach(const QString& databaseFile, const PasswordCipher& cipher) {
    const std::lock_guard lock(guard);
    attached()[fileKey(databaseFile)] = std::make_shared<const PasswordCipher>(cipher);
}

std::shared_ptr<const PasswordCipher> of(const Database& db) {
    const std::lock_guard lock(guard);
    const auto found = attached().find(fileKey(db.filePath()));
    if (found == attached().end())
        throw std::runtime_error(QString(StringRes::NoKeyFileForDatabase).arg(db.filePath()).toStdString());
    return found->second;
}

} // namespace tv::HomeCipher
