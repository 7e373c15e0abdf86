#pragma once

#include <QStringList>

namespace tv::test {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built tallyvane-cli with the arguments (and text on standard input).
CliResult runCli(const QStringList& args, const QByteArray& input = {});

} // namespace tv::test
