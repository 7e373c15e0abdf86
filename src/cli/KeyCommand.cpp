/*
 * Handles the key command: "verify" checks a key string against a product's key pair and prints
 * its decoded fields, and "export" writes the product's public key as text or as a C array. Both
 * subcommands first go through productWithKeys, which reports on standard error a product that is
 * not found or that has no public key. Exit is 1 for those cases and for an invalid key.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/base/WholeFile.h"
#include "core/catalog/ProductKeys.h"
#include "core/issues/IssueLookups.h"

namespace tv::cli {
namespace {

const QString kUsage = QStringLiteral("key verify --product NAME KEY\n"
                                      "  tallyvane-cli [--home DIR] key export --product NAME [--c-array] [FILE]");

// The named product's record; nullopt (the reason told) for none, or for one without a key pair.
std::optional<Record> productWithKeys(Context& context, const Database& db, const QString& name) {
    const auto found = IssueLookups::productNamed(db, name);
    // A name that is not found and an index with no record both end in the same "no such product"
    // message.
    const std::optional<Record> product = found ? ProductKeys::product(db, found->index) : std::nullopt;
    if (!product) {
        context.err << QString(StringRes::NoSuchProductNamed).arg(name) << '\n';
        return std::nullopt;
    }
    if (ProductKeys::publicKey(*product).isEmpty()) {
        // The missing-keys message names the product by its num field, not by the name given.
        context.err << QString(StringRes::NoSigningKeys).arg(found->num) << '\n';
        return std::nullopt;
    }
    return product;
}

int verify(Context& context, QStringList args) {
    const QString name = requireOption(args, QStringLiteral("--product"));
    // Once --product is removed, exactly one argument, the key, must remain.
    if (args.size() != 1)
        throw UsageError("one key");
    OpenedHome opened(context);
    const std::optional<Record> product = productWithKeys(context, opened.data().database(), name);
    if (!product)
        return 1;
    const std::optional<SignedKey::Fields> key = ProductKeys::verify(*product, args.first());
    if (!key) {
        // An invalid key is reported on standard output, not standard error, and still exits 1.
        context.out << StringRes::KeyInvalid << '\n';
        return 1;
    }
    context.out << "format=" << key->formatVersion << '\n'
                << "product=" << key->productIndex << '\n'
                << "registration=" << key->regNum << '\n'
                << "date=" << key->saleDate.toString(Qt::ISODate) << '\n'
                << "quantity=" << key->quantity << '\n'
                << "edition=" << key->edition << '\n';
    return 0;
}

int exportPublicKey(Context& context, QStringList args) {
    const QString name = requireOption(args, QStringLiteral("--product"));
    const bool cArray = takeFlag(args, QStringLiteral("--c-array"));
    if (args.size() > 1)
        throw UsageError("one file at most");
    OpenedHome opened(context);
    const std::optional<Record> product = productWithKeys(context, opened.data().database(), name);
    if (!product)
        return 1;
    const QString text = cArray ? ProductKeys::publicKeyCArray(*product) : ProductKeys::publicKeyText(*product);
    // Without a FILE the key text goes to standard output as is, with no newline added.
    if (args.isEmpty())
        context.out << text;
    else
        writeWholeFile(args.first(), text.toUtf8());
    return 0;
}

// `key verify`: the fields of a signed key, or "invalid"; `key export`: the product's public key.
int key(Context& context) {
    QStringList args = context.args;
    // No arguments gives an empty action, which falls through to the usage error.
    const QString action = args.isEmpty() ? QString() : args.takeFirst();
    if (action == QStringLiteral("verify"))
        return verify(context, args);
    if (action == QStringLiteral("export"))
        return exportPublicKey(context, args);
    throw UsageError("verify or export?");
}

const Registration registration(QStringLiteral("key"), kUsage, key);

} // namespace
} // namespace tv::cli
