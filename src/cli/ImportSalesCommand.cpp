/*
 * Imports a sales CSV file through a column mapping and prints each planned sale, then a stored
 * and skipped count; with --list it prints the saved mapping names instead. Options and flags are
 * removed from the argument list first, so what remains is positional. The flow is then: open the
 * home, choose the mapping, read the file, and hand both to SalesImport::run with the options. Any
 * Refusal from these three steps goes to standard error with exit 1.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/salesimport/SalesImport.h"
#include "core/salesimport/SavedMappings.h"

#include <QLocale>

namespace tv::cli {
namespace {

const QString kUsage = QStringLiteral("import-sales FILE.csv (--format NAME | --mapping FILE) [--product NAME] "
                                      "[--fee DESCRIPTION] [--dry-run] | import-sales --list");

// A mapping file takes precedence, and importSales lets only one of the two be non-empty. Only the
// first mapping the file yields is used. A file that yields none gives a Refusal naming the file,
// and an unknown saved name gives a Refusal naming the format.
std::variant<SalesMapping, Refusal> chosenMapping(const SavedMappings& saved, const QString& format,
                                                  const QString& mappingFile) {
    if (!mappingFile.isEmpty()) {
        IniFile file;
        file.load(mappingFile);
        if (std::optional<SalesMapping> mapping = MappingFile::first(file))
            return *mapping;
        return Refusal{{}, QString(StringRes::SalesMappingFileEmpty).arg(mappingFile)};
    }
    if (std::optional<SalesMapping> mapping = saved.named(format))
        return *mapping;
    return Refusal{{}, QString(StringRes::SalesNoSuchMapping).arg(format)};
}

// Uses the C locale, so the decimal point is '.' whatever the system locale, with two decimals:
// 12.5 prints as "12.50".
QString money(double amount) {
    return QLocale::c().toString(amount, 'f', 2);
}

// Prints one tab-separated line per sale. " (new)" follows the address only for a new customer,
// and "refunded" is appended only for a refunded sale.
void printSale(QTextStream& out, const SalesImport::PlannedSale& sale) {
    out << "row " << sale.line << '\t' << sale.date.toString(Qt::ISODate) << '\t' << sale.name << " <"
        << sale.email << ">" << (sale.newCustomer ? " (new)" : "") << '\t' << sale.productId << " x"
        << sale.quantity << '\t' << money(sale.price) << ' ' << sale.currency << "\tnet "
        << money(sale.netIncome) << "\tfee " << money(sale.fee) << "\ttax " << money(sale.tax) << "\torder "
        << sale.orderNumber << "\tcode " << sale.code << (sale.refunded ? "\trefunded" : "") << '\n';
}

int importSales(Context& context) {
    QStringList args = context.args;
    const bool list = takeFlag(args, QStringLiteral("--list"));
    const QString format = takeOption(args, QStringLiteral("--format"));
    const QString mappingFile = takeOption(args, QStringLiteral("--mapping"));
    SalesImport::Options options;
    options.product = takeOption(args, QStringLiteral("--product"));
    options.feeSchedule = takeOption(args, QStringLiteral("--fee"));
    options.dryRun = takeFlag(args, QStringLiteral("--dry-run"));
    // The other options were already removed, so --format, --fee and the like given with --list
    // are silently ignored; only leftover positional arguments are refused.
    if (list) {
        requireNoMoreArgs(args);
        OpenedHome opened(context);
        const SavedMappings saved(opened.home());
        for (const SalesMapping& mapping : saved.all())
            context.out << mapping.name << (saved.isBuiltIn(mapping.name) ? "\tbuilt-in" : "") << '\n';
        return 0;
    }
    if (args.isEmpty())
        throw UsageError("FILE is required");
    const QString file = args.takeFirst();
    requireNoMoreArgs(args);
    // Exactly one of the two is required: both missing and both given compare equal and are
    // refused.
    if (format.isEmpty() == mappingFile.isEmpty())
        throw UsageError("give either --format or --mapping");

    OpenedHome opened(context);
    const auto mapping = chosenMapping(SavedMappings(opened.home()), format, mappingFile);
    if (const Refusal* refusal = std::get_if<Refusal>(&mapping)) {
        context.err << refusal->message << '\n';
        return 1;
    }
    const auto table = SalesImport::readFile(file);
    if (const Refusal* refusal = std::get_if<Refusal>(&table)) {
        context.err << refusal->message << '\n';
        return 1;
    }
    // The default currency is read only after the mapping and the file have both been accepted.
    options.defaultCurrency = opened.settings().intValue(SettingKey::DefaultCurrency);
    const auto outcome = SalesImport::run(opened.data().database(), std::get<SalesImport::SalesTable>(table),
                                          std::get<SalesMapping>(mapping), options);
    if (const Refusal* refusal = std::get_if<Refusal>(&outcome)) {
        context.err << refusal->message << '\n';
        return 1;
    }
    const SalesImport::Outcome& done = std::get<SalesImport::Outcome>(outcome);
    for (const SalesImport::PlannedSale& sale : done.sales)
        printSale(context.out, sale);
    context.out << QString(StringRes::SalesImported).arg(done.stored).arg(done.skipped) << '\n';
    // The planned lines and counts are still printed under --dry-run; this note follows them.
    if (options.dryRun)
        context.out << QString(StringRes::SalesDryRun) << '\n';
    return 0;
}

const Registration registration(QStringLiteral("import-sales"), kUsage, importSales);

} // namespace
} // namespace tv::cli
