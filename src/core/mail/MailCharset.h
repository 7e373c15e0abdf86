#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tv {

// Turns the bytes of a mail text into text. The declared charset is used when it is known;
// 8-bit text without one, or with one that names no known charset, is read as UTF-8 when it
// is valid UTF-8 and as windows-1252 otherwise, as mail readers do.
QString decodeMailText(const QByteArray& bytes, const QByteArray& declaredCharset);

// Text in the named charset (any name iconv knows); nothing when the charset is unknown.
std::optional<QString> decodeInCharset(const QByteArray& bytes, const QByteArray& charset);

// Where the first byte that is not part of well-formed UTF-8 stands; -1 when all of it is.
qsizetype invalidUtf8Offset(QByteArrayView bytes);

// A header's raw value with every encoded word (=?charset?Q|B?...?=) whose charset is unknown
// rewritten as UTF-8 by the same fallback, so that decoding the header loses no bytes.
QByteArray withKnownHeaderCharsets(const QByteArray& rawHeader);

} // namespace tv
