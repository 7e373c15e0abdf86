// Retrieving 1,000 order mails from a local Dovecot into the database, against fetchmail
// retrieving the same mailbox into a batch file in the same run. Prints the ratio (goal <= 1.0).

#include "data/Schema.h"
#include "data/TableStore.h"
#include "mail/in/MailRetrieval.h"
#include "support/MailServers.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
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

void addAccount(test::TestHome& home, const MailEndpoint& server) {
    TableStore accounts(home.data().database(), schema::table(QStringLiteral("Pop3")));
    Record account = accounts.newRecord();
    account.setValue(QStringLiteral("Description"), QStringLiteral("Bench"));
    account.setValue(QStringLiteral("Server"), QStringLiteral("%1:%2").arg(server.host).arg(server.port));
    account.setValue(QStringLiteral("UserID"), server.user);
    account.setValue(QStringLiteral("Password"), home.data().passwords().encrypt(server.password));
    account.setValue(QStringLiteral("CheckEmail"), true);
    account.setValue(QStringLiteral("DeleteFromServer"), 0);
    accounts.insert(account);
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
    addAccount(home, server);
    QTemporaryDir fetchmailDir;
    const QString rc = writeFetchmailConfig(fetchmailDir, server);

    // Rounds alternate so that both see the same load; the best round of each counts.
    double ours = 1e12, theirs = 1e12;
    for (int round = 0; round < Rounds; ++round) {
        ours = std::min(ours, tallyvaneMs(home));
        theirs = std::min(theirs, fetchmailMs(fetchmailDir, rc));
    }
    std::printf("fetch %d mails over POP3 (best of %d): tallyvane %.1f ms, fetchmail %.1f ms\n", Mails,
                Rounds, ours, theirs);
    std::printf("ratio tallyvane/fetchmail = %.2f (goal <= 1.00)\n", ours / theirs);
    return 0;
}
