#pragma once

#include <QByteArray>
#include <optional>

namespace tv {

class Record;

// A retrieved mail keeps its original bytes, compressed, beside the fields parsed from it, so
// that it can be shown as source or read again and a decoding fault never destroys it.
QByteArray packRawMail(const QByteArray& raw);

// The original bytes of a stored mail (a record of EMails); nothing for mails stored without
// them. Throws std::runtime_error when the kept bytes are damaged.
std::optional<QByteArray> rawMailOf(const Record& mail);

} // namespace tv
