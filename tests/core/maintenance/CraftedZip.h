#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace tv::test {

// A zip archive written byte by byte, so that an entry can declare sizes its data do not have.
struct CraftedEntry {
    QString name;
    QByteArray packed;     // raw deflate data
    quint32 crc32 = 0;     // of the unpacked data
    quint64 declared = 0;  // unpacked size written in the headers
};

// Raw deflate of `size` bytes of `fill`, with the CRC-32 of those bytes, made a block at a time.
CraftedEntry deflatedRun(const QString& name, quint64 size, char fill = '\0');

QByteArray craftedZip(const std::vector<CraftedEntry>& entries);

} // namespace tv::test
