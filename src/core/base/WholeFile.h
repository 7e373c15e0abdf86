#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace tv {

// Writes a file whole or not at all: the content goes to a temporary file that takes the
// old one's place only when every byte of it reached the disk. write() returns false when
// it could not produce the content; the result is then false. Throws FileError ("Cannot
// write PATH: REASON") when the file could not be replaced. Either way the old file is
// untouched.
bool writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write);
// The same for content at hand; content that cannot be written throws too.
void writeWholeFile(const QString& path, const QByteArray& content);

} // namespace tv
