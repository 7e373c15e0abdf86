// The archive reader under a restore: any bytes open as an archive or are refused with an
// error, and an entry the restore would unpack never yields more than the archive declared.
#include "FuzzSupport.h"
#include "core/maintenance/ArchiveLimits.h"
#include "core/maintenance/ZipReader.h"

#include <stdexcept>

namespace {

using namespace tv;

// Larger entries only cost time here; the limits are the restore's.
constexpr quint64 kLargestTried = 1ull << 20;

void unpackAll(const ZipReader& zip) {
    const QString target = fuzz::workFolder() + QStringLiteral("/entry");
    for (int i = 0; i < int(zip.entries().size()); ++i) {
        const ZipReader::Entry& entry = zip.entries()[size_t(i)];
        if (entry.size > kLargestTried || archive_limits::expandsTooFar(entry.size, entry.packedSize))
            continue;
        quint64 written = 0;
        try {
            zip.extract(i, target, [&](QByteArrayView block, quint64 done) {
                written += quint64(block.size());
                if (done != written)
                    fuzz::finding("the bytes told differ from the bytes written");
            });
        } catch (const std::exception&) {
            // A damaged or dishonest entry is refused; the next one is read as usual.
        }
        if (written > entry.size)
            fuzz::finding("an entry yielded more than the archive declared");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::writeWorkFile(QStringLiteral("input.zip"), fuzz::bytes(data, size));
    try {
        const ZipReader zip(path);
        unpackAll(zip);
    } catch (const std::exception&) {
        // Not an archive: refused with the reader's reason.
    }
    return 0;
}
