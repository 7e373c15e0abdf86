#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <list>
#include <vector>

struct zip;
struct zip_source;

namespace tv {

// Writes a new zip archive. Nothing reaches the archive's path until close() has written the
// whole archive: an older archive of that name is replaced only then, and stays as it was when
// writing fails or is cancelled. Errors throw std::runtime_error with libzip's message.
class ZipWriter {
  public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter(); // discards an archive that was not closed
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // The file is read when the archive is written.
    void addFile(const QString& entryName, const QString& filePath);
    void addData(const QString& entryName, const QByteArray& data);

    // progress gets 0..1; a true answer of cancelled stops the writing (throws MaintenanceCancelled).
    void close(const std::function<void(double)>& progress, const std::function<bool()>& cancelled);

    // Rewrites the given entries of a written archive stored as they are, without compression.
    static void storeUncompressed(const QString& path, const std::vector<int>& indexes);

  private:
    void add(const QString& entryName, ::zip_source* source);
    [[noreturn]] void fail();

    struct zip* m_zip = nullptr;
    std::list<QByteArray> m_buffers; // kept alive until the archive is written
    std::function<void(double)> m_progress;
    std::function<bool()> m_cancelled;
};

} // namespace tv
