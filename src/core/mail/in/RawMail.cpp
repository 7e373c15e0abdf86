#include "mail/in/RawMail.h"

#include "base/StringRes.h"
#include "data/Record.h"

#include <QtEndian>
#include <stdexcept>

namespace tv {

namespace {

const QString RawMailField = QStringLiteral("RawMail");
// Storing runs beside the download; the fastest level keeps pace and still shrinks mail text well.
constexpr int CompressionLevel = 1;

} // namespace

QByteArray packRawMail(const QByteArray& raw) {
    QByteArray packed = qCompress(raw, CompressionLevel);
    // Room was made for the worst case; a large mail would hold it until it is stored.
    packed.squeeze();
    return packed;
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
            QString(StringRes::RawMailDamaged).arg(mail.text(QStringLiteral("UniqueID"))).toStdString());
    return raw;
}

} // namespace tv
