/*
 * Opens an archive read-only with libzip's consistency check and records each entry's name and
 * declared sizes once, in archive order. extract then copies one entry by index into a new file in
 * 1 MiB blocks. It refuses bytes beyond the declared size, hands each block to the caller, and
 * syncs the file to disk at the end. Every failure becomes a std::runtime_error with libzip's or a
 * translated message.
 */
#include "core/maintenance/ZipReader.h"

#include "core/base/StringRes.h"

#include <QFile>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <zip.h>

namespace tv {

namespace {
// One buffer of this size is allocated for each extract call.
constexpr qint64 kBlockSize = 1 << 20;

[[noreturn]] void failWith(const QString& text) {
    throw std::runtime_error(text.toStdString());
}
} // namespace

ZipReader::ZipReader(const QString& path) {
    int code = 0;
    m_zip = zip_open(path.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        failWith(text);
    }
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The handle is discarded before throwing because the destructor never runs for a failed
        // constructor.
        if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &stat) < 0 || !(stat.valid & ZIP_STAT_NAME)) {
            const QString text = QString::fromUtf8(zip_strerror(m_zip));
            zip_discard(m_zip);
            failWith(text);
        }
        // Sizes that libzip does not report are recorded as 0.
        m_entries.push_back({QString::fromUtf8(stat.name), (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0,
                             (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0});
    }
}

ZipReader::~ZipReader() {
    zip_discard(m_zip);
}

bool ZipReader::contains(const QString& name) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&name](const Entry& e) { return e.name == name; });
}

void ZipReader::extract(int index, const QString& filePath,
                        const std::function<void(QByteArrayView, quint64)>& step) const {
    const Entry& declared = m_entries.at(std::size_t(index));
    // The unique_ptr closes the entry on every path out, including a throw.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(m_zip, zip_uint64_t(index), 0),
                                                             &zip_fclose);
    if (!entry)
        failWith(QString::fromUtf8(zip_strerror(m_zip)));
    QFile out(filePath);
    // NewOnly fails on an existing file, so no file is ever overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        failWith(QString(StringRes::CannotWriteFile).arg(filePath, out.errorString()));
    QByteArray block(kBlockSize, Qt::Uninitialized);
    quint64 done = 0;
    for (;;) {
        // libzip compares the checksum when the end is read: a damaged entry fails here.
        const zip_int64_t got = zip_fread(entry.get(), block.data(), zip_uint64_t(block.size()));
        if (got < 0)
            failWith(QString::fromUtf8(zip_file_strerror(entry.get())));
        if (got == 0)
            break;
        // Checked before writing, so excess bytes never reach disk; for example, with a declared
        // size of 100 and reads of 60 then 50, the second read gives 110 > 100 and is refused.
        if (done + quint64(got) > declared.size)
            failWith(QString(StringRes::ArchiveEntryLong).arg(declared.name));
        if (out.write(block.constData(), got) != got)
            failWith(QString(StringRes::CannotWriteFile).arg(filePath, out.errorString()));
        done += quint64(got);
        // step may be empty, in which case blocks are written without reporting.
        if (step)
            step(QByteArrayView(block.constData(), got), done);
    }
    // Fewer bytes than declared also fails, so a successful return means exactly the declared size
    // was written.
    if (done != declared.size)
        failWith(QString(StringRes::ArchiveEntryShort).arg(declared.name));
    // On disk before the restore puts it in place of the current data.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        failWith(QString(StringRes::CannotWriteFile).arg(filePath, out.errorString()));
}

} // namespace tv
