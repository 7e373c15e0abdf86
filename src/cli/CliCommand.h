#pragma once

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <map>
#include <stdexcept>

namespace tv::cli {

// What a command gets: its own arguments (after the command name), the home folder chosen
// with --home (empty: the usual rule) and the output streams.
struct Context {
    QStringList args;
    QString homeArg;
    QTextStream& out;
    QTextStream& err;
};

// Thrown for bad arguments: the program prints the command's usage and exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Command {
    QString usage;
    std::function<int(Context&)> run;
    bool paints = false; // lays out pages: runs with the GUI application object (offscreen)
};

std::map<QString, Command>& commands();

// Each command file registers itself with a static instance of this.
struct Registration {
    Registration(const QString& name, const QString& usage, std::function<int(Context&)> run,
                 bool paints = false) {
        commands()[name] = Command{usage, std::move(run), paints};
    }
};

// Small argument helpers shared by the commands.
QString takeOption(QStringList& args, const QString& name);    // "--name VALUE"; empty when absent
bool takeFlag(QStringList& args, const QString& name);         // "--name"
QString requireOption(QStringList& args, const QString& name); // throws UsageError when absent
void requireNoMoreArgs(const QStringList& args);

} // namespace tv::cli
