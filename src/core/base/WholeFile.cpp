#include "core/base/WholeFile.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"

#include <QSaveFile>

namespace tv {

bool writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && !write(file))
        return false;
    // A buffered write that fails only as the last piece goes out is not seen by commit(),
    // which would then put the cut file in place: the flush is checked first.
    written = written && file.flush() && file.commit();
    if (!written)
        throw FileError(QString(StringRes::CannotWriteFile).arg(path, file.errorString()));
    return true;
}

void writeWholeFile(const QString& path, const QByteArray& content) {
    if (!writeWholeFile(path, [&content](QIODevice& file) { return file.write(content) == content.size(); }))
        throw FileError(QString(StringRes::CannotWriteFile).arg(path, QString()));
}

} // namespace tv
