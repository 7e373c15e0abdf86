#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/mail/in/MailRetrieval.h"

namespace tv::cli {
namespace {

// Runs the retrieval over every account: one line per account with the messages found new
// and stored, then the error log. Exit 1 when a connection failure ended the run.
int fetch(Context& context) {
    requireNoMoreArgs(context.args);
    OpenedHome opened(context);
    MailRetrieval job(RetrievalSetup::forHome(opened.home(), opened.settings()), opened.data().passwords());
    const RetrievalOutcome outcome = job.run();
    for (const AccountTally& account : outcome.accounts)
        context.out << account.description << ": " << account.newMessages << " new, " << account.stored
                    << " stored\n";
    for (const QString& line : outcome.errors)
        context.out << line << '\n';
    return outcome.connectionFailed ? 1 : 0;
}

const Registration registration(QStringLiteral("fetch"), QStringLiteral("fetch"), fetch);

} // namespace
} // namespace tv::cli
