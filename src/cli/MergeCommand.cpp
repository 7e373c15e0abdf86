/*
 * Fills a registration's reply template, or an upgrade's with --upgrade, and prints "Subject=" and
 * the merged body as plain text. It loads the field sources, chooses the template by product and
 * optional description, loads the rich text into a QTextDocument and merges it with the delimiters
 * from settings. Field names are looked up through MergeFieldValues.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/mail/out/MergeEngine.h"
#include "core/mail/out/MergeFieldValues.h"
#include "core/mail/out/ReplyTemplates.h"
#include "core/mail/out/RichText.h"

#include <QTextDocument>

namespace tv::cli {
namespace {

// A distinct exit code tells "the product has no reply and none was named" apart from other
// failures, which exit 1.
constexpr int kNoTemplate = 3;

// Refuses anything that is not an integer of at least 1: "0", "-2" and "abc" are all usage errors.
// name is used only in the message.
int numberArgument(const QString& text, const char* name) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 1)
        throw UsageError(
            QStringLiteral("%1 must be a whole number of at least 1").arg(QLatin1String(name)).toStdString());
    return number;
}

int merge(Context& context) {
    QStringList args = context.args;
    const int regNum =
        numberArgument(requireOption(args, QStringLiteral("--registration")), "--registration");
    const QString upgradeText = takeOption(args, QStringLiteral("--upgrade"));
    const QString description = takeOption(args, QStringLiteral("--template"));
    requireNoMoreArgs(args);
    std::optional<int> upgradeNum;
    if (!upgradeText.isEmpty())
        upgradeNum = numberArgument(upgradeText, "--upgrade");

    OpenedHome opened(context);
    DataModule& data = opened.data();
    auto sources = MergeFieldValues::load(data.database(), regNum, upgradeNum);
    if (!sources) {
        // The message names the upgrade too when one was asked for.
        context.err << (upgradeNum ? QString(StringRes::NoSuchUpgrade).arg(regNum).arg(*upgradeNum)
                                   : QString(StringRes::NoSuchRegistration).arg(regNum))
                    << '\n';
        return 1;
    }
    const MergeFieldValues values(std::move(*sources), data.dateFormats(), data.defaultMoneyFormat().decimal);
    const auto reply = ReplyTemplates::choose(data.database(), values.productNum(), description);
    if (!reply) {
        // With no --template, a missing reply means the product has none. With one, the named
        // description was not found for this product.
        if (description.isEmpty()) {
            context.err << QString(StringRes::NoReplyForProduct).arg(values.productNum()) << '\n';
            return kNoTemplate;
        }
        context.err << QString(StringRes::NoSuchReply).arg(description, values.productNum()) << '\n';
        return 1;
    }

    QTextDocument body;
    RichText::load(body, reply->text(fields::RegistrationReplys::Text));
    // The lambda holds values by reference, which holds because values outlives the merge call.
    const MergeOutcome outcome =
        mergeDocument(body, MergeDelimiters::fromSettings(opened.settings()),
                      [&values](const QString& field) { return values.valueText(field); });
    context.out << "Subject=" << reply->text(fields::RegistrationReplys::EMailSubject) << '\n'
                << body.toPlainText() << '\n';
    // The subject and body are printed even when the merge did not complete. Only the exit code
    // and the message differ.
    if (outcome.kind == MergeOutcome::Kind::Complete)
        return 0;
    context.err << outcome.message;
    // Only a stopped merge gives a position and exit 1. Any other incomplete outcome prints its
    // message and still exits 0.
    if (outcome.stopped())
        context.err << " (at character " << outcome.position << ")";
    context.err << '\n';
    return outcome.stopped() ? 1 : 0;
}

const Registration
    registration(QStringLiteral("merge"),
                 QStringLiteral("merge --registration N [--upgrade N] [--template DESCRIPTION]"), merge);

} // namespace
} // namespace tv::cli
