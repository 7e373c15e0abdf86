#pragma once

#include "mail/MailEndpoint.h"
#include "mail/ProtocolTranscript.h"

#include <QByteArray>
#include <functional>

typedef void CURL;

namespace tv {

// One libcurl handle for one mail session: the connection (and its login) is reused from
// transfer to transfer, every line exchanged goes to the transcript, and a failed transfer
// becomes a MailError that tells a server refusal from a connection failure.
class CurlSession {
  public:
    CurlSession(const char* plainScheme, const char* tlsScheme);
    ~CurlSession();
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // Starts over with a fresh handle for this server; any open connection is dropped.
    void open(const MailEndpoint& endpoint);
    // Drops the handle and with it the connection.
    void close();

    struct Transfer {
        QString path;                           // after the host: "/3" retrieves message 3
        QByteArray command;                     // a custom command; empty: the protocol's own
        bool singleLine = false;                // the reply has no body
        bool last = false;                      // close the connection afterwards (signs off)
        std::function<void(qint64)> onProgress; // bytes received so far
    };
    // Runs one transfer and returns the body received. Options a protocol sets on handle()
    // before the call stay its own business.
    QByteArray perform(const Transfer& transfer);
    // A protocol command on the open connection; returns the body when the reply has one.
    QByteArray command(const QByteArray& text, bool singleLine);
    // Ends the session politely (the protocol's QUIT) when a connection is open, then closes.
    // True when the server took the sign-off, which is when a POP3 server carries out deletions.
    bool signOff();

    CURL* handle() const { return m_curl; }
    bool isConnected() const { return m_connected; }
    const QString& lastReply() const { return m_lastReply; }
    ProtocolTranscript& transcript() { return m_transcript; }

  private:
    static int onDebug(CURL*, int type, char* data, size_t size, void* self);
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    void noteReplies(const QByteArray& chunk);

    const char* m_plainScheme;
    const char* m_tlsScheme;
    CURL* m_curl = nullptr;
    QByteArray m_baseUrl;
    QByteArray m_host, m_user, m_password, m_caFile;
    ProtocolTranscript m_transcript;
    QByteArray m_body;
    QString m_lastReply, m_errorReply;
    std::function<void(qint64)> m_progress;
    char m_errorBuffer[256] = {};
    bool m_connected = false;
    bool m_started = false; // a connection was made since open()
};

} // namespace tv
