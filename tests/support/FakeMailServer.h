#pragma once

#include "core/mail/MailEndpoint.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace tv::test {

// A POP3 and SMTP server on free ports of 127.0.0.1 that misbehaves on request, as a
// provider's server can (FakeMailServer.py lists the faults). It serves the mails it was
// given, named "mail-01", "mail-02", ... in that order, and removes one only when a session
// that deleted it signs off with an accepted QUIT. Stopped by its own process id.
class FakeMailServer {
  public:
    struct Script {
        QString fault;                                    // empty: behaves
        int faultMessage = 2;                             // the message (1-based) a RETR or LIST fault hits
        bool faultAlways = false;                         // else in the first session only
        QString smtpAuth = QStringLiteral("PLAIN LOGIN"); // offered by EHLO; empty: no AUTH
        bool smtpEhlo = true;                             // false: EHLO is refused
        bool pop3Pipelining = false;                      // CAPA lists PIPELINING; else CAPA is refused
    };

    explicit FakeMailServer(const std::vector<QByteArray>& mails, const Script& script);
    explicit FakeMailServer(const std::vector<QByteArray>& mails = {}) : FakeMailServer(mails, Script()) {}
    ~FakeMailServer();
    FakeMailServer(const FakeMailServer&) = delete;
    FakeMailServer& operator=(const FakeMailServer&) = delete;

    MailEndpoint pop3() const; // plain, user "buyer", time-out 1 second
    MailEndpoint smtp() const;

    QStringList mailsOnServer() const; // names, in order
    QStringList log() const;           // the lines FakeMailServer.py notes
    QStringList deleted() const;       // names removed by an accepted QUIT

    static QString mailName(int index); // 0-based: "mail-01" for 0

  private:
    QString mailbox() const { return m_dir.filePath(QStringLiteral("mailbox")); }

    QTemporaryDir m_dir;
    int m_pop3Port = 0, m_smtpPort = 0;
    std::unique_ptr<QProcess> m_process;
};

} // namespace tv::test
