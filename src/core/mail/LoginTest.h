#pragma once

#include "core/mail/MailEndpoint.h"
#include "core/mail/MailMessage.h"
#include "core/mail/ProtocolTranscript.h"

#include <QString>

namespace tv {

// A trial login on a mail account before it is used: connects, logs in and signs off again,
// touching no mail. Returns what the server said, one reply per line; throws MailError.
// A template over the client, so that this folder needs neither protocol's client.
namespace LoginTest {

// The server's lines of the transcript; secrets never reach it.
QString serverReplies(const ProtocolTranscript& transcript);

template <typename Client> QString trial(const MailEndpoint& endpoint) {
    MailMessage message;
    Client client(message);
    client.setEndpoint(endpoint);
    client.login();
    const QString replies = serverReplies(client.transcript());
    client.logout();
    return replies;
}

} // namespace LoginTest

} // namespace tv
