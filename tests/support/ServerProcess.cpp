/*
 * Shared plumbing for the test servers that run as child processes. freePorts picks the ports, the
 * caller starts a process on them, waitUntilListening polls until every port accepts connections,
 * and stopProcess ends the process. Setup problems come out as std::runtime_error from failSetup.
 */
#include "ServerProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <stdexcept>

namespace tv::test {

namespace {

bool accepts(int port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    // Each connection attempt times out after 200 ms, so one poll of a port that never opens costs
    // about a quarter second with the sleep.
    return socket.waitForConnected(200);
}

} // namespace

QString supportScript(const QString& name) {
    // TALLYVANE_TEST_DATA is an absolute path, so the script is found the same way from any
    // working folder.
    return QDir(QStringLiteral(TALLYVANE_TEST_DATA)).filePath(QStringLiteral("../support/") + name);
}

void failSetup(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

QString readTextFile(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

std::vector<int> freePorts(int count) {
    // Each server keeps its port bound until the loop ends, so no two returned ports are the same;
    // all are released when holders goes out of scope at return.
    std::vector<std::unique_ptr<QTcpServer>> holders;
    std::vector<int> ports;
    for (int i = 0; i < count; ++i) {
        auto server = std::make_unique<QTcpServer>();
        if (!server->listen(QHostAddress::LocalHost, 0))
            failSetup(QStringLiteral("no free port: %1").arg(server->errorString()));
        ports.push_back(server->serverPort());
        holders.push_back(std::move(server));
    }
    return ports;
}

void waitUntilListening(QProcess& process, const std::vector<int>& ports, const QString& logFile) {
    // Generous: a loaded machine may take long to start Python and import aiosmtpd.
    QDeadlineTimer deadline(60000);
    for (int port : ports) {
        while (!accepts(port)) {
            // A process that exits early fails at once with its output and log, without waiting
            // out the deadline.
            if (process.state() != QProcess::Running || deadline.hasExpired())
                failSetup(QStringLiteral("%1 did not start: %2 %3 %4")
                              .arg(process.program(), QString::fromUtf8(process.readAllStandardOutput()),
                                   QString::fromUtf8(process.readAllStandardError()), readTextFile(logFile)));
            QThread::msleep(50);
        }
    }
}

void stopProcess(std::unique_ptr<QProcess>& process) {
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        ::kill(pid_t(process->processId()), SIGTERM);
        if (!process->waitForFinished(10000)) {
            ::kill(pid_t(process->processId()), SIGKILL);
            process->waitForFinished(5000);
        }
    }
    // The pointer is reset in every case, so a second call, or a call with null, does nothing.
    process.reset();
}

} // namespace tv::test
