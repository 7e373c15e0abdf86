/*
 * Holds the argument helpers and the command table that every CLI command uses, and the program
 * entry that dispatches to them. Each table entry, keyed by command name, carries a usage line, a
 * run function and a paints flag. main chooses the application type from that flag, takes --home,
 * looks up the first remaining word and runs that command with a Context. Usage errors exit 2 with
 * usage text; database and other standard exceptions exit 1 with their message.
 */
#include "cli/CliCommand.h"
#include "core/base/DbError.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace tv::cli {

std::map<QString, Command>& commands() {
    // As a function-local static, the map is built on first use, whichever file's static objects
    // reach it first.
    static std::map<QString, Command> all;
    return all;
}

// Removes the first occurrence of the name and the word after it. An absent option gives an empty
// string, just as an empty value does. For the arguments [--pdf] alone, no value follows, so this
// throws.
QString takeOption(QStringList& args, const QString& name) {
    const int at = args.indexOf(name);
    if (at < 0)
        return {};
    if (at + 1 >= args.size())
        throw UsageError(QStringLiteral("%1 needs a value").arg(name).toStdString());
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

// Every copy is removed, so a repeated flag counts once and leaves nothing behind for
// requireNoMoreArgs.
bool takeFlag(QStringList& args, const QString& name) {
    return args.removeAll(name) > 0;
}

// A value given explicitly as empty is treated the same as a missing option.
QString requireOption(QStringList& args, const QString& name) {
    const QString value = takeOption(args, name);
    if (value.isEmpty())
        throw UsageError(QStringLiteral("%1 is required").arg(name).toStdString());
    return value;
}

void requireNoMoreArgs(const QStringList& args) {
    if (!args.isEmpty())
        throw UsageError(QStringLiteral("unexpected argument %1").arg(args.first()).toStdString());
}

namespace {

void printUsage(QTextStream& err) {
    err << "usage: tallyvane-cli [--home DIR] COMMAND ...\n";
    for (const auto& [name, command] : commands())
        err << "  tallyvane-cli [--home DIR] " << command.usage << '\n';
}

// Fonts for laying out pages come with the GUI application object; the offscreen platform
// lets it run without a display.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    // Scans for the first word that is neither --home nor its value. A GUI application is made
    // only when that word names a command whose paints flag is set; any other word ends the scan.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--home")) {
            ++i;
            continue;
        }
        const auto found = commands().find(arg);
        if (found == commands().end() || !found->second.paints)
            break;
        // The offscreen platform is used only when the environment names no platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace
} // namespace tv::cli

int main(int argc, char** argv) {
    using namespace tv::cli;
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tallyvane"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    try {
        // takeOption searches the whole list, so --home may stand before or after the command
        // word.
        const QString home = takeOption(args, QStringLiteral("--home"));
        if (args.isEmpty() || !commands().count(args.first())) {
            printUsage(err);
            return 2;
        }
        const auto& command = commands().at(args.takeFirst());
        Context context{args, home, out, err};
        // This inner catch knows the command, so it prints only that command's usage line instead
        // of the full list.
        try {
            return command.run(context);
        } catch (const UsageError& e) {
            err << e.what() << "\nusage: tallyvane-cli [--home DIR] " << command.usage << '\n';
            return 2;
        }
    } catch (const UsageError& e) {
        err << e.what() << '\n';
        printUsage(err);
        return 2;
    } catch (const tv::DbError& e) {
        err << e.message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}
