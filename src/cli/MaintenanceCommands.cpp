#include "cli/CliCommand.h"
#include "core/base/HomeDirectory.h"
#include "core/data/TableSetup.h"
#include "core/maintenance/BackupJob.h"
#include "core/maintenance/HomeClaim.h"
#include "core/maintenance/RepairJob.h"
#include "core/maintenance/RestoreJob.h"

#include <QCoreApplication>

namespace tv::cli {
namespace {

// Exit codes of check besides 0 (sound) and 1 (could not run).
constexpr int kRepaired = 3;
constexpr int kDamageLeft = 4;

HomeDirectory homeOf(const Context& context) {
    return HomeDirectory::resolve(context.homeArg, QCoreApplication::applicationDirPath());
}

QString takeArchive(QStringList& args) {
    if (args.isEmpty())
        throw UsageError("the archive file is required");
    return args.takeFirst();
}

// Errors go to standard error, notes to standard output; 0 when the job completed cleanly.
int finish(Context& context, const MaintenanceResult& result) {
    for (const QString& line : result.errors)
        context.err << line << '\n';
    for (const QString& line : result.notes)
        context.out << line << '\n';
    return result.completed && result.errors.isEmpty() ? 0 : 1;
}

int backup(Context& context) {
    const QString archive = takeArchive(context.args);
    const bool includeKey = !takeFlag(context.args, QStringLiteral("--no-key"));
    requireNoMoreArgs(context.args);
    const HomeDirectory home = homeOf(context);
    const HomeClaim claim(home, HomeClaim::Use::Work);
    return finish(context, BackupJob(home, archive, includeKey).run({}));
}

int restore(Context& context) {
    const QString archive = takeArchive(context.args);
    requireNoMoreArgs(context.args);
    const HomeDirectory home = homeOf(context);
    // Held alone for the whole restore: nothing else may work on half-replaced data.
    const HomeClaim claim(home, HomeClaim::Use::Restore);
    return finish(context, RestoreJob(home, archive).run({}));
}

int check(Context& context) {
    requireNoMoreArgs(context.args);
    const HomeDirectory home = homeOf(context);
    const HomeClaim claim(home, HomeClaim::Use::Work);
    RepairJob job(databaseFile(home.dataDir()));
    const MaintenanceResult result = job.run({});
    finish(context, result);
    // Damage that stopped the repair short is damage left, not a check that could not run.
    if (job.damageLeft())
        return kDamageLeft;
    if (!result.completed)
        return 1;
    return job.damageFound() ? kRepaired : 0;
}

const Registration backupCommand(QStringLiteral("backup"), QStringLiteral("backup FILE.zip [--no-key]"),
                                 backup);
const Registration restoreCommand(QStringLiteral("restore"), QStringLiteral("restore FILE.zip"), restore);
const Registration
    checkCommand(QStringLiteral("check"),
                 QStringLiteral("check  (exit 0 sound, 3 damage found and repaired, 4 damage left)"), check);

} // namespace
} // namespace tv::cli
