#include "CliCommand.h"

#include "base/HomeDirectory.h"
#include "base/StringRes.h"
#include "customers/UserImport.h"
#include "data/TableSetup.h"

#include <QCoreApplication>

namespace tv::cli {

namespace {

int importUsers(Context& context) {
    QStringList args = context.args;
    if (args.isEmpty())
        throw UsageError("FILE is required");
    const QString file = args.takeFirst();
    requireNoMoreArgs(args);

    const HomeDirectory home = HomeDirectory::resolve(context.homeArg, QCoreApplication::applicationDirPath());
    QString error;
    if (!home.ensureFolders(&error)) {
        context.err << error << '\n';
        return 1;
    }
    Database db(databaseFile(home.dataDir()));
    prepareTables(db);
    UserImport import(db);
    if (!import.run(file)) {
        context.err << import.error() << '\n';
        return 1;
    }
    context.out << QString(StringRes::ImportedCustomers).arg(import.importedCount()) << '\n';
    return 0;
}

const Registration registration(QStringLiteral("import-users"), QStringLiteral("import-users FILE"), importUsers);

} // namespace

} // namespace tv::cli
