/*
 * Imports customers from one file into the database through UserImport, then prints how many were
 * imported; a refusal goes to standard error with exit 1.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/customers/UserImport.h"

namespace tv::cli {
namespace {

int importUsers(Context& context) {
    QStringList args = context.args;
    if (args.isEmpty())
        throw UsageError("FILE is required");
    const QString file = args.takeFirst();
    requireNoMoreArgs(args);

    OpenedHome opened(context);
    UserImport import(opened.data().database());
    // run gives an optional refusal. Only when it is empty is importedCount read for the success
    // line.
    if (const auto refusal = import.run(file)) {
        context.err << refusal->message << '\n';
        return 1;
    }
    context.out << QString(StringRes::ImportedCustomers).arg(import.importedCount()) << '\n';
    return 0;
}

const Registration registration(QStringLiteral("import-users"), QStringLiteral("import-users FILE"),
                                importUsers);

} // namespace
} // namespace tv::cli
