#pragma once

// The baseline of the sending benchmarks: msmtp, a widely used command-line mailer, sending
// each mail by a process of its own, as a script around it would.
#include "core/mail/MailMessage.h"
#include "support/MailServers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tv::bench {

struct MsmtpMail {
    MailMessage message;
    QString recipient;
};

// Writes msmtp's account for the server and each mail as a MIME file into `dir`, then sends
// them; milliseconds the sending took. Ends the program when msmtp fails.
inline double msmtpSendMs(const MailEndpoint& server, const QTemporaryDir& dir, const std::vector<MsmtpMail>& mails) {
    const QString rc = dir.filePath(QStringLiteral("msmtprc"));
    QFile config(rc);
    config.open(QIODevice::WriteOnly);
    config.write(QStringLiteral("account bench\nhost %1\nport %2\nauth plain\nuser %3\npassword %4\ntls off\n"
                                "from sales@example.com\naccount default : bench\n")
                     .arg(server.host)
                     .arg(server.port)
                     .arg(server.user, server.password)
                     .toUtf8());
    config.close();
    config.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QStringList files;
    for (const MsmtpMail& mail : mails) {
        QFile file(dir.filePath(QStringLiteral("mail-%1.eml").arg(files.size())));
        file.open(QIODevice::WriteOnly);
        file.write(mail.message.toMime());
        files << file.fileName();
    }
    QElapsedTimer timer;
    timer.start();
    for (size_t n = 0; n < mails.size(); ++n) {
        QProcess msmtp;
        msmtp.setStandardInputFile(files[qsizetype(n)]);
        msmtp.start(QStringLiteral("msmtp"), {QStringLiteral("-C"), rc, mails[n].recipient});
        msmtp.waitForFinished(60000);
        if (msmtp.exitCode() != 0) {
            std::fprintf(stderr, "msmtp failed: %s\n", msmtp.readAllStandardError().constData());
            std::exit(1);
        }
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace tv::bench
