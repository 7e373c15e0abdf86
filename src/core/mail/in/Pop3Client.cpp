/*
 * Drives a POP3 dialogue over one LineConnection. login() opens, authenticates and reads the
 * message count and pipelining support. Each later single-line command goes through command(),
 * which sends one line, reads one status line and turns anything but a positive reply into a
 * refusal. Multi-line replies are read under a size bound chosen per command. RETR is split into
 * requestRaw() and receiveRaw(), and m_repliesDue counts the RETR replies still unread, so no
 * other command's reply can be mixed up with them.
 */
#include "core/mail/in/Pop3Client.h"

#include "core/base/StringRes.h"
#include "core/mail/MailError.h"
#include "core/mail/MailMessage.h"

namespace tv {

namespace {

bool isPositive(const QByteArray& reply) {
    // "+OK" alone or followed by a space counts as positive; "+OKAY" or "-ERR" does not.
    return reply == "+OK" || reply.startsWith("+OK ");
}

// How much a multi-line reply may hold before the session is given up: a misbehaving server
// must not fill the memory. A listing line is at most 512 octets; a mail may arrive with every
// line end doubled against the size the server listed for it.
constexpr qint64 KiB = 1024;
constexpr qint64 MostCapabilities = 64 * KiB;
constexpr qint64 MostListingLine = 512;
constexpr qint64 MostHeaders = 16 * KiB * KiB;
constexpr qint64 MostUnlistedMail = 256 * KiB * KiB;

qint64 mostMailBytes(qint64 listedSize) {
    // Example: a mail listed at 10,000 bytes may bring 2*10000 + 1048576 = 1,068,576 bytes. A size
    // of 0 or less means it was not listed, and the bound is 256 MiB.
    return listedSize > 0 ? 2 * listedSize + KiB * KiB : MostUnlistedMail;
}

} // namespace

Pop3Client::Pop3Client(MailMessage& message) : m_message(message) {
    m_endpoint.port = DefaultPort;
}

QByteArray Pop3Client::command(const QByteArray& line) {
    // While a RETR reply is due, the next line read would belong to it and not to this command.
    Q_ASSERT(m_repliesDue == 0);
    m_connection.sendLine(line);
    const QByteArray reply = m_connection.readLine();
    if (!isPositive(reply))
        throw MailError(MailError::Kind::ServerRefusal, QString::fromUtf8(reply));
    return reply;
}

void Pop3Client::login() {
    // Count, selection and pipelining are reset before connecting, so a failed login leaves none
    // of the previous session's values behind.
    disconnect();
    m_count = 0;
    m_current = 0;
    m_pipelining = false;
    const QByteArray user = m_endpoint.user.toUtf8();
    const QByteArray password = m_endpoint.password.toUtf8();
    // A line break in the user or password would end the USER or PASS line early and let the rest
    // reach the server as a command of its own.
    for (const QByteArray& value : {user, password}) {
        if (value.contains('\r') || value.contains('\n'))
            throw MailError(MailError::Kind::InvalidInput, QString(StringRes::LineBreakInLogin));
    }
    try {
        m_connection.open(m_endpoint);
        const QByteArray greeting = m_connection.readLine();
        if (!isPositive(greeting))
            throw MailError(MailError::Kind::ServerRefusal, QString::fromUtf8(greeting));
        if (m_endpoint.security == MailSecurity::StartTls) {
            command("STLS");
            // TLS starts only after the server accepts STLS. A refusal throws first, so the
            // credentials are never sent on the plain connection.
            m_connection.startTls();
        }
        command("USER " + user);
        command("PASS " + password);
        // "+OK count size"
        const QByteArray status = command("STAT");
        const QList<QByteArray> words = status.split(' ');
        bool ok = false;
        // Example: "+OK 3 4200" splits into "+OK", "3", "4200" and gives 3. A reply with no count,
        // or a count that is not a number, leaves ok false and raises a refusal.
        m_count = words.size() > 1 ? words.at(1).toInt(&ok) : 0;
        if (!ok || m_count < 0)
            throw MailError(MailError::Kind::ServerRefusal, QString::fromUtf8(status));
        m_pipelining = listsPipelining();
    } catch (...) {
        m_count = 0;
        m_connection.close();
        throw;
    }
}

void Pop3Client::select(int index) {
    // Example: with 5 messages, select(7) picks 4 and select(-1) picks 0. With no messages, every
    // index picks 0.
    m_current = std::clamp(index, 0, std::max(0, m_count - 1));
}

QStringList Pop3Client::uniqueIds() {
    return optionalListing("UIDL");
}

QList<qint64> Pop3Client::sizes() {
    QList<qint64> result;
    for (const QString& size : optionalListing("LIST"))
        result << size.toLongLong();
    return result;
}

// Asked after the login: a server may list other capabilities before it.
bool Pop3Client::listsPipelining() {
    const std::optional<QByteArray> capabilities = optionalMultiLine("CAPA", MostCapabilities);
    if (!capabilities)
        return false;
    for (const QByteArray& line : capabilities->split('\n')) {
        if (line.trimmed().compare("PIPELINING", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList Pop3Client::optionalListing(const QByteArray& verb) {
    // The bound grows with the mailbox: 100 messages allow 65,536 + 100*512 = 116,736 bytes.
    const std::optional<QByteArray> body =
        optionalMultiLine(verb, MostCapabilities + m_count * MostListingLine);
    return body ? listing(*body) : QStringList();
}

std::optional<QByteArray> Pop3Client::optionalMultiLine(const QByteArray& verb, qint64 maxSize) {
    try {
        command(verb);
    } catch (const MailError& e) {
        // A connection failure ends the session and passes on. Only a refusal by the server
        // becomes "nothing".
        if (e.isConnection())
            throw;
        return std::nullopt; // the session goes on: a refused command ends nothing in POP3
    }
    return m_connection.readData(maxSize);
}

void Pop3Client::retrieveHeaders() {
    m_message.reset();
    // Asks for the headers and one body line; the number sent is the 1-based form of m_current.
    command("TOP " + currentNumber() + " 1");
    m_message.parse(m_connection.readData(MostHeaders));
}

void Pop3Client::retrieve(const std::function<void(qint64)>& onProgress) {
    m_message.reset();
    m_message.parse(retrieveRaw(onProgress));
}

QByteArray Pop3Client::retrieveRaw(const std::function<void(qint64)>& onProgress, qint64 listedSize) {
    requestRaw();
    return receiveRaw(onProgress, listedSize);
}

void Pop3Client::requestRaw() {
    Q_ASSERT(m_repliesDue == 0 || m_pipelining);
    // Only queued here. The count rises so that receiveRaw() knows a reply is owed and command()
    // will assert.
    m_connection.queueLine("RETR " + currentNumber());
    ++m_repliesDue;
}

QByteArray Pop3Client::receiveRaw(const std::function<void(qint64)>& onProgress, qint64 listedSize) {
    Q_ASSERT(m_repliesDue > 0);
    // The count drops before the read, so it still matches the replies left when the read fails or
    // the server refuses.
    --m_repliesDue;
    const QByteArray reply = m_connection.readLine();
    if (!isPositive(reply)) {
        // The replies still due would be read as this one's: the session cannot go on.
        if (m_repliesDue > 0)
            disconnect();
        throw MailError(MailError::Kind::ServerRefusal, QString::fromUtf8(reply));
    }
    return m_connection.readData(mostMailBytes(listedSize), onProgress, listedSize);
}

void Pop3Client::remove() {
    command("DELE " + currentNumber());
}

bool Pop3Client::logout() {
    // Nothing was open, so nothing was signed off and no deletion is carried out; the result is
    // false.
    if (!m_connection.isOpen()) {
        m_connection.close();
        return false;
    }
    bool signedOff = false;
    try {
        command("QUIT");
        signedOff = true;
    } catch (const MailError&) {
        // Refused or cut off: the server keeps every message.
    }
    m_connection.close();
    return signedOff;
}

void Pop3Client::disconnect() {
    m_connection.close();
    // Dropping the connection also drops every reply still due, so the next session starts with
    // none owed.
    m_repliesDue = 0;
}

QStringList Pop3Client::listing(const QByteArray& body) const {
    // One slot per message, left empty where the server lists nothing. Example: the line "2 abc"
    // sets slot 1 to "abc". Numbers outside 1..count, and lines with fewer than two words, are
    // ignored.
    QStringList values(m_count);
    for (const QByteArray& raw : body.split('\n')) {
        const QList<QByteArray> words = raw.trimmed().split(' ');
        if (words.size() < 2)
            continue;
        const int number = words.at(0).toInt();
        if (number >= 1 && number <= m_count)
            values[number - 1] = QString::fromUtf8(words.at(1));
    }
    return values;
}

} // namespace tv
