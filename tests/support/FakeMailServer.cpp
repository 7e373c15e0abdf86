/*
 * Runs a Python fake POP3 and SMTP server as a child process over a temporary folder. The
 * constructor writes the given mails into a mailbox folder, picks two free ports, starts the
 * script with the fault options and waits until it listens. The destructor stops it. Tests read
 * back what the server did through its log file and the mailbox folder, and get endpoints with
 * fixed credentials for both protocols.
 */
#include "FakeMailServer.h"

#include "ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tv::test {

QString FakeMailServer::mailName(int index) {
    // Index 0 gives mail-01 and index 9 gives mail-10. The two-digit padding keeps name order the
    // same as mail order for up to 99 mails, which matters because mailsOnServer sorts by name.
    return QStringLiteral("mail-%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

FakeMailServer::FakeMailServer(const std::vector<QByteArray>& mails, const Script& script) {
    if (!m_dir.isValid() || !QDir().mkpath(mailbox()))
        failSetup(QStringLiteral("no temporary folder"));
    for (size_t i = 0; i < mails.size(); ++i) {
        QFile file(QDir(mailbox()).filePath(mailName(int(i))));
        // A short write counts as a failure as well.
        if (!file.open(QIODevice::WriteOnly) || file.write(mails[i]) != mails[i].size())
            failSetup(QStringLiteral("cannot write %1").arg(file.fileName()));
    }
    const std::vector<int> ports = freePorts(2);
    m_pop3Port = ports[0];
    m_smtpPort = ports[1];
    const QString logFile = m_dir.filePath(QStringLiteral("server.log"));
    QStringList args{supportScript(QStringLiteral("FakeMailServer.py")),
                     "--pop3-port",
                     QString::number(m_pop3Port),
                     "--smtp-port",
                     QString::number(m_smtpPort),
                     "--mailbox",
                     mailbox(),
                     "--log",
                     logFile,
                     "--fault",
                     script.fault,
                     "--fault-message",
                     QString::number(script.faultMessage),
                     "--smtp-auth",
                     script.smtpAuth};
    // The flags for faultAlways and pop3Pipelining are added only when they are true. The EHLO
    // flag is added only when smtpEhlo is false.
    if (script.faultAlways)
        args << "--fault-always";
    if (!script.smtpEhlo)
        args << "--smtp-no-ehlo";
    if (script.pop3Pipelining)
        args << "--pop3-pipelining";
    m_process = std::make_unique<QProcess>();
    m_process->start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_process->waitForStarted(10000))
        failSetup(QStringLiteral("the fake mail server cannot be started: %1").arg(m_process->errorString()));
    // A destructor does not run when the constructor throws, so the process is stopped here before
    // the error is passed on.
    try {
        waitUntilListening(*m_process, ports, logFile);
    } catch (...) {
        stopProcess(m_process);
        throw;
    }
}

FakeMailServer::~FakeMailServer() {
    stopProcess(m_process);
}

MailEndpoint FakeMailServer::pop3() const {
    MailEndpoint endpoint;
    endpoint.host = QStringLiteral("127.0.0.1");
    endpoint.port = m_pop3Port;
    endpoint.user = QStringLiteral("buyer");
    endpoint.password = QStringLiteral("secret");
    endpoint.timeoutSeconds = 1;
    return endpoint;
}

MailEndpoint FakeMailServer::smtp() const {
    // SMTP reuses the POP3 host, user, password and time-out, and changes only the port.
    MailEndpoint endpoint = pop3();
    endpoint.port = m_smtpPort;
    return endpoint;
}

QStringList FakeMailServer::mailsOnServer() const {
    return QDir(mailbox()).entryList(QDir::Files, QDir::Name);
}

QStringList FakeMailServer::log() const {
    // The whole log is read on each call, and empty lines are dropped.
    return readTextFile(m_dir.filePath(QStringLiteral("server.log")))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList FakeMailServer::deleted() const {
    QStringList names;
    for (const QString& line : log()) {
        // "DELETED " is eight characters long, so mid(8) leaves the name of the mail.
        if (line.startsWith(QLatin1String("DELETED ")))
            names << line.mid(8);
    }
    return names;
}

} // namespace tv::test
