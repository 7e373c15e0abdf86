#pragma once

#include "core/base/HomeDirectory.h"

#include <QDir>

namespace tv {

// The protocol transcripts, rewritten at the end of every retrieval or sending run.
inline QString pop3LogFile(const HomeDirectory& home) {
    return QDir(home.logsDir()).filePath(QStringLiteral("POP3EmailLog.txt"));
}
inline QString smtpLogFile(const HomeDirectory& home) {
    return QDir(home.logsDir()).filePath(QStringLiteral("SMTPEmailLog.txt"));
}

} // namespace tv
