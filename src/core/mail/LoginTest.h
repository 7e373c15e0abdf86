#pragma once

#include "mail/MailEndpoint.h"

#include <QString>

namespace tv {

// A trial login on a mail account before it is used: connects, logs in and signs off again,
// touching no mail. Returns what the server said, one reply per line; throws MailError.
namespace LoginTest {
QString pop3(const MailEndpoint& endpoint);
QString smtp(const MailEndpoint& endpoint);
} // namespace LoginTest

} // namespace tv
