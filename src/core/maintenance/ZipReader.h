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
        quint64 size = 0;       // unpacked, as the archive's directory declares it
        quint64 packedSize = 0;
    };

    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<Entry>& entries() const { return m_entries; }
    bool contains(const QString& name) const;

    // Writes the entry into a new file; step gets each block written and the bytes written so
    // far. An entry that holds more than its declared size is refused at the first byte beyond.
    void extract(int index, const QString& filePath,
                 const std::function<void(QByteArrayView block, quint64 done)>& step) const;

  private:
    struct zip* m_zip = nullptr;
    std::vector<Entry> m_entries;
};

} // namespace tv
