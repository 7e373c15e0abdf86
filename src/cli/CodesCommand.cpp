/*
 * Prints the `codes revoked` list, one code a line, to standard output. With --product NAME the
 * list is limited to that product; an unknown name prints a message on the error stream and exits
 * 1. Without --product the product number passed to CodePool::revokedCodes stays empty.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/catalog/CodePool.h"
#include "core/issues/IssueLookups.h"

namespace tv::cli {
namespace {

// `codes revoked`: the codes of refunded sales, one a line, for the seller's block list.
int codes(Context& context) {
    // A copy, so taking the "revoked" word off it leaves the context's own arguments unchanged.
    QStringList args = context.args;
    if (args.isEmpty() || args.takeFirst() != QStringLiteral("revoked"))
        throw UsageError("which codes?");
    const QString product = takeOption(args, QStringLiteral("--product"));
    requireNoMoreArgs(args);
    OpenedHome opened(context);
    const Database& db = opened.data().database();
    QString productNum;
    if (!product.isEmpty()) {
        const auto found = IssueLookups::productNamed(db, product);
        if (!found) {
            context.err << QString(StringRes::NoSuchProductNamed).arg(product) << '\n';
            return 1;
        }
        // The product's number, not its name, is what revokedCodes is given.
        productNum = found->num;
    }
    for (const QString& code : CodePool::revokedCodes(db, productNum))
        context.out << code << '\n';
    return 0;
}

const Registration registration(QStringLiteral("codes"), QStringLiteral("codes revoked [--product NAME]"), codes);

} // namespace
} // namespace tv::cli
