#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace tv {

// The date and time of a mail's Date header in Internet form ("Tue, 05 Jan 2004 12:34:56 -0500",
// "5 Jan 04 9:05:07"); the time zone is ignored. Nothing when the text cannot be read.
std::optional<QDateTime> readHeaderDate(const QString& text);

} // namespace tv
