#include "core/base/WholeFile.h"

#include <QSaveFile>

namespace tv {

bool writeWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* reason) {
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && !write(file)) {
        reason->clear();
        return false;
    }
    // A buffered write that fails only as the last piece goes out is not seen by commit(),
    // which would then put the cut file in place: the flush is checked first.
    written = written && file.flush() && file.commit();
    if (!written)
        *reason = file.errorString();
    return written;
}

} // namespace tv
