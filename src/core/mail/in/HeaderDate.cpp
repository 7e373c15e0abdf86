#include "mail/in/HeaderDate.h"

namespace tv {

std::optional<QDateTime> readHeaderDate(const QString& text) {
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::RFC2822Date);
    if (!parsed.isValid())
        return std::nullopt;
    return QDateTime(parsed.date(), parsed.time());
}

} // namespace tv
