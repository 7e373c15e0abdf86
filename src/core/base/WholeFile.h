#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace tv {

// Writes a file whole or not at all: the content goes to a temporary file that takes the
// old one's place only when every byte of it reached the disk. write() returns false when
// it could not produce the content. Gives the reason when the file was not replaced (empty
// when write() gave up); the old file is then untouched.
bool writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* reason);

} // namespace tv
