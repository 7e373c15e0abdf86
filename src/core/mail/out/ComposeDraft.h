#pragma once

#include "core/mail/MailMessage.h"

#include <QString>

namespace tv {

class Database;

// What the compose window starts with in each of its three ways of opening. From is always
// the account's sender; the text is a stored rich text (HTML) or empty. Recipient and sender
// stay as parts, so a name holding "<" or a quote cannot change where the mail goes.
struct ComposeDraft {
    MailAddress to;
    MailAddress from;
    QString subject;
    QString text;

    // An empty mail.
    static ComposeDraft newMail(const Database& db, const QString& account);
    // An answer to a stored mail (its row): to its sender, "Re: " and its subject, and, when the
    // account copies the original, its lines each behind the account's quote delimiter.
    static ComposeDraft reply(const Database& db, const QString& account, qint64 mailRowId);
    // A mail to the maker's support; versionLabel is what the about box shows ("Version 1.5").
    static ComposeDraft support(const Database& db, const QString& account,
                                const MailAddress& supportRecipient, const QString& versionLabel);
};

} // namespace tv
