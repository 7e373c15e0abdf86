/*
 * Starts the built command-line program as a child process, writes the given input to it and
 * returns its exit code and both output streams as text. A crash gives -1.
 */
#include "CliRun.h"

#include <QProcess>

namespace tv::test {

CliResult runCli(const QStringList& args, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral(TALLYVANE_CLI), args);
    process.waitForStarted();
    if (!input.isEmpty())
        process.write(input);
    // Closing standard input lets a command that reads it see end of input.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace tv::test
