// Peak memory of retrieving one 100 MB mail from a local Dovecot: the POP3 client alone, and
// the whole retrieval that parses and stores it. Each runs in a fresh process of this program,
// so that each peak (VmHWM) is its own. Goal: the peak under 3 times the mail's size.

#include "BenchTiming.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/MailRetrieval.h"
#include "core/mail/in/Pop3Client.h"
#include "support/MailServers.h"
#include "support/Pop3Account.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <cstdio>

using namespace tv;

namespace {

constexpr qint64 MailBytes = 100 * 1000 * 1000;

// A short text and one attachment in base64, lines of 76 characters, MailBytes in all.
QByteArray bigMail() {
    QByteArray mail = "From: \"Order Desk\" <orders@shop.example>\r\nTo: seller@example.com\r\n"
                      "Subject: Big order\r\nDate: Tue, 05 Jan 2004 12:34:56 -0500\r\nMIME-Version: 1.0\r\n"
                      "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n--b1\r\n"
                      "Content-Type: text/plain\r\n\r\nThe files are attached.\r\n--b1\r\n"
                      "Content-Type: application/octet-stream\r\n"
                      "Content-Disposition: attachment; filename=\"data.bin\"\r\n"
                      "Content-Transfer-Encoding: base64\r\n\r\n";
    const QByteArray end = "--b1--\r\n";
    const qint64 lines = (MailBytes - mail.size() - end.size()) / 78;
    QByteArray binary(57, Qt::Uninitialized);
    mail.reserve(MailBytes);
    for (qint64 i = 0; i < lines; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(binary.data()), 14);
        mail += binary.toBase64() + "\r\n";
    }
    mail += end;
    return mail;
}

MailEndpoint endpointFrom(const QStringList& args) {
    MailEndpoint endpoint;
    endpoint.host = QStringLiteral("127.0.0.1");
    endpoint.port = args.at(2).toInt();
    endpoint.user = test::MailServers::User;
    endpoint.password = test::MailServers::Password;
    endpoint.timeoutSeconds = 30;
    return endpoint;
}

// Child: "client PORT" or "retrieval PORT"; prints the retrieved size and the peak in kB.
int measure(const QStringList& args) {
    const MailEndpoint endpoint = endpointFrom(args);
    qint64 bytes = 0;
    if (args.at(1) == QLatin1String("client")) {
        MailMessage message;
        Pop3Client client(message);
        client.setEndpoint(endpoint);
        client.login();
        // As the retrieval does it: the listed size makes room for the mail at once.
        const QList<qint64> sizes = client.sizes();
        client.select(0);
        bytes = client.retrieveRaw({}, sizes.value(0)).size();
        client.disconnect();
    } else {
        test::TestHome home;
        test::addPop3Account(home.data(), QStringLiteral("Bench"), endpoint);
        RetrievalSetup setup = RetrievalSetup::forHome(home.home(), home.settings());
        setup.timeoutSeconds = 30;
        MailRetrieval job(setup, home.data().passwords());
        const RetrievalOutcome outcome = job.run();
        if (outcome.accounts.empty() || outcome.accounts[0].stored != 1) {
            std::fprintf(stderr, "not stored: %s\n", qPrintable(outcome.errors.join(QLatin1Char('\n'))));
            return 1;
        }
        bytes = MailBytes;
    }
    std::printf("%lld %lld\n", static_cast<long long>(bytes),
                static_cast<long long>(bench::processKb("VmHWM")));
    return 0;
}

// The peak of an idle process of this program: what Qt and the libraries cost anyway.
int idle() {
    std::printf("0 %lld\n", static_cast<long long>(bench::processKb("VmHWM")));
    return 0;
}

QList<QByteArray> runChild(const QStringList& args) {
    QProcess child;
    if (qEnvironmentVariableIsSet("WRAP") && args.at(0) == QLatin1String("retrieval"))
        child.start(qEnvironmentVariable("WRAP"),
                    QStringList{QCoreApplication::applicationFilePath()} + args);
    else
        child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(600000);
    if (child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     child.readAllStandardError().constData());
        std::exit(1);
    }
    return child.readAllStandardOutput().trimmed().split(' ');
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3)
        return measure(args);
    if (args.size() == 2 && args.at(1) == QLatin1String("idle"))
        return idle();

    test::MailServers servers;
    servers.deliver(bigMail());
    const QString port = QString::number(servers.pop3(MailSecurity::Plain).port);
    const double idleMb = runChild({QStringLiteral("idle")}).at(1).toDouble() / 1024;
    const double mailMb = double(MailBytes) / (1024 * 1024);
    std::printf("one mail of %.1f MB; an idle process peaks at %.1f MB\n", mailMb, idleMb);
    for (const QString& mode : {QStringLiteral("client"), QStringLiteral("retrieval")}) {
        const QList<QByteArray> result = runChild({mode, port});
        const double peakMb = result.at(1).toDouble() / 1024;
        std::printf("%-9s peak %.1f MB = %.2f x the mail (above idle: %.2f x; goal < 3.00)\n",
                    qPrintable(mode), peakMb, peakMb / mailMb, (peakMb - idleMb) / mailMb);
    }
    return 0;
}
