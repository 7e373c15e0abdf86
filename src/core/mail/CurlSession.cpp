/*
 * Runs a mail protocol over one libcurl easy handle. open builds the base URL and the options that
 * hold for the whole session. perform sets the options for one transfer, runs it, resets those
 * options and then asks libcurl whether the socket is still open. The two static callbacks share
 * the object's state with perform: onDebug copies every command, reply and data chunk to the
 * transcript and records error replies, and onWrite collects the body and reports progress. After
 * a failure, perform uses that state to tell a refusal by the server from a failed connection.
 */
#include "mail/CurlSession.h"

#include "mail/MailError.h"

#include <curl/curl.h>
#include <mutex>

namespace tv {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    // call_once runs the global set-up a single time, even when sessions are built on several
    // threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "-ERR ..." from a POP3 server, a 4xx or 5xx reply from an SMTP server.
bool isErrorReply(const QString& line) {
    // Example: "-ERR no such message" and "550 mailbox unavailable" count as errors; "+OK", "250
    // OK" and "354 go ahead" do not.
    if (line.startsWith(QLatin1String("-ERR")))
        return true;
    return line.size() >= 3 && (line.at(0) == QLatin1Char('4') || line.at(0) == QLatin1Char('5')) &&
           line.at(1).isDigit() && line.at(2).isDigit();
}

} // namespace

CurlSession::CurlSession(const char* plainScheme, const char* tlsScheme)
    : m_plainScheme(plainScheme), m_tlsScheme(tlsScheme) {
    initCurlOnce();
}

CurlSession::~CurlSession() {
    close();
}

void CurlSession::open(const MailEndpoint& endpoint) {
    // Closing first means a second open frees the previous handle instead of leaking it.
    close();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw MailError(MailError::Kind::Connection, QStringLiteral("The network library could not start"));

    const bool tls = endpoint.security == MailSecurity::Tls;
    QString host = endpoint.host;
    // An IPv6 literal needs brackets inside a URL: "2001:db8::1" becomes "[2001:db8::1]". A host
    // that already starts with '[' is left as it is.
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    m_baseUrl = QStringLiteral("%1://%2:%3")
                    .arg(QLatin1String(tls ? m_tlsScheme : m_plainScheme), host)
                    .arg(endpoint.port)
                    .toUtf8();
    m_user = endpoint.user.toUtf8();
    m_password = endpoint.password.toUtf8();
    m_caFile = endpoint.caFile.toUtf8();

    // libcurl writes its detailed message for a failed transfer into this member buffer; perform
    // empties it before each transfer.
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    // Keeps libcurl from using signals for its time-outs, which matters when sessions run on
    // threads other than the main one.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, long(endpoint.timeoutSeconds));
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(endpoint.timeoutSeconds));
    if (!m_user.isEmpty()) {
        curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_password.constData());
    }
    // With StartTls, CURLUSESSL_ALL makes the session fail when the server does not upgrade. For
    // Tls, encryption comes from the TLS scheme in the URL.
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL,
                     endpoint.security == MailSecurity::StartTls ? long(CURLUSESSL_ALL)
                                                                 : long(CURLUSESSL_NONE));
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A CA file from the account replaces libcurl's default set of trusted certificates.
    if (!m_caFile.isEmpty())
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_caFile.constData());
    // libcurl calls the debug function only when verbose output is on; the callback then sends the
    // traffic to the transcript instead of stderr.
    curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &CurlSession::onDebug);
    curl_easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlSession::onWrite);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
}

void CurlSession::close() {
    if (m_curl)
        curl_easy_cleanup(m_curl);
    m_curl = nullptr;
    m_connected = false;
    m_started = false;
}

QByteArray CurlSession::perform(const Transfer& transfer) {
    if (!m_curl)
        throw MailError(MailError::Kind::Connection, QStringLiteral("Not connected"));
    // libcurl would quietly open a new session, where message numbers and pending deletions
    // no longer mean what they meant.
    if (m_started && !m_connected)
        throw MailError(MailError::Kind::Connection, QStringLiteral("The server closed the connection"));
    // Example: the base URL plus "/3" addresses message 3.
    const QByteArray url = m_baseUrl + transfer.path.toUtf8();
    curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
    // A null pointer brings back the protocol's default command.
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST,
                     transfer.command.isEmpty() ? nullptr : transfer.command.constData());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, transfer.singleLine ? 1L : 0L);
    // With last set, libcurl closes the connection after this transfer instead of keeping it for
    // the next one.
    curl_easy_setopt(m_curl, CURLOPT_FORBID_REUSE, transfer.last ? 1L : 0L);
    m_progress = transfer.onProgress;
    m_body.clear();
    m_errorReply.clear();
    m_errorBuffer[0] = '\0';

    const CURLcode result = curl_easy_perform(m_curl);

    // The handle keeps its options between transfers; a custom command must not leak into the next.
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(m_curl, CURLOPT_FORBID_REUSE, 0L);
    m_progress = nullptr;

    // CURL_SOCKET_BAD after the transfer means the connection is gone. m_started then stays true,
    // so the next perform fails instead of letting libcurl open a new connection.
    curl_socket_t socket = CURL_SOCKET_BAD;
    curl_easy_getinfo(m_curl, CURLINFO_ACTIVESOCKET, &socket);
    m_connected = socket != CURL_SOCKET_BAD;
    m_started = m_started || m_connected;
    if (result == CURLE_OK)
        return std::move(m_body);
    // An error reply seen during this transfer counts as a refusal by the server, even when
    // libcurl reports the failure in its own way.
    if (!m_errorReply.isEmpty())
        throw MailError(MailError::Kind::ServerRefusal, m_errorReply);
    // The detailed buffer text is preferred; the generic text for the result code is used only
    // when the buffer is empty.
    const QString text =
        m_errorBuffer[0] ? QString::fromUtf8(m_errorBuffer) : QString::fromUtf8(curl_easy_strerror(result));
    throw MailError(MailError::Kind::Connection, text);
}

QByteArray CurlSession::command(const QByteArray& text, bool singleLine) {
    Transfer transfer;
    transfer.command = text;
    transfer.singleLine = singleLine;
    return perform(transfer);
}

bool CurlSession::signOff() {
    bool signedOff = false;
    // With no open connection there is nothing to sign off, so the result is false.
    if (m_connected) {
        Transfer transfer;
        transfer.command = "NOOP";
        transfer.singleLine = true;
        transfer.last = true; // libcurl says QUIT when it closes a connection it may not keep
        try {
            perform(transfer);
            signedOff = true;
        } catch (const MailError&) {
            // The connection is gone either way.
        }
    }
    // The handle is dropped whether or not the server answered the sign-off.
    close();
    return signedOff;
}

void CurlSession::noteReplies(const QByteArray& chunk) {
    // One chunk can hold several reply lines. The last non-empty line becomes m_lastReply, and the
    // last error line in the chunk becomes m_errorReply.
    for (QByteArray line : chunk.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        m_lastReply = QString::fromUtf8(line);
        if (isErrorReply(m_lastReply))
            m_errorReply = m_lastReply;
    }
}

int CurlSession::onDebug(CURL*, int type, char* data, size_t size, void* self) {
    auto* session = static_cast<CurlSession*>(self);
    const QByteArray chunk = QByteArray::fromRawData(data, qsizetype(size));
    switch (type) {
    // Header data going out are the commands, header data coming in are the replies, and data in
    // both directions are the payload. Other kinds, such as libcurl's own informational text, are
    // ignored.
    case CURLINFO_HEADER_OUT:
        session->m_transcript.addCommands(chunk);
        break;
    case CURLINFO_HEADER_IN:
        session->m_transcript.addReplies(chunk);
        session->noteReplies(chunk);
        break;
    case CURLINFO_DATA_IN:
    case CURLINFO_DATA_OUT:
        session->m_transcript.addData(chunk, type == CURLINFO_DATA_IN);
        break;
    default:
        break;
    }
    // libcurl expects 0 from a debug function.
    return 0;
}

size_t CurlSession::onWrite(char* data, size_t size, size_t count, void* self) {
    auto* session = static_cast<CurlSession*>(self);
    // The progress callback receives the total size of the body collected so far, not the size of
    // this chunk.
    session->m_body.append(data, qsizetype(size * count));
    if (session->m_progress)
        session->m_progress(session->m_body.size());
    // Returning any count other than size * count would make libcurl abort the transfer.
    return size * count;
}

} // namespace tv
