#include "mail/out/SmtpClient.h"

#include "mail/MailError.h"
#include "mail/in/MailMessage.h"

#include <curl/curl.h>

namespace tv {

namespace {

struct Upload {
    QByteArray data;
    qsizetype offset = 0;

    static size_t read(char* buffer, size_t size, size_t count, void* self) {
        auto* upload = static_cast<Upload*>(self);
        const qsizetype n =
            std::min<qsizetype>(qsizetype(size * count), upload->data.size() - upload->offset);
        memcpy(buffer, upload->data.constData() + upload->offset, size_t(n));
        upload->offset += n;
        return size_t(n);
    }
};

QByteArray angled(const QString& address) {
    return '<' + address.trimmed().toUtf8() + '>';
}

} // namespace

SmtpClient::SmtpClient(MailMessage& message) : m_message(message), m_session("smtp", "smtps") {
    m_endpoint.port = DefaultPort;
}

void SmtpClient::login() {
    logout();
    m_session.open(m_endpoint);
    m_session.command("NOOP", true); // the greeting, EHLO and AUTH come first on a new connection
    m_sentSinceLogin = 0;
}

void SmtpClient::send() {
    if (!isConnected() || (m_sentSinceLogin > 0 && m_sentSinceLogin >= m_maxPerLogin))
        login();

    Upload upload{m_message.toMime()};
    const QByteArray from = angled(m_message.senderAddress());
    curl_slist* recipients = nullptr;
    for (const MailAddress& to : m_message.recipients())
        recipients = curl_slist_append(recipients, angled(to.address).constData());

    CURL* curl = m_session.handle();
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Upload::read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    auto restore = [&] {
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(curl, CURLOPT_READDATA, nullptr);
        curl_slist_free_all(recipients);
    };
    try {
        m_session.perform({});
    } catch (...) {
        restore();
        throw;
    }
    restore();
    ++m_sentSinceLogin;
}

void SmtpClient::logout() {
    m_session.signOff();
}

void SmtpClient::disconnect() {
    m_session.close();
}

} // namespace tv
