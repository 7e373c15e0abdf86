#include "mail/in/Pop3Client.h"

#include "mail/MailError.h"
#include "mail/in/MailMessage.h"

namespace tv {

Pop3Client::Pop3Client(MailMessage& message) : m_message(message), m_session("pop3", "pop3s") {
    m_endpoint.port = DefaultPort;
}

void Pop3Client::login() {
    disconnect();
    m_count = 0;
    m_current = 0;
    m_session.open(m_endpoint);
    m_session.command("STAT", true);
    // "+OK count size"
    const QStringList words = m_session.lastReply().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok = false;
    m_count = words.size() > 1 ? words.at(1).toInt(&ok) : 0;
    if (!ok)
        throw MailError(MailError::Kind::ServerRefusal, m_session.lastReply());
}

void Pop3Client::select(int index) {
    m_current = std::clamp(index, 0, std::max(0, m_count - 1));
}

QStringList Pop3Client::uniqueIds() {
    try {
        return listing(m_session.command("UIDL", false));
    } catch (const MailError& e) {
        if (e.isConnection())
            throw;
        return {};
    }
}

QList<qint64> Pop3Client::sizes() {
    QList<qint64> result;
    for (const QString& size : listing(m_session.command("LIST", false)))
        result << size.toLongLong();
    return result;
}

void Pop3Client::retrieveHeaders() {
    m_message.reset();
    m_message.parse(m_session.command("TOP " + currentNumber() + " 1", false));
}

void Pop3Client::retrieve(const std::function<void(qint64)>& onProgress) {
    m_message.reset();
    m_message.parse(retrieveRaw(onProgress));
}

QByteArray Pop3Client::retrieveRaw(const std::function<void(qint64)>& onProgress) {
    CurlSession::Transfer transfer;
    transfer.path = QLatin1Char('/') + QString::fromLatin1(currentNumber());
    transfer.onProgress = onProgress;
    return m_session.perform(transfer);
}

void Pop3Client::remove() {
    m_session.command("DELE " + currentNumber(), true);
}

bool Pop3Client::disconnect() {
    return m_session.signOff();
}

QStringList Pop3Client::listing(const QByteArray& body) const {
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
