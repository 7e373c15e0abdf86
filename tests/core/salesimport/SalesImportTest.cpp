/*
 * Tests importing sales exports. Files are read into a SalesTable, columns are mapped to sale
 * values, and SalesImport::run either stores the registrations, buyers and codes of a whole file
 * or refuses it. Shop builds a TestHome with two products and ten free codes each, runs imports
 * with the U.S. dollar as default currency, and reads results back through the registrations
 * report. Further tests cover duplicates, dry runs, code pooling, refunds, signed keys and a full
 * disk, then the row reader, saved mappings and guessed mappings.
 */
#include "core/reports/RegistrationsReport.h"
#include "core/reports/ReportContext.h"
#include "core/salesimport/BuiltInMappings.h"
#include "core/salesimport/MappingGuess.h"
#include "core/salesimport/SaleRow.h"
#include "core/salesimport/SalesImport.h"
#include "core/salesimport/SavedMappings.h"
#include "core/base/DbError.h"
#include "core/data/SeedData.h"
#include "core/data/TableSetup.h"
#include "support/QStringPrinter.h"
#include "support/SignedKeyShop.h"
#include "support/SmallDisk.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

using SalesImport::Outcome;
using SalesImport::SalesTable;

// Exact name match; throws when there is no such mapping, which fails the test.
const SalesMapping& builtIn(const QString& name) {
    for (const SalesMapping& mapping : builtInMappings())
        if (mapping.name == name)
            return mapping;
    throw std::logic_error("no such mapping");
}

// A refused read becomes a logic_error carrying the refusal's message.
SalesTable sampleFile(const QString& name) {
    auto read = SalesImport::readFile(QStringLiteral(TALLYVANE_TEST_DATA "/sales/") + name);
    if (const Refusal* refusal = std::get_if<Refusal>(&read))
        throw std::logic_error(refusal->message.toStdString());
    return std::get<SalesTable>(read);
}

// std::get throws if readText refuses, failing the test.
SalesTable table(const QString& text) {
    return std::get<SalesTable>(SalesImport::readText(text));
}

// A shop selling WidgetSuite (WS3) and Pro Pack (PP1), each with free codes in the pool.
class Shop {
  public:
    Shop() {
        addProduct("WS3", "WidgetSuite");
        addProduct("PP1", "Pro Pack");
    }
    // Each product gets a version row linked back through VersionNum, then ten codes "<number>-1"
    // to "<number>-10" with no UserNum, giving 20 free codes.
    void addProduct(const QString& number, const QString& name) {
        Record product = row("Products", {{"ProductNum", number}, {"ProductName", name}, {"Price", 29.0}});
        const Record version =
            row("Versions", {{"ProductIndex", product.value("ProductIndex")}, {"Version", "1.0"}});
        product.setValue("VersionNum", version.value("VersionNum"));
        product.setValue("Version", "1.0");
        // Writes VersionNum and Version into the stored product row.
        TableStore(db(), product.def()).update(product);
        for (int i = 1; i <= 10; ++i)
            row("ProductIDs", {{"ProductNum", number}, {"RegistrationID", QStringLiteral("%1-%2").arg(number).arg(i)}});
    }
    Database& db() { return m_home.data().database(); }
    Record row(const QString& table, const QVariantMap& values) { return test::addRecord(db(), table, values); }
    qint64 count(const QString& table) { return TableStore(db(), table).count(); }
    // Returns the number of the first currency with that name.
    int currencyNamed(const QString& name) {
        return TableStore(db(), "Currency").select(Filter::equals("Name", name)).front().integer("CurrencyNum");
    }

    std::variant<Outcome, Refusal> run(const SalesTable& file, const SalesMapping& mapping,
                                       SalesImport::Options options = {}) {
        // Replaces any default currency the caller set.
        options.defaultCurrency = currencyNamed("U.S. Dollar");
        return SalesImport::run(db(), file, mapping, options);
    }
    // After recording the refusal as a failure, std::get throws, so the test stops here.
    Outcome done(const std::variant<Outcome, Refusal>& result) {
        if (const Refusal* refusal = std::get_if<Refusal>(&result))
            ADD_FAILURE() << refusal->message.toStdString();
        return std::get<Outcome>(result);
    }
    QString refusal(const std::variant<Outcome, Refusal>& result) {
        const Refusal* refusal = std::get_if<Refusal>(&result);
        // The placeholder makes startsWith checks fail visibly when a file was not refused.
        return refusal ? refusal->message : QStringLiteral("<not refused>");
    }

    // The registrations report's totals line of a currency: units, net income, refunded units.
    QStringList totals(const QString& currency) {
        // Report over all time, dated at the end of 2024. Fields 3, 4 and 7 of the totals row are
        // units, net income and refunded units. An empty list means that currency has no totals
        // line.
        const Report report = registrationsReport(ReportContext::from(m_home.data(), {}, QDate(2024, 12, 31)));
        for (const ReportLine& line : report.lines)
            if (line.csv.value(0) == "totals" && line.csv.value(2) == currency)
                return {line.csv[3], line.csv[4], line.csv[7]};
        return {};
    }

    test::TestHome m_home;
};

// Mixes in Shop so test bodies call run, done and count directly.
class SalesImportTest : public testing::Test, protected Shop {};

struct SampleCase {
    const char* mapping;
    const char* file;
    const char* product; // --product, when the file names none
    int stored;
    int notSales;
    // Units, net income and refunded units per currency, summed by hand from the file.
    std::vector<std::pair<const char*, QStringList>> totals;
};

// A fresh Shop per case keeps each import's rows apart.
TEST(SalesImport, EachServicesExportImportsWithTheReportSummingToTheFile) {
    const SampleCase cases[] = {
        {"PayPal", "paypal.csv", "", 4, 2,
         {{"U.S. Dollar", {"2", "1054.88", "1"}}, {"Euro", {"1", "27.70", "0"}}}},
        {"Stripe", "stripe.csv", "WS3", 3, 2,
         {{"U.S. Dollar", {"2", "142.14", "0"}}, {"Euro", {"1", "47.99", "0"}}}},
        {"Shopify", "shopify.csv", "", 4, 1,
         {{"U.S. Dollar", {"4", "97.00", "0"}}, {"Canadian Dollar", {"0", "0.00", "1"}}}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.mapping);
        Shop shop;
        SalesImport::Options options;
        options.product = c.product;
        // The second sample file names no product, so its case passes WS3 as the product of every
        // row.
        const Outcome outcome = shop.done(shop.run(sampleFile(c.file), builtIn(c.mapping), options));
        EXPECT_EQ(outcome.stored, c.stored);
        EXPECT_EQ(outcome.notSales, c.notSales);
        EXPECT_EQ(outcome.skipped, 0);
        for (const auto& [currency, expected] : c.totals)
            EXPECT_EQ(shop.totals(currency), expected) << currency;
    }
}

// The first import creates two buyers: one matched across orders by address regardless of case,
// and one other.
TEST_F(SalesImportTest, ASecondImportOfTheFileStoresNothingAndBuyersAreFoundByAddress) {
    const SalesTable file = sampleFile("shopify.csv");
    const Outcome first = done(run(file, builtIn("Shopify")));
    EXPECT_EQ(first.stored, 4);
    // #1001's two lines and #1004 (its address in capitals) are one buyer; #1002 another.
    EXPECT_EQ(count("Users"), 2);
    const Record frank = TableStore(db(), "Users").select(Filter::equals("LastName", "Weber")).front();
    EXPECT_EQ(frank.text("FirstName"), "Frank");
    // The company goes in the first address line, and the street moves to the second.
    EXPECT_EQ(frank.text("Address1"), "Weber Software GmbH"); // a company heads the address
    EXPECT_EQ(frank.text("Address2"), "Ring 7, Hof 2");
    EXPECT_EQ(frank.text("City"), "Köln");

    // Importing the same file again stores nothing and skips all 4 sales, leaving the counts as
    // they were.
    const Outcome second = done(run(file, builtIn("Shopify")));
    EXPECT_EQ(second.stored, 0);
    EXPECT_EQ(second.skipped, 4);
    EXPECT_EQ(count("Registrations"), 4);
    EXPECT_EQ(count("Users"), 2);
}

// Row 1 is the header and row 2 a valid sale, so every refusal names row 3. The checks after each
// case show that the valid row was not stored either and all 20 codes stay free. The Shop is
// shared across the cases, so each check also covers earlier cases.
TEST_F(SalesImportTest, ARefusedRowStoresNothingOfTheFile) {
    const QString header = "Date,Name,Type,Status,Currency,Gross,Fee,From Email Address,Transaction ID,"
                           "Item Title,Address Line 1,Address Line 2/District/Neighborhood,Town/City,"
                           "State/Province/Region/County/Territory/Prefecture/Republic,Zip/Postal Code,Country\n";
    const QString good = "1/15/2024,Anna Keller,Website Payment,Completed,USD,29.00,-1.14,anna@example.com,T1,"
                         "WidgetSuite,,,,,,\n";
    struct Case {
        const char* lastRow;
        const char* message;
    };
    // Each last row breaks one rule: an unknown currency, an unknown product, a date fitting
    // neither format, a decimal comma, a single-word name lacking a first name, or a missing order
    // number.
    const Case cases[] = {
        {"1/16/2024,Bo Li,Website Payment,Completed,XYZ,29.00,-1.14,bo@example.com,T2,WidgetSuite,,,,,,",
         "Row 3: the currency XYZ is not in the currency list"},
        {"1/16/2024,Bo Li,Website Payment,Completed,USD,29.00,-1.14,bo@example.com,T2,Gadget,,,,,,",
         "Row 3: no product is named \"Gadget\""},
        {"16.01.2024,Bo Li,Website Payment,Completed,USD,29.00,-1.14,bo@example.com,T2,WidgetSuite,,,,,,",
         "Row 3: the date \"16.01.2024\" does not fit M/d/yyyy or yyyy-MM-dd"},
        {"1/16/2024,Bo Li,Website Payment,Completed,USD,\"29,00\",-1.14,bo@example.com,T2,WidgetSuite,,,,,,",
         "Row 3: \"29,00\" in the column Gross is not an amount"},
        {"1/16/2024,Li,Website Payment,Completed,USD,29.00,-1.14,bo@example.com,T2,WidgetSuite,,,,,,",
         "Row 3: First Name: This field is required"},
        {"1/16/2024,Bo Li,Website Payment,Completed,USD,29.00,-1.14,bo@example.com,,WidgetSuite,,,,,,",
         "Row 3: the row has no order number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastRow);
        const QString message = refusal(run(table(header + good + c.lastRow), builtIn("PayPal")));
        EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
        EXPECT_EQ(count("Registrations"), 0);
        EXPECT_EQ(count("Users"), 0);
        EXPECT_EQ(TableStore(db(), "ProductIDs").count(Filter::equals("UserNum", QVariant())), 20);
    }
}

// The refusal lists the mapping's missing columns, naming alternatives joined by "or".
TEST_F(SalesImportTest, AFileThatDoesNotFitTheMappingIsRefusedWithItsMissingColumns) {
    const QString message = refusal(run(sampleFile("stripe.csv"), builtIn("Shopify")));
    EXPECT_TRUE(message.startsWith("The file does not fit the mapping Shopify: it has no column ")) << message.toStdString();
    EXPECT_TRUE(message.contains("Billing Name")) << message.toStdString();
    EXPECT_TRUE(message.contains("Paid at or Created at")) << message.toStdString();
    // Without a product option, a mapping with no product column is refused.
    EXPECT_EQ(refusal(run(sampleFile("stripe.csv"), builtIn("Stripe"))),
              "The mapping names no product column: choose the product of every row");
}

// A dry run returns each planned sale, with its file line, buyer, currency, amounts, code and
// whether the buyer is new, but writes no rows.
TEST_F(SalesImportTest, ADryRunShowsTheSalesAndStoresNothing) {
    SalesImport::Options options;
    options.dryRun = true;
    options.product = "WS3";
    const Outcome outcome = done(run(sampleFile("stripe.csv"), builtIn("Stripe"), options));
    ASSERT_EQ(outcome.sales.size(), 3u);
    const SalesImport::PlannedSale& eve = outcome.sales[1];
    EXPECT_EQ(eve.line, 3);
    EXPECT_EQ(eve.name, "Eve Martin");
    EXPECT_EQ(eve.currency, "Euro");
    EXPECT_DOUBLE_EQ(eve.netIncome, 47.99);
    EXPECT_DOUBLE_EQ(eve.fee, 1.01);
    EXPECT_EQ(eve.code, "WS3-10"); // the first free code in text order after WS3-1
    EXPECT_TRUE(outcome.sales[0].newCustomer);
    EXPECT_FALSE(outcome.sales[2].newCustomer); // Dan again
    EXPECT_EQ(count("Registrations"), 0);
    EXPECT_EQ(count("Users"), 0);
}

// A custom mapping reading a semicolon-separated file with a comma as decimal separator. Codes and
// products in the file are written in other cases than stored, and one code is not in the pool.
TEST_F(SalesImportTest, CodesOfTheFileAreTakenFromThePoolOrJoinItAndARefundRevokesThem) {
    SalesMapping mapping;
    mapping.name = "Own shop";
    mapping.columns = {{SaleValue::FullName, {"Buyer"}},  {SaleValue::Email, {"Mail"}},
                       {SaleValue::Date, {"Day"}},        {SaleValue::Price, {"Price"}},
                       {SaleValue::Product, {"Item"}},    {SaleValue::OrderNumber, {"Order"}},
                       {SaleValue::Code, {"Licence"}},    {SaleValue::Refunded, {"Refund"}},
                       {SaleValue::Quantity, {"Qty"}}};
    mapping.decimalSeparator = u',';
    const QString file = "Buyer;Mail;Day;Price;Item;Order;Licence;Refund;Qty\n"
                         "Ida Berg;ida@example.se;2024-05-01;\"1.029,50 kr\";WS3;A1;ws3-3;;1\n"
                         "Jon Dal;jon@example.no;2024-05-02;19,00;pro pack;A2;PP1-NEW-77;;3\n"
                         "Kai Lund;kai@example.dk;2024-05-03;19,00;PP1;A3;;yes;1\n";
    const Outcome outcome = done(run(table(file), mapping));
    EXPECT_EQ(outcome.stored, 3);

    const TableStore pool(db(), "ProductIDs");
    // "ws3-3" in the file takes the pool's WS3-3.
    const Record taken = pool.select(Filter::equals("RegistrationID", "WS3-3")).front();
    EXPECT_FALSE(taken.isNull("UserNum"));
    // A code missing from the pool is added to it and given to the buyer.
    const Record added = pool.select(Filter::equals("RegistrationID", "PP1-NEW-77")).front();
    EXPECT_FALSE(added.isNull("UserNum"));
    const TableStore sales(db(), "Registrations");
    const Record jon = sales.select(Filter::equals("OrderNumber", "A2")).front();
    EXPECT_EQ(jon.integer("ProductIDNum"), added.integer("ProductIDNum"));
    EXPECT_EQ(jon.integer("Quantity"), 3);
    // Net income is price times quantity: 3 × 19.00 = 57.00.
    EXPECT_DOUBLE_EQ(jon.number("NetIncome"), 57.0);
    // "1.029,50 kr" reads as 1029.5, with the dot taken as a thousands separator and the currency
    // text ignored.
    EXPECT_DOUBLE_EQ(sales.select(Filter::equals("OrderNumber", "A1")).front().number("Price"), 1029.5);
    // A refunded sale is stored refunded and takes no code from the pool.
    const Record kai = sales.select(Filter::equals("OrderNumber", "A3")).front();
    // Any value in the refund column marks the sale refunded, dated on the sale's day.
    EXPECT_NE(kai.integer("RefundKind"), 0);
    EXPECT_EQ(kai.value("RefundDate").toDate(), QDate(2024, 5, 3));
    EXPECT_TRUE(kai.isNull("ProductIDNum"));

    // A code another buyer holds is refused.
    const QString other = "Buyer;Mail;Day;Price;Item;Order;Licence;Refund;Qty\n"
                          "Lea Vik;lea@example.se;2024-05-04;19,00;WS3;A4;WS3-3;;1\n";
    // Refused, and the three earlier registrations stay the only ones.
    EXPECT_TRUE(refusal(run(table(other), mapping)).startsWith("Row 2: Registration ID WS3-3 already belongs to User #"));
    EXPECT_EQ(count("Registrations"), 3);
}

// With signed keys set up for PP1, its sale is given a newly made key, held by the sale's buyer,
// instead of a pool code.
TEST_F(SalesImportTest, ASaleOfAProductWithSignedKeysGetsANewKey) {
    QTemporaryDir keys;
    test::useSignedKeys(db(), keys.path(), "PP1");
    const Outcome outcome = done(run(sampleFile("shopify.csv"), builtIn("Shopify")));
    EXPECT_EQ(outcome.stored, 4);
    const Record sale = TableStore(db(), "Registrations").select(Filter::equals("ProductID", "PP1")).front();
    const Record key =
        TableStore(db(), "ProductIDs").select(Filter::equals("ProductIDNum", sale.value("ProductIDNum"))).front();
    EXPECT_EQ(key.integer("UserNum"), sale.integer("UserNum"));
    EXPECT_GT(key.text("RegistrationID").size(), 100); // a signed key, not one of the pool's codes
}

// The import writes far more than the small disk holds. The test expects it to stop with a DbError
// and leave the database as it was before the import.
TEST(SalesImport, AFullDiskStopsTheImportWithNothingStored) {
    test::SmallDisk disk(3072);
    if (!disk.available())
        GTEST_SKIP() << "cannot mount a small disk here";
    const QString file = disk.path() + "/Tallyvane.db";
    SalesMapping mapping;
    mapping.name = "Big";
    mapping.columns = {{SaleValue::FullName, {"Buyer"}}, {SaleValue::Email, {"Mail"}}, {SaleValue::Date, {"Day"}},
                       {SaleValue::Total, {"Amount"}},   {SaleValue::OrderNumber, {"Order"}},
                       {SaleValue::Code, {"Licence"}},   {SaleValue::Address1, {"Street"}}};
    QString text = "Buyer,Mail,Day,Amount,Order,Licence,Street\n";
    // Each row carries its own code and a 20-character street to fill the disk faster.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("F%1 Buyer,b%1@example.com,2024-01-01,9.00,O%1,K-%1-%2,%2\n").arg(i).arg(QString(20, 'x'));
    // Room the user frees once the import has stopped.
    QFile filler(disk.path() + "/filler");
    // The filler takes up room and is removed after the import so the reopened database can work.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    filler.write(QByteArray(200 * 1024, 'f'));
    filler.close();
    {
        // The database is built directly on the small disk and closed at the end of this scope,
        // before the filler goes.
        Database db(file);
        prepareTables(db);
        seedEmptyTables(db);
        Record product = test::addRecord(db, "Products", {{"ProductNum", "WS3"}, {"ProductName", "WidgetSuite"}});
        const Record version = test::addRecord(db, "Versions", {{"ProductIndex", product.value("ProductIndex")}, {"Version", "1"}});
        product.setValue("VersionNum", version.value("VersionNum"));
        TableStore(db, product.def()).update(product);
        SalesImport::Options options;
        options.product = "WS3";
        options.defaultCurrency = 1;
        try {
            const auto result = SalesImport::run(db, table(text), mapping, options);
            // Finishing without an exception, whether stored or refused, counts as a failure.
            ADD_FAILURE() << "not stopped: " << (std::holds_alternative<Refusal>(result) ? std::get<Refusal>(result).message.toStdString() : "stored");
        } catch (const DbError&) {
        }
    }
    filler.remove();
    Database reopened(file);
    // Codes from the file would have joined ProductIDs, which was seeded empty, so all three
    // tables must be empty.
    EXPECT_EQ(TableStore(reopened, "Registrations").count(), 0);
    EXPECT_EQ(TableStore(reopened, "Users").count(), 0);
    EXPECT_EQ(TableStore(reopened, "ProductIDs").count(), 0);
}

// The reader turns one file row into an ImportedSale, NotASale or Refusal according to the
// mapping.
TEST(SaleRowReader, ReadsAmountsDatesAndNamesAsServicesWriteThem) {
    SalesMapping mapping;
    mapping.columns = {{SaleValue::FullName, {"Name"}}, {SaleValue::Date, {"Date"}},
                       {SaleValue::Total, {"Total"}},    {SaleValue::Quantity, {"Qty"}},
                       {SaleValue::Fee, {"Fee"}},        {SaleValue::OrderNumber, {"Id"}}};
    mapping.dateFormats = {"yyyy-MM-dd", "d MMM yyyy"};
    const QStringList header{"Name", "Date", "Total", "Qty", "Fee", "Id"};
    struct Case {
        QStringList row;
        QString first, last;
        QDate date;
        double price;
        double fee;
    };
    // "$1,200.00" for 2 units gives a unit price of 600. A fee written in parentheses or with a
    // minus sign reads as positive. The last word of a name is the last name, so a single trimmed
    // name leaves the first name empty. An empty quantity counts as one unit and an empty fee as
    // 0. Dates may carry a time, and the second format reads "5 Mar 2024".
    const Case cases[] = {
        {{"Anna Maria Lopez", "2024-03-01T14:05:00Z", "$1,200.00", "2", "(3.50)", "1"},
         "Anna Maria", "Lopez", {2024, 3, 1}, 600.0, 3.5},
        {{" Cher ", "2024-03-02 09:00", "USD 10", "", "-0.59", "2"}, "", "Cher", {2024, 3, 2}, 10.0, 0.59},
        {{"Bo Li", "5 Mar 2024", "7.5", "1", "", "3"}, "Bo", "Li", {2024, 3, 5}, 7.5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.join('|').toStdString());
        SaleRowReader reader(mapping, header);
        // The first value is the row's line number in the file.
        const auto read = reader.read({2, c.row});
        ASSERT_TRUE(std::holds_alternative<ImportedSale>(read));
        const ImportedSale& sale = std::get<ImportedSale>(read);
        EXPECT_EQ(sale.customer.value(1), c.first);
        // customer holds the last name at index 0 and the first name at index 1.
        EXPECT_EQ(sale.customer.value(0), c.last);
        EXPECT_EQ(sale.date, c.date);
        EXPECT_DOUBLE_EQ(sale.price, c.price);
        EXPECT_DOUBLE_EQ(*sale.fee, c.fee);
    }
    SaleRowReader reader(mapping, header);
    // A negative total is not a sale, a decimal comma is refused under the default separator, and
    // a quantity of 0 is refused.
    EXPECT_TRUE(std::holds_alternative<NotASale>(reader.read({2, {"Bo Li", "2024-03-01", "-7.50", "1", "", "4"}})));
    EXPECT_TRUE(std::holds_alternative<Refusal>(reader.read({3, {"Bo Li", "2024-03-01", "7,50", "1", "", "5"}})));
    EXPECT_TRUE(std::holds_alternative<Refusal>(reader.read({4, {"Bo Li", "2024-03-01", "7.50", "0", "", "6"}})));
}

// save returns nothing on success and refuses a name that matches a built-in mapping regardless of
// case. all() lists the built-in mappings first and the saved ones after, read back with every
// field intact.
TEST(SavedMappings, KeepTheUsersMappingsBesideTheBuiltInOnes) {
    test::TestHome home;
    SavedMappings saved(home.home());
    SalesMapping mine = builtIn("PayPal");
    mine.name = "PayPal (Germany)";
    mine.dateFormats = {"dd.MM.yyyy"};
    mine.decimalSeparator = u',';
    mine.feeSchedule = "PayPal EU";
    ASSERT_EQ(saved.save(mine), std::nullopt);
    mine.name = "paypal";
    EXPECT_EQ(saved.save(mine)->message, "paypal is a built-in mapping: save yours under another name");

    const std::vector<SalesMapping> all = SavedMappings(home.home()).all();
    ASSERT_EQ(all.size(), builtInMappings().size() + 1);
    EXPECT_EQ(all.front().name, "PayPal");
    SalesMapping expected = builtIn("PayPal");
    expected.name = "PayPal (Germany)";
    expected.dateFormats = {"dd.MM.yyyy"};
    expected.decimalSeparator = u',';
    expected.feeSchedule = "PayPal EU";
    EXPECT_TRUE(all.back() == expected);
    saved.remove("PayPal (Germany)");
    EXPECT_EQ(SavedMappings(home.home()).all().size(), builtInMappings().size());
}

// Each value is taken from the column whose header names it, and the date format is guessed from
// the file.
TEST(MappingGuess, TakesEachValueFromTheColumnThatNamesIt) {
    const SalesMapping guess = guessMapping(sampleFile("shopify.csv"));
    const auto column = [&](SaleValue value) {
        const auto it = guess.columns.find(value);
        return it == guess.columns.end() ? QString() : it->second.front();
    };
    EXPECT_EQ(column(SaleValue::Email), "Email");
    EXPECT_EQ(column(SaleValue::Product), "Lineitem name");
    EXPECT_EQ(column(SaleValue::Quantity), "Lineitem quantity");
    EXPECT_EQ(column(SaleValue::Price), "Lineitem price");
    EXPECT_EQ(column(SaleValue::FullName), "Billing Name");
    EXPECT_EQ(column(SaleValue::Company), "Billing Company");
    EXPECT_EQ(guess.dateFormats, QStringList{"yyyy-MM-dd"});
}

} // namespace
} // namespace tv
