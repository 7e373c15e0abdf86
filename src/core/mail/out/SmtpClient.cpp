/*
 * Runs an SMTP session over a LineConnection for the one MailMessage it was given. login opens the
 * connection, checks the greeting, says hello, upgrades with STARTTLS when asked, and
 * authenticates. send opens the envelope through command, streams the encoded mail and counts it,
 * so a later send can log in anew. readReply gathers replies that span several lines, and command
 * checks their class and raises a MailError on a refusal.
 */
#include "core/mail/out/SmtpClient.h"

#include "core/base/StringRes.h"
#include "core/mail/MailError.h"
#include "core/mail/MailMessage.h"

namespace tv {

namespace {

// A reply is a few lines; EHLO lists a dozen. A server that goes on and on is given up.
constexpr qsizetype MostReplyBytes = 64 * 1024;

QByteArray angled(const QString& address) {
    return '<' + address.trimmed().toUtf8() + '>';
}

// AUTH mechanisms named by the EHLO reply, in either of the forms servers use.
QList<QByteArray> authMechanisms(const QList<QByteArray>& capabilities) {
    for (const QByteArray& line : capabilities) {
        const QByteArray upper = line.toUpper();
        // Both "AUTH PLAIN LOGIN" and "AUTH=PLAIN LOGIN" give PLAIN and LOGIN, upper-cased; only
        // the first AUTH line is read.
        if (upper.startsWith("AUTH ") || upper.startsWith("AUTH="))
            return upper.mid(5).simplified().split(' ');
    }
    return {};
}

} // namespace

SmtpClient::SmtpClient(MailMessage& message) : m_message(message) {
    m_endpoint.port = DefaultPort;
}

SmtpClient::Reply SmtpClient::readReply() {
    Reply reply;
    for (qsizetype size = 0;;) {
        const QByteArray line = m_connection.readLine();
        size += line.size();
        // The running size of all lines is checked before any parsing, so a reply over the limit
        // closes the connection whatever it holds.
        if (size > MostReplyBytes) {
            m_connection.close();
            throw MailError(MailError::Kind::Connection,
                            QString(StringRes::ReplyTooLarge).arg(MostReplyBytes));
        }
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        // A line that does not start with a three-digit code is taken as a refusal.
        if (!ok || line.size() < 3)
            throw MailError(MailError::Kind::ServerRefusal, QString::fromUtf8(line));
        reply.code = code;
        reply.lines << line.mid(4);
        reply.last = line;
        // "250-SIZE 1000" goes on to the next line, while "250 OK" or a bare "250" ends the reply.
        // Only the code of the last line is kept.
        if (line.size() == 3 || line.at(3) != '-')
            return reply;
    }
}

SmtpClient::Reply SmtpClient::command(const QByteArray& line, int expectedClass) {
    m_connection.sendLine(line);
    Reply reply = readReply();
    // Only the first digit is compared: with expectedClass 2, both 250 and 235 pass.
    if (reply.code / 100 != expectedClass)
        throw MailError(MailError::Kind::ServerRefusal, QString::fromUtf8(reply.last));
    return reply;
}

QList<QByteArray> SmtpClient::hello() {
    const QByteArray domain = m_connection.localAddressLiteral();
    m_connection.sendLine("EHLO " + domain);
    const Reply reply = readReply();
    if (reply.code / 100 == 2)
        return reply.lines.mid(1); // after the greeting line: one capability per line
    // HELO names no capabilities, so no PLAIN is seen and authentication falls back to AUTH LOGIN.
    command("HELO " + domain, 2);
    return {};
}

void SmtpClient::authenticate(const QList<QByteArray>& capabilities) {
    const QByteArray user = m_endpoint.user.toUtf8();
    const QByteArray password = m_endpoint.password.toUtf8();
    if (authMechanisms(capabilities).contains("PLAIN")) {
        // The PLAIN token is an empty authorization identity, a zero byte, the user, another zero
        // byte and the password, all base64 encoded.
        command("AUTH PLAIN " + ('\0' + user + '\0' + password).toBase64(), 2);
        return;
    }
    // AUTH LOGIN expects a 3xx prompt after the command and after the user, then 2xx after the
    // password.
    command("AUTH LOGIN", 3);
    command(user.toBase64(), 3);
    command(password.toBase64(), 2);
}

void SmtpClient::login() {
    logout();
    try {
        m_connection.open(m_endpoint);
        const Reply greeting = readReply();
        if (greeting.code != 220)
            throw MailError(MailError::Kind::ServerRefusal, QString::fromUtf8(greeting.last));
        QList<QByteArray> capabilities = hello();
        if (m_endpoint.security == MailSecurity::StartTls) {
            command("STARTTLS", 2);
            m_connection.startTls();
            capabilities = hello(); // what was offered in the clear counts for nothing
        }
        if (!m_endpoint.user.isEmpty())
            authenticate(capabilities);
    } catch (...) {
        m_connection.close();
        throw;
    }
    m_sentSinceLogin = 0;
}

void SmtpClient::checkMessage() const {
    QStringList values{m_message.senderAddress(), m_message.senderName(), m_message.subject()};
    for (const MailAddress& to : m_message.recipients())
        values << to.address << to.name;
    for (const QString& value : values) {
        if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
            throw MailError(MailError::Kind::InvalidInput,
                            QString(StringRes::LineBreakInMail).arg(value.simplified()));
    }
}

void SmtpClient::send() {
    checkMessage();
    // With a limit of 0 or less, any count above zero forces a login, so every mail after the
    // first logs in again.
    if (!isConnected() || (m_sentSinceLogin > 0 && m_sentSinceLogin >= m_maxPerLogin))
        login();

    const QByteArray mime = m_message.toMime();
    try {
        command("MAIL FROM:" + angled(m_message.senderAddress()), 2);
        for (const MailAddress& to : m_message.recipients())
            command("RCPT TO:" + angled(to.address), 2);
        command("DATA", 3);
    } catch (const MailError& e) {
        // A refused mail must not leave its envelope behind for the next one.
        if (!e.isConnection() && isConnected()) {
            // RSET is sent only when the connection is still open after a failure that is not a
            // connection error. A failing RSET is swallowed, so the first error is the one
            // reported.
            try {
                command("RSET", 2);
            } catch (const MailError&) {
            }
        }
        throw;
    }
    m_connection.sendData(mime);
    // The reply to the data tells whether the server accepted the mail; only then is the mail
    // counted.
    const Reply accepted = readReply();
    if (accepted.code / 100 != 2)
        throw MailError(MailError::Kind::ServerRefusal, QString::fromUtf8(accepted.last));
    ++m_sentSinceLogin;
}

void SmtpClient::logout() {
    if (m_connection.isOpen()) {
        try {
            command("QUIT", 2);
        } catch (const MailError&) {
            // Gone either way.
        }
    }
    m_connection.close();
}

void SmtpClient::disconnect() {
    m_connection.close();
}

} // namespace tv
