/*
 * Builds zip archives in memory for tests, byte by byte in the little-endian layout of the zip
 * format. deflatedRun packs a long run of one byte cheaply: it deflates one megabyte once, repeats
 * those bytes, and joins the CRC-32 of the pieces with crc32_combine. craftedZip writes, for each
 * entry, a local header followed by its name and packed data, and collects the matching central
 * directory records aside. It then appends that directory and the end record after the last entry.
 * Header sizes come from the entry as given, so a declared size need not match the data.
 */
#include "CraftedZip.h"

#include <QtEndian>
#include <stdexcept>
#include <zlib.h>

namespace tv::test {

namespace {

// Writes the value's bytes least significant first, as every zip field is stored; for example
// put<quint16>(out, 0x800) appends 00 08.
template <typename T> void put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// The fields a local header and a central directory record share.
void putCommon(QByteArray& out, const CraftedEntry& entry) {
    put<quint16>(out, 20);    // version needed
    put<quint16>(out, 0x800); // names in UTF-8
    put<quint16>(out, 8);     // deflate
    put<quint16>(out, 0);     // time
    put<quint16>(out, 0x21);  // 1980-01-01
    put<quint32>(out, entry.crc32);
    // The packed size is the real length of the data, while the unpacked size is whatever the
    // entry declares and is not checked against it.
    put<quint32>(out, quint32(entry.packed.size()));
    put<quint32>(out, quint32(entry.declared));
    put<quint16>(out, quint16(entry.name.toUtf8().size()));
    put<quint16>(out, 0); // extra field
}

// A raw deflate stream of its own, ended as flush says.
QByteArray deflated(const QByteArray& data, int flush) {
    z_stream stream = {};
    // Window bits of -15 ask zlib for raw deflate with no zlib header or trailer, which is the
    // form zip stores.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // One deflate call must take all the input, so the buffer is the bound zlib gives plus a
    // margin; the unused tail is cut off after the call.
    QByteArray packed(int(deflateBound(&stream, uLong(data.size()))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, flush);
    packed.resize(packed.size() - int(stream.avail_out));
    deflateEnd(&stream);
    return packed;
}

} // namespace

// A full flush leaves the compressor as it began, so every whole block packs to the same bytes:
// a gigabyte is packed from one megabyte.
CraftedEntry deflatedRun(const QString& name, quint64 size, char fill) {
    const QByteArray block(1 << 20, fill);
    const quint64 blocks = size / quint64(block.size());
    // For example a size of 2.5 MiB gives two whole blocks and a rest of 512 KiB; a size of zero
    // gives no blocks and an empty rest.
    const QByteArray rest(int(size % quint64(block.size())), fill);
    const QByteArray packedBlock = deflated(block, Z_FULL_FLUSH);
    const uLong blockCrc = crc32_z(0, reinterpret_cast<const Bytef*>(block.constData()), z_size_t(block.size()));
    QByteArray packed;
    uLong crc = crc32_z(0, nullptr, 0);
    for (quint64 i = 0; i < blocks; ++i) {
        // Every copy is the same bytes because each full-flushed piece starts with an empty
        // history and ends on a byte boundary without the final-block mark, so the copies join
        // into one stream.
        packed += packedBlock;
        // crc32_combine gives the CRC-32 of the data so far followed by one more block from the
        // two CRCs and the block's length, without rereading any bytes.
        crc = crc32_combine(crc, blockCrc, block.size());
    }
    // The rest is the only piece finished with Z_FINISH, so it carries the final block that ends
    // the stream, even when the rest is empty.
    packed += deflated(rest, Z_FINISH);
    crc = crc32_combine(crc, crc32_z(0, reinterpret_cast<const Bytef*>(rest.constData()), z_size_t(rest.size())),
                        rest.size());
    return {name, packed, quint32(crc), size};
}

QByteArray craftedZip(const std::vector<CraftedEntry>& entries) {
    QByteArray zip, directory;
    for (const CraftedEntry& entry : entries) {
        // Taken before the header is written, so the central record points at the local header's
        // signature.
        const quint32 offset = quint32(zip.size());
        put<quint32>(zip, 0x04034b50);
        putCommon(zip, entry);
        zip += entry.name.toUtf8() + entry.packed;

        put<quint32>(directory, 0x02014b50);
        put<quint16>(directory, 0x031e); // made on Unix
        putCommon(directory, entry);
        put<quint16>(directory, 0); // comment
        put<quint16>(directory, 0); // disk
        put<quint16>(directory, 0); // internal attributes
        // Unix mode 0100644, a regular file readable by all and writable by its owner, sits in the
        // high 16 bits of the external attributes.
        put<quint32>(directory, 0100644u << 16);
        put<quint32>(directory, offset);
        directory += entry.name.toUtf8();
    }
    const quint32 directoryAt = quint32(zip.size());
    zip += directory;
    // End of central directory record: two disk numbers of zero, the entry count for this disk and
    // in all, the directory's size and where it starts, and an empty comment.
    put<quint32>(zip, 0x06054b50);
    put<quint16>(zip, 0);
    put<quint16>(zip, 0);
    put<quint16>(zip, quint16(entries.size()));
    put<quint16>(zip, quint16(entries.size()));
    put<quint32>(zip, quint32(directory.size()));
    put<quint32>(zip, directoryAt);
    put<quint16>(zip, 0);
    return zip;
}

} // namespace tv::test
