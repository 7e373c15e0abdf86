#pragma once

#include "core/base/PasswordCipher.h"
#include "core/mail/out/OutgoingMail.h"
#include "core/mail/out/sending/OutgoingQueue.h"
#include "core/mail/out/sending/SendSetup.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <vector>

namespace tv {

class Database;
class MailMessage;
class OutMailbox;
class OutgoingQueue;
class SmtpClient;
struct SmtpAccount;

enum class SendMode {
    SendWhenOnline, // send when the account's server can be reached, else queue
    QueueOnly,      // queue without trying the server
};

// The one way mail leaves the program, as a headless job: it opens its own connection to the
// database, so it may run on a worker thread; it reports through signals and honours abort()
// before each mail and within every wait for the server. A run that went online rewrites the
// SMTP transcript when it ends. Nothing queued is ever lost: a queued mail is deleted only
// after the server accepted it.
class MailSending : public QObject {
    Q_OBJECT
  public:
    MailSending(SendSetup setup, PasswordCipher passwords, QObject* parent = nullptr);
    ~MailSending() override;

    // Sends each mail through the account with this Description, or queues it. Nothing goes
    // when the account has no server or an attachment is missing. A mail is queued when the
    // server cannot be reached (no login is tried then), when a login fails (that mail and
    // every later one), when the connection breaks, or when the mode asks for it. A mail the
    // server refuses is neither sent nor queued: its error and recipient go to the errors and
    // the run goes on, as does a mail with a header value holding a line break (refused before
    // it is queued) or an attachment that cannot be read when it is built. Each mail gets the
    // account's signature; an empty sender is the account's.
    SendOutcome sendOrQueue(const QString& accountDescription, const std::vector<OutgoingMail>& mails,
                            SendMode mode = SendMode::SendWhenOnline);

    // Sends queued mails: those with these numbers in this order, or, with none named, every
    // queued mail in queue order. One login serves the mails of one account up to its
    // MaxEmailsPerLogin. A sent mail leaves the queue; one the server refuses, or with an
    // attachment that has gone, stays with a message that names it and the run goes on;
    // a failed login or an unknown account ends the run, leaving the rest queued.
    SendOutcome sendQueued(const std::vector<int>& nums = {});

    void abort() { m_abort = true; } // from any thread

    // The mail as it is queued or sent through this account: its sender, its signature.
    static QueuedMail prepared(const SmtpAccount& account, const OutgoingMail& mail);
    // The same for a mail whose text is signed already (MailBody::withSignature).
    static QueuedMail preparedSigned(const SmtpAccount& account, const OutgoingMail& mail);

  signals:
    void accountChanged(const QString& activeText); // "Active = ..."
    void statusChanged(const QString& text);
    void progressRange(int maximum);
    void progressValue(int value);
    void errorAdded(const QString& line);
    void messageAdded(const QString& text);
    void queuedMailSent(int num); // it has left the queue
    void queuedMailRefused(int num, const QString& reason); // it stays queued

  private:
    void open();
    void finish(bool wentOnline);
    bool online(const SmtpAccount& account) const;
    bool needsLogin() const;
    bool logIn(const SmtpAccount& account);
    // The plain size of the body; throws FileError when an attachment cannot be read.
    qsizetype buildMessage(const QueuedMail& mail);
    void queue(const QueuedMail& mail);
    void keepCopy(const QueuedMail& mail, const QDateTime& date, qint64 size);
    void stop(const QString& message);
    void addError(const QString& line);
    void addMessage(const QString& text);
    bool aborted() const { return m_abort; }

    SendSetup m_setup;
    PasswordCipher m_passwords;
    std::unique_ptr<MailMessage> m_message;
    std::unique_ptr<SmtpClient> m_client;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<OutgoingQueue> m_queue;
    std::unique_ptr<OutMailbox> m_outbox;
    SendOutcome m_outcome;
    std::atomic<bool> m_abort = false;
};

} // namespace tv
