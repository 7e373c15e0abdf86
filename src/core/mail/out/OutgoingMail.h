#pragma once

#include <QString>
#include <QStringList>

namespace tv {

// One mail to one recipient, as a window or command hands it over to be sent or queued.
struct OutgoingMail {
    QString senderName; // empty name and address: the account's Name and Address
    QString senderAddress;
    QString toName;
    QString toAddress;
    QString subject;
    QString text;            // rich text as stored (HTML, or plain), without the signature
    QStringList attachments; // file paths
};

// How a send or queue run ended. Errors are the lines of an error list; messages are texts
// for message boxes (the offline notice, an attachment that could not be read, a refusal of
// a queued mail).
struct SendOutcome {
    int sent = 0;
    int queued = 0;
    int handled = 0; // mails dealt with in order (sent, queued or refused); the rest were not tried
    bool stopped = false; // refused before anything went: no server, a missing attachment, offline
    bool nothingQueued = false; // a queue run found none of its mails in the queue
    bool aborted = false;
    QStringList errors;
    QStringList messages;
};

} // namespace tv
