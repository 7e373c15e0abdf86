// Sending 500 queued mails to a local SMTP server with send-queue (one login per 100 mails),
// against msmtp sending the same 500 mails one process each, in the same run.
// Goal: send-queue at least 10 times faster than msmtp.

#include "MsmtpBaseline.h"
#include "core/mail/MailMessage.h"
#include "core/mail/out/sending/OutgoingQueue.h"
#include "support/MailServers.h"
#include "support/SmtpTestAccount.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace tv;

namespace {

constexpr int Mails = 500;

// An HTML body of 21 paragraphs, the same text for both senders.
QString bodyText(int n) {
    QString body = QStringLiteral("<p>Dear customer %1,</p>").arg(n);
    for (int line = 0; line < 20; ++line)
        body += QStringLiteral("<p>Your licence for product %1, seat %2, is ready. Thank you.</p>").arg(n).arg(line);
    return body;
}

QString address(int n) {
    return QStringLiteral("buyer%1@example.org").arg(n);
}

void fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// Queues all mails in the home's database before the clock starts, so the timing covers only the
// send-queue process, its start included.
double sendQueueMs(test::TestHome& home, const test::MailServers& servers) {
    const OutgoingQueue queue(home.data().database());
    for (int n = 0; n < Mails; ++n)
        queue.add({0, QStringLiteral("Shop"), QStringLiteral("Sales"), QStringLiteral("sales@example.com"),
                   QStringLiteral("Your licence %1").arg(n), QStringLiteral("Buyer"), address(n), bodyText(n), {}, 0});
    QProcess cli;
    QElapsedTimer timer;
    timer.start();
    cli.start(QStringLiteral(TALLYVANE_CLI), {QStringLiteral("--home"), home.path(), QStringLiteral("send-queue")});
    // Waits up to 600,000 ms, ten minutes, for the command to end.
    cli.waitForFinished(600000);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // Delivery is checked on the server: a zero exit with fewer than 500 messages there still
    // fails, printing the command's output.
    if (cli.exitCode() != 0 || servers.messagesOnServer() != Mails)
        fail(QStringLiteral("send-queue failed (%1, %2 delivered): %3")
                 .arg(cli.exitCode())
                 .arg(servers.messagesOnServer())
                 .arg(QString::fromUtf8(cli.readAllStandardOutput() + cli.readAllStandardError())));
    return ms;
}

// The same mails as MIME files, sent by msmtp one process each.
double msmtpMs(const test::MailServers& servers, const QTemporaryDir& dir) {
    // All 500 messages are built before msmtpSendMs, which returns the time, so building them
    // falls outside it.
    std::vector<bench::MsmtpMail> mails;
    for (int n = 0; n < Mails; ++n) {
        bench::MsmtpMail mail{{}, address(n)};
        mail.message.setSender(QStringLiteral("Sales"), QStringLiteral("sales@example.com"));
        mail.message.addRecipient(QStringLiteral("Buyer"), address(n));
        mail.message.setSubject(QStringLiteral("Your licence %1").arg(n));
        mail.message.setBodyLines({bodyText(n)});
        // Marked as HTML, as the bodyText paragraphs are.
        mail.message.setContentType(QStringLiteral("text/html"));
        mails.push_back(std::move(mail));
    }
    const double ms = bench::msmtpSendMs(servers.smtp(MailSecurity::Plain), dir, mails);
    // Counts only msmtp's deliveries, because main clears the mailbox between the two runs.
    if (servers.messagesOnServer() != Mails)
        fail(QStringLiteral("msmtp delivered %1 of %2").arg(servers.messagesOnServer()).arg(Mails));
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::MailServers servers(true);
    test::TestHome home;
    test::SmtpTestAccount account;
    // With 100 mails per login, send-queue logs in 5 times for the 500 mails.
    account.maxPerLogin = 100;
    test::addSmtpAccount(home.data(), servers.smtp(MailSecurity::Plain), account);
    QTemporaryDir dir;

    const double ours = sendQueueMs(home, servers);
    // Without this the server would hold 1000 messages and the msmtp check would fail.
    servers.clearMailbox();
    const double theirs = msmtpMs(servers, dir);
    std::printf("send %d mails over SMTP: send-queue %.1f ms, msmtp one process per mail %.1f ms\n", Mails, ours,
                theirs);
    // 10 or more meets the goal: 20,000 ms against 1,600 ms gives 12.5.
    std::printf("ratio msmtp/send-queue = %.1f (goal >= 10)\n", theirs / ours);
    return 0;
}
