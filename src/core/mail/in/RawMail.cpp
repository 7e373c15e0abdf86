#include "core/mail/in/RawMail.h"

#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/Record.h"

#include <QtEndian>
#include <stdexcept>
#include <zlib.h>

namespace tv {

namespace {

const QString RawMailField = fields::EMails::RawMail;
// Storing runs beside the download; the fastest level keeps pace and still shrinks mail text well.
constexpr int CompressionLevel = 1;

// Writes what qCompress writes (the size, big-endian, then a zlib stream) with one compressor
// kept per thread: setting one up and freeing it for every mail cost more than compressing an
// order mail, as the freed memory went back to the system each time.
class Compressor {
  public:
    Compressor() {
        if (deflateInit(&m_stream, CompressionLevel) != Z_OK)
            throw std::bad_alloc();
    }
    ~Compressor() { deflateEnd(&m_stream); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    QByteArray pack(const QByteArray& raw) {
        if (raw.isEmpty())
            return QByteArray(4, '\0');
        deflateReset(&m_stream);
        QByteArray packed(qsizetype(4 + deflateBound(&m_stream, uLong(raw.size()))), Qt::Uninitialized);
        qToBigEndian(quint32(raw.size()), packed.data());
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
        m_stream.avail_in = uInt(raw.size());
        m_stream.next_out = reinterpret_cast<Bytef*>(packed.data() + 4);
        m_stream.avail_out = uInt(packed.size() - 4);
        if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END)
            throw std::runtime_error("compressing a mail failed");
        packed.resize(qsizetype(4 + m_stream.total_out));
        // Room was made for the worst case; a large mail would hold it until it is stored.
        packed.squeeze();
        return packed;
    }

  private:
    z_stream m_stream{};
};

} // namespace

QByteArray packRawMail(const QByteArray& raw) {
    thread_local Compressor compressor;
    return compressor.pack(raw);
}

std::optional<QByteArray> rawMailOf(const Record& mail) {
    const QVariant value = mail.value(RawMailField);
    if (value.isNull())
        return std::nullopt;
    const QByteArray packed = value.toByteArray();
    // qCompress puts the unpacked size first; an empty result is only right for an empty mail.
    const bool emptyMail = packed.size() >= 4 && qFromBigEndian<quint32>(packed.constData()) == 0;
    QByteArray raw = qUncompress(packed);
    if (raw.isEmpty() && !emptyMail)
        throw std::runtime_error(
            QString(StringRes::RawMailDamaged).arg(mail.text(fields::EMails::UniqueID)).toStdString());
    return raw;
}

} // namespace tv
