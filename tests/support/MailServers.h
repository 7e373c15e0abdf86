#pragma once

#include "core/mail/MailEndpoint.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace tv::test {

// Real mail servers on free ports of 127.0.0.1 for the integration tests: Dovecot serving
// POP3 (with STARTTLS) and POP3S with a certificate from a throw-away CA, and, on request,
// an aiosmtpd SMTP server that delivers into the same mailbox. Everything lives in a
// temporary folder; the servers are stopped by their own process ids when this goes away.
class MailServers {
  public:
    static const QString User;
    static const QString Password;

    explicit MailServers(bool withSmtp = false); // throws std::runtime_error with the logs
    ~MailServers();
    MailServers(const MailServers&) = delete;
    MailServers& operator=(const MailServers&) = delete;

    int pop3Port() const { return m_pop3Port; }
    int pop3sPort() const { return m_pop3sPort; }
    int smtpPort() const { return m_smtpPort; }
    QString caFile() const;      // the CA that signed the servers' certificate
    QString otherCaFile() const; // a CA that signed nothing here

    // The test user's account: plain and STARTTLS on the POP3 port, TLS on the POP3S port.
    MailEndpoint pop3(MailSecurity security) const;
    MailEndpoint smtp(MailSecurity security) const;

    // Puts a mail into the mailbox as a delivery would; returns its file name.
    QString deliver(const QByteArray& mail) const;
    int messagesOnServer() const;
    void clearMailbox() const;
    // What the SMTP server noted: "AUTH <mechanism>" per login, "DATA <recipients>" per mail.
    QStringList smtpLog() const;

  private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString maildir() const { return path(QStringLiteral("mail/%1/Maildir").arg(User)); }
    void makeCertificates();
    void startDovecot();
    void startSmtp();

    // Under /tmp: the mail user must reach it, and Dovecot's socket paths must stay short.
    QTemporaryDir m_dir{QStringLiteral("/tmp/tallyvane-mail-XXXXXX")};
    int m_pop3Port = 0, m_pop3sPort = 0, m_smtpPort = 0;
    std::unique_ptr<QProcess> m_dovecot;
    std::unique_ptr<QProcess> m_smtp;
};

// A test suite whose tests share one set of running servers, started before its first test.
template <bool WithSmtp = false> class MailServerSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_servers = std::make_unique<MailServers>(WithSmtp); }
    static void TearDownTestSuite() { s_servers.reset(); }
    static MailServers& servers() { return *s_servers; }

  private:
    inline static std::unique_ptr<MailServers> s_servers;
};

} // namespace tv::test
