/*
 * Sends outgoing mails through an SMTP account or puts them in the outgoing queue, and later sends
 * what was queued. Each run opens its own Database, OutgoingQueue and OutMailbox in open and drops
 * them in finish, which the local done lambda calls on every exit. One MailMessage is shared with
 * the SmtpClient: buildMessage fills it and send transmits it. Errors and messages go both into
 * the SendOutcome and out through signals, and aborted is checked between steps and by the client
 * while it waits.
 */
#include "core/mail/out/sending/MailSending.h"

#include "core/base/DbError.h"
#include "core/base/FileError.h"
#include "core/base/StringRes.h"
#include "core/data/Database.h"
#include "core/mail/MailError.h"
#include "core/mail/MailMessage.h"
#include "core/mail/OnlineCheck.h"
#include "core/mail/out/MailBody.h"
#include "core/mail/out/RecipientText.h"
#include "core/mail/out/SmtpClient.h"
#include "core/mail/out/sending/OutMailbox.h"
#include "core/mail/out/sending/OutgoingQueue.h"
#include "core/mail/out/sending/SmtpAccount.h"

#include <QFileInfo>
#include <QHash>

namespace tv {

namespace {

QString errorText(const std::exception& e) {
    // MailError and DbError carry their own text; any other exception falls back to what().
    if (const auto* mail = dynamic_cast<const MailError*>(&e))
        return mail->text();
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

// A header value holding a line break could add headers or commands: such a mail is refused
// when it is handed over, never queued to fail at every later run.
std::optional<QString> lineBreakIn(const QueuedMail& mail) {
    for (const QString* value :
         {&mail.senderName, &mail.senderAddress, &mail.toName, &mail.toAddress, &mail.subject}) {
        if (RecipientText::holdsLineBreak(*value))
            return QString(StringRes::LineBreakInMail).arg(value->simplified());
    }
    return std::nullopt;
}

// The mail number fills the first place, then the address, subject and reason fill the next three.
QString queuedMailLine(const QueuedMail& mail, const QString& reason) {
    return QString(StringRes::QueuedMailRefused).arg(mail.num).arg(mail.toAddress, mail.subject, reason);
}

} // namespace

MailSending::MailSending(SendSetup setup, PasswordCipher passwords, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_passwords(std::move(passwords)),
      m_message(std::make_unique<MailMessage>()), m_client(std::make_unique<SmtpClient>(*m_message)) {
    // The client asks this while it waits on the server, so an abort can end a session in the
    // middle of a reply.
    m_client->setAbortCheck([this] { return aborted(); });
}

MailSending::~MailSending() = default;

void MailSending::open() {
    m_outcome = {};
    // The outcome is cleared here, so each run reports only its own mails.
    m_db = std::make_unique<Database>(m_setup.databaseFile);
    m_queue = std::make_unique<OutgoingQueue>(*m_db);
    m_outbox = std::make_unique<OutMailbox>(*m_db);
}

void MailSending::finish(bool wentOnline) {
    if (wentOnline)
        m_client->transcript().save(m_setup.transcriptFile);
    m_outcome.aborted = aborted();
    // The outbox and queue are dropped before the Database they were built on.
    m_outbox.reset();
    m_queue.reset();
    m_db.reset();
}

bool MailSending::online(const SmtpAccount& account) const {
    try {
        const MailEndpoint endpoint = account.endpoint(m_passwords, m_setup.timeoutSeconds);
        return canReachServer(endpoint.host, endpoint.port, m_setup.onlineCheckSeconds);
    } catch (const std::exception&) {
        // The password is unreadable: the login will say so.
        MailEndpoint endpoint;
        // The fallback endpoint holds only the host and port, which is enough for the reachability
        // test; a port of 0 or less becomes port 25.
        endpoint.port = account.port > 0 ? account.port : SmtpClient::DefaultPort;
        endpoint.setHostText(account.server);
        return canReachServer(endpoint.host, endpoint.port, m_setup.onlineCheckSeconds);
    }
}

bool MailSending::needsLogin() const {
    const int sent = m_client->sentSinceLogin();
    // This matches the test in SmtpClient::send, so a login done here is not repeated there.
    return !m_client->isConnected() || (sent > 0 && sent >= std::max(0, m_client->maxPerLogin()));
}

bool MailSending::logIn(const SmtpAccount& account) {
    emit statusChanged(QString(StringRes::LoggingIntoServer));
    QString reason;
    try {
        m_client->setEndpoint(account.endpoint(m_passwords, m_setup.timeoutSeconds));
        m_client->setMaxPerLogin(account.maxPerLogin);
        m_client->login();
        return true;
    } catch (const std::exception& e) {
        reason = errorText(e).trimmed();
    }
    // A failed login leaves the client disconnected.
    m_client->disconnect();
    // An aborted run adds no error for the failed login, and an empty reason is replaced by the
    // general could-not-log-in text.
    if (!aborted())
        addError(QString(StringRes::AccountError)
                     .arg(account.description, reason.isEmpty() ? QString(StringRes::CouldNotLogIntoSmtp) : reason));
    return false;
}

QueuedMail MailSending::prepared(const SmtpAccount& account, const OutgoingMail& mail) {
    // The signature is added to the text only after the account's other fields are filled in.
    QueuedMail ready = preparedSigned(account, mail);
    ready.text = MailBody::withSignature(mail.text, account.signature);
    return ready;
}

QueuedMail MailSending::preparedSigned(const SmtpAccount& account, const OutgoingMail& mail) {
    QueuedMail ready;
    ready.account = account.description;
    // A mail with either a sender name or a sender address keeps both of its own, even if one is
    // empty; only a mail with neither takes the account's.
    const bool ownSender = !mail.senderName.isEmpty() || !mail.senderAddress.isEmpty();
    ready.senderName = ownSender ? mail.senderName : account.senderName;
    ready.senderAddress = ownSender ? mail.senderAddress : account.senderAddress;
    ready.subject = mail.subject;
    ready.toName = mail.toName;
    ready.toAddress = mail.toAddress;
    ready.text = mail.text;
    ready.attachments = mail.attachments;
    return ready;
}

// A mail never goes without one of its files: one that cannot be read makes the build fail
// with a text that names it.
qsizetype MailSending::buildMessage(const QueuedMail& mail) {
    // The shared message is reset and its attachments cleared, so nothing from the previous mail
    // is carried over.
    m_message->reset();
    m_message->setSender(mail.senderName, mail.senderAddress);
    m_message->addRecipient(mail.toName, mail.toAddress);
    m_message->setSubject(mail.subject);
    // The returned size is what keepCopy records for a sent mail.
    const qsizetype plainSize = MailBody::setMessageBody(*m_message, mail.text, m_setup.plainText);
    m_message->clearAttachments();
    for (const QString& path : mail.attachments) {
        if (!QFileInfo(path).isFile())
            throw FileError(QString(StringRes::AttachmentNotFound).arg(path));
        try {
            m_message->addAttachmentFile(path);
        } catch (const std::runtime_error& e) {
            throw FileError(QString(StringRes::CannotReadFile).arg(path, QString::fromUtf8(e.what())));
        }
    }
    return plainSize;
}

void MailSending::queue(const QueuedMail& mail) {
    try {
        // A queue write that fails is reported and the run goes on; queued counts only the mails
        // actually stored.
        m_queue->add(mail);
        ++m_outcome.queued;
    } catch (const DbError& e) {
        addError(e.message());
    }
}

void MailSending::keepCopy(const QueuedMail& mail, const QDateTime& date, qint64 size) {
    if (!m_setup.keepSentCopy)
        return;
    m_outbox->keep({date, mail.senderName, mail.senderAddress, mail.toAddress, mail.subject, mail.text, size});
}

void MailSending::stop(const QString& message) {
    m_outcome.stopped = true;
    addMessage(message);
}

SendOutcome MailSending::sendOrQueue(const QString& accountDescription, const std::vector<OutgoingMail>& mails,
                                     SendMode mode) {
    open();
    bool wentOnline = false;
    // done captures wentOnline by reference, so its value at the moment of return decides whether
    // the transcript is saved.
    const auto done = [&] {
        finish(wentOnline);
        return m_outcome;
    };
    const std::optional<SmtpAccount> account = SmtpAccount::find(*m_db, accountDescription);
    if (!account || !account->hasServer()) {
        stop(QString(StringRes::NoSmtpServer));
        return done();
    }
    for (const OutgoingMail& mail : mails) {
        // Every attachment of every mail is checked before anything is sent, so one missing file
        // stops the whole batch.
        for (const QString& path : mail.attachments) {
            if (!QFileInfo(path).isFile()) {
                stop(QString(StringRes::AttachmentNotFound).arg(path));
                return done();
            }
        }
    }
    emit accountChanged(QString(StringRes::ActiveAccount).arg(account->description));
    emit statusChanged(QString(StringRes::Initializing));
    emit progressRange(int(mails.size()));
    emit progressValue(0);

    // The run is online only when sending was asked for and the server answers; otherwise every
    // mail goes to the queue.
    bool sending = mode == SendMode::SendWhenOnline && online(*account);
    wentOnline = sending;
    for (size_t n = 0; n < mails.size() && !aborted(); ++n) {
        emit progressValue(int(n + 1));
        const QueuedMail mail = prepared(*account, mails[n]);
        // A mail holding a line break is counted as handled but is neither sent nor queued.
        if (const std::optional<QString> refusal = lineBreakIn(mail)) {
            addError(*refusal);
            addError(
                QString(StringRes::RecipientLine).arg(mail.toName.simplified(), mail.toAddress.simplified()));
            m_outcome.handled = int(n + 1);
            continue;
        }
        // A failed login turns sending off, so this mail and the rest are queued.
        if (sending && needsLogin())
            sending = logIn(*account);
        if (aborted())
            break;
        emit statusChanged(QString(sending ? StringRes::SendingEmails : StringRes::OfflineSavingToQueue));
        if (!sending) {
            queue(mail);
            m_outcome.handled = int(n + 1);
            continue;
        }
        try {
            qsizetype size = 0;
            try {
                size = buildMessage(mail);
            } catch (const FileError& e) {
                // A file that cannot be attached skips only this mail, and the mail is not queued.
                addError(e.message());
                addError(QString(StringRes::RecipientLine).arg(mail.toName, mail.toAddress));
                m_outcome.handled = int(n + 1);
                continue;
            }
            m_client->send();
            ++m_outcome.sent;
            keepCopy(mail, QDateTime::currentDateTime(), size);
        } catch (const MailError& e) {
            if (aborted())
                break;
            addError(e.text());
            if (e.isConnection()) {
                // The server may be gone for good: this mail and the rest wait in the queue.
                m_client->disconnect();
                sending = false;
                queue(mail);
            } else {
                // Other failures, such as a refused recipient, drop only this mail, with an error
                // naming its recipient.
                addError(QString(StringRes::RecipientLine).arg(mail.toName, mail.toAddress));
            }
        } catch (const std::exception& e) {
            // Any other exception ends the loop, leaving handled at the last mail finished.
            addError(errorText(e));
            break;
        }
        m_outcome.handled = int(n + 1);
    }
    // The connection is closed without QUIT at the end of the run.
    m_client->disconnect();
    if (m_outcome.queued > 0)
        addMessage(QString(StringRes::QueuedWhileOffline));
    return done();
}

SendOutcome MailSending::sendQueued(const std::vector<int>& nums) {
    open();
    bool wentOnline = false;
    // Unlike sendOrQueue, this run signs off with QUIT when a session is still open.
    const auto done = [&] {
        if (m_client->isConnected())
            m_client->logout();
        finish(wentOnline);
        return m_outcome;
    };
    // One mail in memory at a time; a mail deleted since it was listed is passed over.
    const std::vector<int> queued = nums.empty() ? m_queue->numbers() : nums;
    // An empty list means every queued mail. firstFound skips numbers whose mail is gone, and the
    // account of that first mail is the one checked for being online.
    size_t firstFound = 0;
    std::optional<QueuedMail> first;
    while (firstFound < queued.size() && !(first = m_queue->find(queued[firstFound])))
        ++firstFound;
    if (!first) {
        m_outcome.nothingQueued = true;
        stop(QString(StringRes::NoRecordsMatch));
        return done();
    }
    // Accounts are looked up once per case-folded description, so an account that is missing is
    // remembered as missing too.
    QHash<QString, std::optional<SmtpAccount>> accounts;
    const auto accountNamed = [&](const QString& description) -> const std::optional<SmtpAccount>& {
        const QString key = description.toCaseFolded();
        if (!accounts.contains(key))
            accounts.insert(key, SmtpAccount::find(*m_db, description));
        return accounts[key];
    };
    // An account that cannot be found skips this check; the loop then stops on it with an error.
    if (const std::optional<SmtpAccount>& account = accountNamed(first->account); account && !online(*account)) {
        stop(QString(StringRes::LogOntoProvider));
        return done();
    }
    wentOnline = true;
    emit accountChanged(QString(StringRes::ActiveNone));
    emit statusChanged(QString(StringRes::Initializing));
    emit progressRange(int(queued.size()));
    emit progressValue(0);

    QString active;
    for (size_t n = firstFound; n < queued.size() && !aborted(); ++n) {
        // The first mail, already loaded, is moved rather than read again.
        const std::optional<QueuedMail> found = n == firstFound ? std::move(first) : m_queue->find(queued[n]);
        if (!found)
            continue;
        const QueuedMail& mail = *found;
        emit progressValue(int(n + 1));
        const std::optional<SmtpAccount>& account = accountNamed(mail.account);
        if (!account) {
            addError(QString(StringRes::SmtpAccountNotFound).arg(mail.account));
            break;
        }
        const QString sending = QString(StringRes::SendingSubject).arg(mail.subject);
        emit statusChanged(sending);
        try {
            buildMessage(mail);
        } catch (const FileError& e) {
            // A mail whose attachment fails stays in the queue and is reported through
            // queuedMailRefused.
            addMessage(queuedMailLine(mail, e.message()));
            emit queuedMailRefused(mail.num, e.message());
            continue;
        }
        bool loggedIn = true;
        // A change of account signs off the old session and logs in to the new one. Within the
        // same account, needsLogin decides when the batch limit calls for a fresh login.
        if (account->description != active) {
            emit accountChanged(QString(StringRes::ActiveAccount).arg(account->description));
            m_client->logout();
            loggedIn = logIn(*account);
            active = account->description;
        } else if (needsLogin()) {
            loggedIn = logIn(*account);
        }
        // A failed login ends the whole run, leaving the remaining mails queued.
        if (!loggedIn || aborted())
            break;
        emit statusChanged(sending);
        try {
            m_client->send();
        } catch (const MailError& e) {
            if (aborted())
                break;
            // A refused mail stays queued, and the run goes on with the next one.
            addMessage(queuedMailLine(mail, e.text()));
            emit queuedMailRefused(mail.num, e.text());
            continue;
        }
        ++m_outcome.sent;
        // A mail is removed from the queue only after it went out.
        try {
            m_queue->remove(mail.num);
        } catch (const DbError& e) {
            // Sent, yet still queued: stop and say so rather than go on.
            addError(e.message());
            break;
        }
        emit queuedMailSent(mail.num);
        // The kept copy is dated today at midnight and takes the size stored in the queue.
        keepCopy(mail, QDateTime(QDate::currentDate(), QTime(0, 0)), mail.storedSize);
    }
    return done();
}

void MailSending::addError(const QString& line) {
    // Each error is kept in the outcome and also emitted at once.
    m_outcome.errors << line;
    emit errorAdded(line);
}

void MailSending::addMessage(const QString& text) {
    m_outcome.messages << text;
    emit messageAdded(text);
}

} // namespace tv
