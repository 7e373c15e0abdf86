/*
 * Reads a sales export into a header and rows, then stores each row as an order with its customer,
 * product, amounts and code. run checks the mapping against the header and then works under an
 * immediate transaction, with the temp store switched to memory. It resolves the fixed product and
 * fee schedule once and feeds the rows in file order to one SaleRowReader. Each sale becomes an
 * OrderDraft that is skipped if stored before, checked, given a code and stored, then marked
 * refunded when the file says so. Every refusal returns before the commit and a dry run never
 * commits.
 */
#include "core/salesimport/SalesImport.h"

#include "core/base/FileError.h"
#include "core/base/StringRes.h"
#include "core/catalog/NetIncome.h"
#include "core/catalog/ProductKeys.h"
#include "core/data/CodeTexts.h"
#include "core/data/FieldNames.h"
#include "core/data/Statement.h"
#include "core/data/TableStore.h"
#include "core/orders/OrderChoices.h"
#include "core/orders/OrderStore.h"
#include "core/orders/RefundStore.h"
#include "core/salesimport/SaleRow.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace tv::SalesImport {

namespace {

// Rounds to four decimal places: 1.23456 becomes 1.2346.
double rounded(double amount) {
    return std::round(amount * 10000.0) / 10000.0;
}

// Prefixes the message with the file line the row starts on; every row-level refusal goes through
// here.
Refusal onLine(int line, const QString& message) {
    return Refusal{{}, QString(StringRes::SalesRowRefused).arg(line).arg(message)};
}

// Each row is stored under a savepoint of its own, whose journal of the pages it touched would
// otherwise go to a temporary file: a write per page per row. Held in memory while the import
// runs (a row touches a few pages), as it was before afterwards.
class StatementJournalsInMemory {
  public:
    explicit StatementJournalsInMemory(const Database& db) : m_db(db) {
        Statement current = db.prepare(QStringLiteral("PRAGMA temp_store"));
        m_before = current.step() ? int(current.columnInt(0)) : 0;
        db.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    }
    // Declared before the Transaction in run, so it is destroyed after it, and the setting is
    // restored only once the transaction has ended.
    ~StatementJournalsInMemory() {
        // A destructor must not throw, so a failure to restore is swallowed.
        try {
            m_db.exec(QStringLiteral("PRAGMA temp_store = %1").arg(m_before));
        } catch (const std::exception&) {
            // The connection keeps the faster setting; nothing is lost by it.
        }
    }

  private:
    const Database& m_db;
    int m_before = 0;
};

// What the rows name, looked up once per name.
class Lookups {
  public:
    // Loads every currency once. Rows then search this vector, which never changes afterwards, so
    // the pointers it hands out stay valid for the whole import.
    explicit Lookups(const Database& db) : m_db(db) {
        for (const Record& currency : TableStore(db, tables::Currency).select({}))
            m_currencies.push_back(currency);
    }

    // By number, else by name, letter case aside.
    const Record* product(const QString& text) {
        // The cache key is trimmed and lowercased to match the case-insensitive queries, so "ABC "
        // and "abc" share one lookup.
        const QString key = text.trimmed().toLower();
        if (auto it = m_products.find(key); it != m_products.end())
            return it->second ? &*it->second : nullptr;
        const TableStore products(m_db, tables::Products);
        auto found = products.select(Filter::equalsNoCase(fields::Products::ProductNum, text.trimmed()), {}, 1);
        if (found.empty())
            found = products.select(Filter::equalsNoCase(fields::Products::ProductName, text.trimmed()), {}, 1);
        // std::map nodes do not move when later entries are inserted, so the returned pointer,
        // run's fixedProduct included, stays valid while this Lookups lives.
        auto& slot = m_products[key];
        if (!found.empty())
            slot = found.front();
        return slot ? &*slot : nullptr;
    }

    // Returns the first currency whose ISO code matches, letter case aside; nullptr for none.
    const Record* currencyByCode(const QString& code) const {
        for (const Record& currency : m_currencies)
            if (currency.text(fields::Currency::IsoCode).compare(code, Qt::CaseInsensitive) == 0)
                return &currency;
        return nullptr;
    }

    const Record* currencyByNumber(int number) const {
        for (const Record& currency : m_currencies)
            if (currency.integer(fields::Currency::CurrencyNum) == number)
                return &currency;
        return nullptr;
    }

  private:
    const Database& m_db;
    std::map<QString, std::optional<Record>> m_products;
    std::vector<Record> m_currencies;
};

std::optional<Record> feeScheduleNamed(const Database& db, const QString& description) {
    // The description is matched regardless of case, and the first of several matches is taken.
    auto found = TableStore(db, tables::Fees).select(Filter::equalsNoCase(fields::Fees::Description, description), {}, 1);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

// The code of the file: one of the product's pool, else a new one joining the pool with the sale.
void takeFileCode(const Database& db, OrderDraft& draft, const QString& code) {
    // Looks for the code only within the draft's product. A code found there is referenced by its
    // number; otherwise the text goes into typedCode and becomes a new code.
    auto found = TableStore(db, tables::ProductIDs)
                     .select(Filter::equalsNoCase(fields::ProductIDs::ProductNum, draft.productId) &&
                                 Filter::equalsNoCase(fields::ProductIDs::RegistrationID, code),
                             {}, 1);
    if (found.empty())
        draft.typedCode = code;
    else
        draft.codeNum = found.front().value(fields::ProductIDs::ProductIDNum);
}

void setAmounts(OrderDraft& draft, const ImportedSale& sale, const std::optional<Record>& schedule) {
    draft.price = sale.price;
    // A fee or tax column wins over the schedule: price 10, quantity 2, fee 1.5 and no tax give a
    // net of 18.5. In that case feeNum is not set.
    if (sale.fee || sale.tax) {
        draft.feeAmount = rounded(sale.fee.value_or(0));
        draft.taxAmount = rounded(sale.tax.value_or(0));
        draft.netIncome = rounded(sale.price * sale.quantity - draft.feeAmount - draft.taxAmount);
        return;
    }
    // Without those columns, ComputeNetIncome derives fee, tax and net from the schedule, or
    // without one when none is named.
    const NetIncomeResult amounts = ComputeNetIncome(
        sale.price, sale.quantity, schedule ? std::optional(FeeSchedule::fromRecord(*schedule)) : std::nullopt);
    draft.netIncome = amounts.net;
    draft.feeAmount = amounts.fee;
    draft.taxAmount = amounts.tax;
    if (schedule)
        draft.feeNum = schedule->value(fields::Fees::FeeIDNum);
}

PlannedSale planned(const ImportedSale& sale, const OrderDraft& draft, const OrderStore::StoredOrder& stored,
                    const Record& currency) {
    PlannedSale p;
    p.line = sale.line;
    p.regNum = stored.regNum;
    p.userNum = stored.userNum;
    p.newCustomer = draft.newCustomer;
    const auto& merge = draft.customer;
    // Joins merge fields 1 and 0 with a space; trimming drops the space when either field is
    // empty.
    p.name = QStringList{draft.customerField(1), draft.customerField(0)}.join(QLatin1Char(' ')).trimmed();
    // The e-mail is the last merge field, matching a merge order that ends with EMail.
    p.email = merge.isEmpty() ? QString() : merge.constLast();
    p.productId = stored.productId;
    p.date = draft.dateBought;
    p.quantity = draft.quantity;
    p.price = draft.price;
    // A draft without a net income shows the price instead.
    p.netIncome = draft.netIncome.value_or(draft.price);
    p.fee = draft.feeAmount;
    p.tax = draft.taxAmount;
    p.currency = currency.text(fields::Currency::Name);
    p.code = stored.codeText;
    p.orderNumber = draft.orderNumber;
    p.refunded = sale.refunded;
    return p;
}

} // namespace

std::variant<SalesTable, Refusal> readText(const QString& text) {
    std::vector<CsvText::Record> records;
    try {
        records = CsvText::records(text, CsvText::guessDelimiter(text));
    } catch (const CsvText::Error& e) {
        return onLine(e.line(), e.message());
    }
    // A missing or all-blank first record leaves no header to map against.
    if (records.empty() || records.front().values.join(QString()).trimmed().isEmpty())
        return Refusal{{}, StringRes::SalesNoHeader};
    SalesTable table;
    for (const QString& name : records.front().values)
        table.header << name.trimmed();
    // Rows exclude the header and keep each record's own line number, which refusals report.
    table.rows.assign(std::make_move_iterator(records.begin() + 1), std::make_move_iterator(records.end()));
    return table;
}

std::variant<SalesTable, Refusal> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QString(StringRes::CannotReadFile).arg(path, file.errorString()));
    // Only opening can throw here; faults in the text come back as a Refusal from readText.
    return readText(CsvText::decode(file.readAll()));
}

std::variant<Outcome, Refusal> run(Database& db, const SalesTable& table, const SalesMapping& mapping,
                                   const Options& options) {
    // All checks of the mapping come before the transaction opens, so a refused mapping touches
    // nothing.
    if (const QStringList missing = mapping.missingColumns(table.header); !missing.isEmpty())
        return Refusal{{}, QString(StringRes::SalesMissingColumns)
                               .arg(mapping.name, missing.join(QStringLiteral(", ")))};
    // Without order numbers a second import of the file would store its sales again.
    if (!mapping.columns.contains(SaleValue::OrderNumber))
        return Refusal{{}, StringRes::SalesNoOrderColumn};
    if (options.product.isEmpty() && !mapping.columns.contains(SaleValue::Product))
        return Refusal{{}, StringRes::SalesNoProductColumn};

    // The order matters: journals first, then the transaction; see the destructor of
    // StatementJournalsInMemory.
    const StatementJournalsInMemory journals(db);
    Transaction transaction(db, Database::Mode::Immediate);
    Lookups lookups(db);
    const Record* fixedProduct = nullptr;
    // A fixed product replaces every row's product column, so it must exist before any row is
    // read.
    if (!options.product.isEmpty() && !(fixedProduct = lookups.product(options.product)))
        return Refusal{{}, QString(StringRes::SalesNoSuchProduct).arg(options.product)};
    // The option overrides the mapping's schedule; when both names are empty, no schedule is used.
    const QString scheduleName = options.feeSchedule.isEmpty() ? mapping.feeSchedule : options.feeSchedule;
    std::optional<Record> schedule;
    if (!scheduleName.isEmpty() && !(schedule = feeScheduleNamed(db, scheduleName)))
        return Refusal{{}, QString(StringRes::SalesNoSuchFeeSchedule).arg(scheduleName)};

    Outcome outcome;
    SaleRowReader reader(mapping, table.header);
    const int total = int(table.rows.size());
    for (int i = 0; i < total; ++i) {
        // Asked before each row with the number of rows done so far; returning here skips the
        // commit.
        if (options.progress && !options.progress(i, total)) {
            outcome.stopped = true;
            return outcome; // the transaction goes back
        }
        // The limit counts the sales collected for the preview, so NotASale and skipped rows do
        // not use it up; outside a dry run it is ignored.
        if (options.dryRun && options.saleLimit >= 0 && int(outcome.sales.size()) >= options.saleLimit)
            break;
        // Every row goes through the same reader in order, so item rows can inherit their order's
        // cells.
        auto read = reader.read(table.rows[size_t(i)]);
        if (std::holds_alternative<NotASale>(read)) {
            ++outcome.notSales;
            continue;
        }
        const int line = table.rows[size_t(i)].line;
        if (const Refusal* refusal = std::get_if<Refusal>(&read))
            return onLine(line, refusal->message);
        const ImportedSale& sale = std::get<ImportedSale>(read);

        const Record* product = fixedProduct ? fixedProduct : lookups.product(sale.product);
        if (!product)
            return onLine(line, QString(StringRes::SalesNoSuchProduct).arg(sale.product));
        // A row without a currency uses options.defaultCurrency by number; an unknown code or
        // number refuses the whole import.
        const Record* currency = sale.currency.isEmpty() ? lookups.currencyByNumber(options.defaultCurrency)
                                                         : lookups.currencyByCode(sale.currency);
        if (!currency)
            return onLine(line, QString(StringRes::SalesUnknownCurrency).arg(sale.currency));

        OrderDraft draft;
        draft.customer = sale.customer;
        // The last merge field, the e-mail address, finds an existing customer; 0 means none was
        // found and the customer is new.
        draft.userNum = OrderChoices::customerWithAddress(db, sale.customer.constLast());
        draft.newCustomer = draft.userNum == 0;
        draft.removeMail = false;
        draft.productId = product->text(fields::Products::ProductNum);
        draft.versionBoughtNum = product->value(fields::Products::VersionNum);
        draft.currVersionNum = draft.versionBoughtNum;
        draft.quantity = sale.quantity;
        draft.currency = currency->integer(fields::Currency::CurrencyNum);
        draft.dateBought = sale.date;
        draft.orderNumber = sale.orderNumber;
        setAmounts(draft, sale, schedule);

        // A sale stored before is counted as skipped, so importing the same file again adds
        // nothing new.
        if (OrderStore::earlierStore(db, draft)) {
            ++outcome.skipped;
            continue;
        }
        // A generic required-field message is rewritten to name the field's caption.
        if (const std::optional<OrderStore::Check> failed = OrderStore::check(draft))
            return onLine(line, failed->message == StringRes::FieldRequired
                                    ? QString(StringRes::FieldRequiredNamed).arg(failed->caption)
                                    : failed->message);
        // The file's code is used when given. Otherwise an unrefunded sale of a product without
        // signed keys takes the first free code of the product's pool, and any other draft keeps
        // no code.
        if (!sale.code.isEmpty()) {
            takeFileCode(db, draft, sale.code);
        } else if (!sale.refunded && !ProductKeys::takesSignedKeys(*product)) {
            // A sale brought in without its code gets one as an order would; a product that
            // takes signed keys gets its key from the store.
            const auto free = OrderChoices::firstFreeCode(db, draft.productId);
            if (!free)
                return onLine(line, QString(StringRes::NoFreeCodes) + QStringLiteral(" (%1)").arg(draft.productId));
            draft.codeNum = free->number;
        }
        try {
            const OrderStore::StoredOrder stored = OrderStore::store(db, draft);
            // A refunded sale is stored as a normal order first and then marked, dated on the sale
            // date.
            if (sale.refunded)
                RefundStore::markRefunded(db, stored.regNum, codes::refund, sale.date, false);
            ++outcome.stored;
            // Only a dry run collects PlannedSale entries; a real import reports counts only.
            if (options.dryRun)
                outcome.sales.push_back(planned(sale, draft, stored, *currency));
        } catch (const OrderStore::Failure& failure) {
            return onLine(line, failure.message());
        }
    }
    // A dry run returns with the transaction uncommitted, so everything it stored is undone while
    // its outcome still lists the sales.
    if (!options.dryRun)
        transaction.commit();
    return outcome;
}

} // namespace tv::SalesImport
