/*
 * Builds a new archive through libzip. Entries are only queued by add, each set to deflate at
 * level 1. File sources are read and data buffers copied out only when close calls zip_close.
 * close binds the progress and cancel callbacks to this object for that call. After close succeeds
 * or fails m_zip is null, so the destructor discards only an archive that was never closed.
 * storeUncompressed reopens a finished archive and switches the chosen entries to stored mode.
 */
#include "core/maintenance/ZipWriter.h"

#include "core/maintenance/MaintenanceObserver.h"

#include <stdexcept>
#include <zip.h>

namespace tv {

namespace {
// Fast deflate: a backup is written often and the data compress well even so.
constexpr zip_uint32_t kCompressionLevel = 1;
} // namespace

ZipWriter::ZipWriter(const QString& path) {
    int code = 0;
    // ZIP_TRUNCATE makes any existing archive at the path count as empty.
    m_zip = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error(text);
    }
}

ZipWriter::~ZipWriter() {
    if (m_zip)
        zip_discard(m_zip);
}

// Reports the last error libzip recorded on this archive.
void ZipWriter::fail() {
    throw std::runtime_error(zip_strerror(m_zip));
}

void ZipWriter::storeUncompressed(const QString& path, const std::vector<int>& indexes) {
    int code = 0;
    // Flags 0 open an existing archive without creating one.
    zip_t* archive = zip_open(path.toUtf8().constData(), 0, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error(text);
    }
    for (int index : indexes) {
        // Indexes are entry positions in the archive as it was written.
        if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0) {
            const std::string text = zip_strerror(archive);
            // Discarding leaves the file on disk unchanged.
            zip_discard(archive);
            throw std::runtime_error(text);
        }
    }
    // Entries left alone are copied as they are.
    if (zip_close(archive) < 0) {
        const std::string text = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error(text);
    }
}

void ZipWriter::add(const QString& entryName, zip_source_t* source) {
    // A source that could not be made is reported through the archive's last error.
    if (!source)
        fail();
    const zip_int64_t index =
        zip_file_add(m_zip, entryName.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The source is still owned here when adding fails; on success the archive owns it.
        zip_source_free(source);
        fail();
    }
    if (zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, kCompressionLevel) < 0)
        fail();
}

void ZipWriter::addFile(const QString& entryName, const QString& filePath) {
    add(entryName, zip_source_file(m_zip, filePath.toUtf8().constData(), 0, -1));
}

void ZipWriter::addData(const QString& entryName, const QByteArray& data) {
    // A list keeps each buffer at a fixed address while more are added; the buffer source points
    // at kept's bytes without copying them.
    const QByteArray& kept = m_buffers.emplace_back(data);
    add(entryName, zip_source_buffer(m_zip, kept.constData(), zip_uint64_t(kept.size()), 0));
}

void ZipWriter::close(const std::function<void(double)>& progress, const std::function<bool()>& cancelled) {
    m_progress = progress;
    m_cancelled = cancelled;
    // A step of 0.005 calls progress about every half percent.
    zip_register_progress_callback_with_state(
        m_zip, 0.005,
        [](zip_t*, double done, void* self) {
            auto* writer = static_cast<ZipWriter*>(self);
            if (writer->m_progress)
                writer->m_progress(done);
        },
        nullptr, this);
    zip_register_cancel_callback_with_state(
        m_zip,
        [](zip_t*, void* self) {
            auto* writer = static_cast<ZipWriter*>(self);
            return writer->m_cancelled && writer->m_cancelled() ? 1 : 0;
        },
        nullptr, this);
    if (zip_close(m_zip) < 0) {
        // Cancelling is told apart from other failures by libzip's error code.
        const bool wasCancelled = zip_error_code_zip(zip_get_error(m_zip)) == ZIP_ER_CANCELLED;
        const std::string text = zip_strerror(m_zip);
        // A failed zip_close leaves the handle open, so it is discarded here.
        zip_discard(m_zip);
        m_zip = nullptr;
        if (wasCancelled)
            throw MaintenanceCancelled{};
        throw std::runtime_error(text);
    }
    // A successful zip_close has already freed the handle.
    m_zip = nullptr;
}

} // namespace tv
