#pragma once

#include <QByteArray>
#include <QString>

namespace tv {

// Turns the bytes of a mail text into text. The declared charset is used when it is known;
// 8-bit text without one, or with one that names no known charset, is read as UTF-8 when it
// is valid UTF-8 and as windows-1252 otherwise, as mail readers do.
QString decodeMailText(const QByteArray& bytes, const QByteArray& declaredCharset);

// A header's raw value with every encoded word (=?charset?Q|B?...?=) whose charset is unknown
// rewritten as UTF-8 by the same fallback, so that decoding the header loses no bytes.
QByteArray withKnownHeaderCharsets(const QByteArray& rawHeader);

} // namespace tv
