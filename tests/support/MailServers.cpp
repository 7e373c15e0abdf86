/*
 * Starts real Dovecot POP3/POP3S and, on request, a Python SMTP server inside one temporary
 * folder, and offers helpers that read and write the shared maildir directly. The constructor
 * makes throw-away certificates with openssl and creates the maildir for the mail user. It then
 * starts Dovecot and the SMTP script, each on ports from freePorts, and waits until each accepts
 * connections. pop3() and smtp() describe the running servers as MailEndpoints, while deliver(),
 * messagesOnServer() and clearMailbox() work on the maildir files themselves. The servers are
 * stopped in the destructor, or in the constructor when a start fails.
 */
#include "MailServers.h"

#include "ServerProcess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::test {

// The one account: written into Dovecot's passwd file, passed to the SMTP script and put into
// every endpoint.
const QString MailServers::User = QStringLiteral("buyer");
const QString MailServers::Password = QStringLiteral("Pa55-w0rd!");

namespace {

// Dovecot refuses to hand mail to root; "nobody" owns the mailbox.
constexpr uid_t MailUid = 65534;

// Every setup failure throws std::runtime_error through failSetup, so the test suite's setup fails
// with this message.
void fail(const QString& what) {
    failSetup(what);
}

void writeFile(const QString& file, const QString& text) {
    QFile f(file);
    // Fails when the file cannot be opened or when write reports an error by returning -1.
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1").arg(file));
}

void run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // Each command gets 60 seconds; a time-out or a non-zero exit throws with the command line and
    // its standard error.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        fail(program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QLatin1String(" failed: ") +
             QString::fromUtf8(process.readAllStandardError()));
}

} // namespace

MailServers::MailServers(bool withSmtp) {
    // QTemporaryDir creates the folder for its owner only, hence the chmod to 0755 that follows.
    if (!m_dir.isValid())
        fail(QStringLiteral("no temporary folder"));
    // The mail user and Dovecot's unprivileged processes must reach into the folder.
    ::chmod(m_dir.path().toLocal8Bit().constData(), 0755);
    // Certificates come first because Dovecot's config and the SMTP script both point at
    // server.crt and server.key.
    makeCertificates();
    for (const char* sub : {"new", "cur", "tmp"})
        QDir().mkpath(maildir() + QLatin1Char('/') + QLatin1String(sub));
    for (const QString& folder : {path(QStringLiteral("mail")), path(QStringLiteral("mail/") + User),
                                  maildir(), maildir() + QStringLiteral("/new"),
                                  maildir() + QStringLiteral("/cur"), maildir() + QStringLiteral("/tmp")})
        ::chown(folder.toLocal8Bit().constData(), MailUid, MailUid);
    // A constructor that throws never runs the destructor, so when the SMTP start fails after
    // Dovecot is up, the catch stops whatever started and rethrows.
    try {
        startDovecot();
        if (withSmtp)
            startSmtp();
    } catch (...) {
        stopProcess(m_smtp);
        stopProcess(m_dovecot);
        throw;
    }
}

MailServers::~MailServers() {
    stopProcess(m_smtp);
    stopProcess(m_dovecot);
}

QString MailServers::caFile() const {
    return path(QStringLiteral("ca.crt"));
}
QString MailServers::otherCaFile() const {
    return path(QStringLiteral("other-ca.crt"));
}

// Two CAs, each valid for two days; only "ca" signs the server certificate, so a client that
// trusts other-ca.crt must reject the servers.
void MailServers::makeCertificates() {
    const QString openssl = QStringLiteral("openssl");
    for (const QString& ca : {QStringLiteral("ca"), QStringLiteral("other-ca")})
        run(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                      "/CN=Tallyvane Test " + ca, "-keyout", path(ca + ".key"), "-out", path(ca + ".crt")});
    run(openssl, {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout",
                  path("server.key"), "-out", path("server.csr")});
    writeFile(path("server.ext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost\n"));
    run(openssl,
        {"x509", "-req", "-days", "2", "-in", path("server.csr"), "-CA", caFile(), "-CAkey", path("ca.key"),
         "-CAcreateserial", "-extfile", path("server.ext"), "-out", path("server.crt")});
}

void MailServers::startDovecot() {
    // Both ports come from one call, so they differ; index 0 is plain POP3 (also used for
    // STARTTLS) and index 1 is POP3S.
    const std::vector<int> ports = freePorts(2);
    m_pop3Port = ports[0];
    m_pop3sPort = ports[1];
    writeFile(path("passwd"), User + QStringLiteral(":{PLAIN}") + Password + QLatin1Char('\n'));
    // %1 is the folder, %2 MailUid, %3 and %4 the two ports; home=%1/mail/%u together with
    // mail_location ~/Maildir puts user buyer's mail in %1/mail/buyer/Maildir, the folder
    // maildir() names.
    const QString config = QStringLiteral(R"(base_dir = %1/run
state_dir = %1/state
log_path = %1/dovecot.log
protocols = pop3
listen = 127.0.0.1
default_internal_user = dovecot
default_login_user = dovenull
ssl = yes
ssl_cert = <%1/server.crt
ssl_key = <%1/server.key
disable_plaintext_auth = no
auth_mechanisms = plain login
passdb {
  driver = passwd-file
  args = scheme=PLAIN %1/passwd
}
userdb {
  driver = static
  args = uid=%2 gid=%2 home=%1/mail/%u
}
mail_location = maildir:~/Maildir
service pop3-login {
  inet_listener pop3 {
    port = %3
  }
  inet_listener pop3s {
    port = %4
    ssl = yes
  }
}
)")
                               .arg(m_dir.path())
                               .arg(MailUid)
                               .arg(m_pop3Port)
                               .arg(m_pop3sPort);
    writeFile(path("dovecot.conf"), config);
    m_dovecot = std::make_unique<QProcess>();
    const QString dovecot = QStringLiteral("/usr/sbin/dovecot");
    // -F keeps Dovecot in the foreground, so the QProcess id is the master process that
    // stopProcess signals; the fixed path is tried first and PATH is the fallback.
    m_dovecot->start(QFile::exists(dovecot) ? dovecot : QStringLiteral("dovecot"),
                     {"-F", "-c", path("dovecot.conf")});
    if (!m_dovecot->waitForStarted(10000))
        fail(QStringLiteral("dovecot cannot be started: %1").arg(m_dovecot->errorString()));
    // Both listeners must accept before the constructor goes on; dovecot.log goes into the error
    // when they do not.
    waitUntilListening(*m_dovecot, ports, path("dovecot.log"));
}

void MailServers::startSmtp() {
    m_smtpPort = freePorts(1)[0];
    const QString script =
        supportScript(QStringLiteral("SmtpTestServer.py"));
    // The script gets the same maildir, uid, certificate and credentials as Dovecot, so it can
    // write into the mailbox that Dovecot serves.
    m_smtp = std::make_unique<QProcess>();
    // The system's own Python sees the Debian packages; another one on PATH may not.
    m_smtp->start(QStringLiteral("/usr/bin/python3"),
                  {script, "--port", QString::number(m_smtpPort), "--user", User, "--password", Password,
                   "--maildir", maildir(), "--uid", QString::number(MailUid), "--cert", path("server.crt"),
                   "--key", path("server.key"), "--log", path("smtp.log")});
    if (!m_smtp->waitForStarted(10000))
        fail(QStringLiteral("the SMTP server cannot be started: %1").arg(m_smtp->errorString()));
    waitUntilListening(*m_smtp, {m_smtpPort}, path("smtp.log"));
}

MailEndpoint MailServers::pop3(MailSecurity security) const {
    MailEndpoint endpoint;
    endpoint.host = QStringLiteral("127.0.0.1");
    // Plain and STARTTLS share the POP3 port; only Tls selects the POP3S port.
    endpoint.port = security == MailSecurity::Tls ? m_pop3sPort : m_pop3Port;
    endpoint.user = User;
    endpoint.password = Password;
    endpoint.security = security;
    endpoint.caFile = caFile();
    return endpoint;
}

MailEndpoint MailServers::smtp(MailSecurity security) const {
    // The SMTP endpoint keeps the host, user, password, security and CA of the POP3 endpoint; only
    // the port changes.
    MailEndpoint endpoint = pop3(security);
    endpoint.port = m_smtpPort;
    return endpoint;
}

QString MailServers::deliver(const QByteArray& mail) const {
    // Maildir names start with the delivery time, so that servers list mails in delivery order.
    static int sequence = 0;
    // sequence is shared by every instance in the test process and padded to six digits, so the
    // third delivery within one second gets a name like <seconds>.000003_<uuid>.test, which sorts
    // after the second.
    const QString name = QStringLiteral("%1.%2_%3.test")
                             .arg(QDateTime::currentSecsSinceEpoch())
                             .arg(++sequence, 6, 10, QLatin1Char('0'))
                             .arg(QUuid::createUuid().toString(QUuid::Id128));
    // The file is written in tmp and then renamed into new, as maildir delivery does, so Dovecot
    // never lists a half-written file.
    const QString temp = maildir() + QStringLiteral("/tmp/") + name;
    QFile file(temp);
    if (!file.open(QIODevice::WriteOnly) || file.write(mail) != mail.size())
        fail(QStringLiteral("cannot write %1").arg(temp));
    file.close();
    ::chown(temp.toLocal8Bit().constData(), MailUid, MailUid);
    // The rename comes after the chown, so the file arrives in new already owned by MailUid and
    // Dovecot, acting as that uid, can move or delete it.
    if (!QFile::rename(temp, maildir() + QStringLiteral("/new/") + name))
        fail(QStringLiteral("cannot deliver %1").arg(name));
    return name;
}

int MailServers::messagesOnServer() const {
    int count = 0;
    // Counts both new and cur, because Dovecot moves mails it has seen from new to cur; tmp is
    // left out.
    for (const char* sub : {"/new", "/cur"})
        count += int(QDir(maildir() + QLatin1String(sub)).entryList(QDir::Files).size());
    return count;
}

void MailServers::clearMailbox() const {
    // Empties new and cur only; the folders themselves stay for later deliveries.
    for (const char* sub : {"/new", "/cur"}) {
        QDir dir(maildir() + QLatin1String(sub));
        for (const QString& file : dir.entryList(QDir::Files))
            dir.remove(file);
    }
}

QStringList MailServers::smtpLog() const {
    // SkipEmptyParts drops the empty piece after the final newline; a missing log reads as an
    // empty text and gives an empty list.
    return readTextFile(path(QStringLiteral("smtp.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace tv::test
