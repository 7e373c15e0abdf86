// Retrieving 1,000 order mails from a local Dovecot into the database, against fetchmail
// retrieving the same mailbox into a batch file, and against a bare loop that only sends RETR
// and reads each mail's data on one connection (the protocol's own cost), all in the same run.
// Goals: within 1.2 times the bare loop, and no slower than fetchmail.

#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/MailRetrieval.h"
#include "core/mail/in/Pop3Client.h"
#include "support/MailServers.h"
#include "support/Pop3Account.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;

namespace {

constexpr int Mails = 1000;
constexpr int Rounds = 5;

QByteArray orderMail(int n) {
    QString body;
    for (int line = 0; line < 40; ++line)
        body += QStringLiteral("Item %1 of order %2: Product licence, quantity 1, price 29.95\r\n")
                    .arg(line)
                    .arg(n);
    return QStringLiteral("From: \"Order Desk\" <orders@shop.example>\r\nTo: seller@example.com\r\n"
                          "Subject: Order %1\r\nDate: Tue, 05 Jan 2004 12:34:56 -0500\r\n"
                          "Message-ID: <%1@shop.example>\r\n\r\n%2")
        .arg(n)
        .arg(body)
        .toUtf8();
}

double tallyvaneMs(test::TestHome& home) {
    home.data().database().exec(QStringLiteral("DELETE FROM EMails"));
    MailRetrieval job(RetrievalSetup::forHome(home.home(), home.settings()), home.data().passwords());
    QElapsedTimer timer;
    timer.start();
    const RetrievalOutcome outcome = job.run();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (outcome.accounts.empty() || outcome.accounts[0].stored != Mails) {
        std::fprintf(stderr, "retrieval stored %d of %d: %s\n",
                     outcome.accounts.empty() ? 0 : outcome.accounts[0].stored, Mails,
                     qPrintable(outcome.errors.join(QLatin1Char('\n'))));
        std::exit(1);
    }
    return ms;
}

// The protocol alone: one connection, USER and PASS, then RETR after RETR, each read up to its
// terminating line and dropped. No parsing, no unstuffing, no storing.
double bareLoopMs(const MailEndpoint& server) {
    QTcpSocket socket;
    QByteArray buffer;
    const auto readUntil = [&](const QByteArray& end) {
        while (!buffer.endsWith(end)) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(10000)) {
                std::fprintf(stderr, "bare loop: no answer\n");
                std::exit(1);
            }
            buffer += socket.readAll();
        }
        buffer.clear();
    };
    const auto say = [&](const QByteArray& line, const QByteArray& end) {
        socket.write(line + "\r\n");
        readUntil(end);
    };
    QElapsedTimer timer;
    timer.start();
    socket.connectToHost(server.host, quint16(server.port));
    socket.waitForConnected(10000);
    readUntil("\r\n");
    say("USER " + server.user.toUtf8(), "\r\n");
    say("PASS " + server.password.toUtf8(), "\r\n");
    for (int n = 1; n <= Mails; ++n)
        say("RETR " + QByteArray::number(n), "\r\n.\r\n");
    say("QUIT", "\r\n");
    return double(timer.nsecsElapsed()) / 1e6;
}

// Our POP3 client alone: the same loop through Pop3Client.
double clientLoopMs(const MailEndpoint& server) {
    MailMessage message;
    Pop3Client client(message);
    client.setEndpoint(server);
    QElapsedTimer timer;
    timer.start();
    client.login();
    for (int n = 0; n < Mails; ++n) {
        client.select(n);
        client.retrieveRaw();
    }
    client.logout();
    return double(timer.nsecsElapsed()) / 1e6;
}

// fetchmail keeps the mails on the server and writes them all into one batch file.
QString writeFetchmailConfig(const QTemporaryDir& dir, const MailEndpoint& server) {
    const QString rc = dir.filePath(QStringLiteral("fetchmailrc"));
    QFile file(rc);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral(
                   "poll %1 service %2 proto pop3 user \"%3\" password \"%4\" keep fetchall sslproto ''\n")
                   .arg(server.host)
                   .arg(server.port)
                   .arg(server.user, server.password)
                   .toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return rc;
}

double fetchmailMs(const QTemporaryDir& dir, const QString& rc) {
    const QString out = dir.filePath(QStringLiteral("mail.bsmtp"));
    QFile::remove(out);
    QProcess fetchmail;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FETCHMAILHOME"), dir.path());
    fetchmail.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    fetchmail.start(QStringLiteral("fetchmail"),
                    {QStringLiteral("-f"), rc, QStringLiteral("--bsmtp"), out, QStringLiteral("--nodetach"),
                     QStringLiteral("--idfile"), dir.filePath(QStringLiteral("ids"))});
    fetchmail.waitForFinished(600000);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (fetchmail.exitCode() != 0) {
        std::fprintf(stderr, "fetchmail failed (%d): %s\n", fetchmail.exitCode(),
                     fetchmail.readAllStandardError().constData());
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::MailServers servers;
    for (int n = 0; n < Mails; ++n)
        servers.deliver(orderMail(n));
    const MailEndpoint server = servers.pop3(MailSecurity::Plain);
    test::TestHome home;
    test::addPop3Account(home.data(), QStringLiteral("Bench"), server);
    QTemporaryDir fetchmailDir;
    const QString rc = writeFetchmailConfig(fetchmailDir, server);

    // Rounds alternate so that all see the same load; the best round of each counts.
    double ours = 1e12, theirs = 1e12, bare = 1e12, client = 1e12;
    for (int round = 0; round < Rounds; ++round) {
        bare = std::min(bare, bareLoopMs(server));
        client = std::min(client, clientLoopMs(server));
        ours = std::min(ours, tallyvaneMs(home));
        theirs = std::min(theirs, fetchmailMs(fetchmailDir, rc));
    }
    std::printf("fetch %d mails over POP3 (best of %d): bare RETR loop %.1f ms, POP3 client %.1f ms, "
                "retrieval with storing %.1f ms, fetchmail %.1f ms\n",
                Mails, Rounds, bare, client, ours, theirs);
    std::printf("ratio POP3 client/bare loop = %.2f (goal <= 1.20)\n", client / bare);
    std::printf("ratio retrieval/bare loop = %.2f (goal <= 1.20)\n", ours / bare);
    std::printf("ratio retrieval/fetchmail = %.2f (goal <= 1.00)\n", ours / theirs);
    return 0;
}
