#pragma once

#include <QProcess>
#include <QStringList>
#include <memory>
#include <vector>

namespace tv::test {

// Helpers for the test servers that run as child processes on 127.0.0.1.

// Ports the system hands out now; all are held until every one is chosen.
std::vector<int> freePorts(int count);
// Waits until every port accepts connections; throws std::runtime_error with the process's
// output and the log file when the process ends or 20 seconds pass first.
void waitUntilListening(QProcess& process, const std::vector<int>& ports, const QString& logFile);
// Ends the process by its own id (SIGTERM, then SIGKILL) and forgets it.
void stopProcess(std::unique_ptr<QProcess>& process);
QString readTextFile(const QString& file); // empty when unreadable
// A server script of this folder, by an absolute path: tests run from any folder.
QString supportScript(const QString& name);
[[noreturn]] void failSetup(const QString& what);

} // namespace tv::test
