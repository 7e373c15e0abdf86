#pragma once

#include <QDateTime>
#include <QStringView>
#include <optional>

namespace tv {

// Reads the date text of a mail header in the forms order mails come with:
//   "Tue, 05 Jan 2004 12:34:56 -0500", "5 Jan 04 9:05:07", "Mon Jan  5 12:34:56 2004",
//   "12/25/2004 10:00:00", "2004/12/25 10:00:00", "1/25/2004 8:15:00", "1/25/04 8:15:00".
// The time zone is ignored: the result is the date and time as written, held as UTC so that no
// local clock rules apply to it. Nothing when the text cannot be read (no month name and no
// slash, a piece that is not a number, an impossible date).
std::optional<QDateTime> parseMailDate(QStringView text);

} // namespace tv
