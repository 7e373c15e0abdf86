#pragma once

#include <QString>
#include <functional>
#include <vector>

struct zip;

namespace tv {

// Reads a zip archive whose directory has been checked for consistency on opening. Errors
// (a damaged or foreign file, a checksum that does not match) throw std::runtime_error.
class ZipReader {
  public:
    struct Entry {
        QString name;
        quint64 size = 0;
        quint32 crc32 = 0; // of the data, from the archive's directory
    };

    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<Entry>& entries() const { return m_entries; }
    bool contains(const QString& name) const;

    // Writes the entry into a new file; step gets the bytes written so far after every block.
    void extract(int index, const QString& filePath, const std::function<void(quint64)>& step) const;

  private:
    struct zip* m_zip = nullptr;
    std::vector<Entry> m_entries;
};

} // namespace tv
