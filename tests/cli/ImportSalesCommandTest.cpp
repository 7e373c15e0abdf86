/*
 * Tests "import-sales": a dry run prints each parsed sale without storing it, a real import stores
 * each order once, and bad formats, mappings or arguments are refused. The fixture gives
 * WidgetSuite (number WS3) a current version and five free codes, K1 to K5, and the first printed
 * sale gets K1.
 */
#include "core/data/TableSetup.h"
#include "support/CliRun.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

using test::runCli;

// A home whose shop sells WidgetSuite, with free codes.
class ImportSalesCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        QDir(m_home.path()).mkpath("Data");
        ASSERT_EQ(runCli({"--home", m_home.path(), "info"}).exitCode, 0);
        Database db(databaseFile(m_home.filePath("Data")));
        Record product = test::addRecord(db, "Products", {{"ProductNum", "WS3"}, {"ProductName", "WidgetSuite"}});
        const Record version =
            test::addRecord(db, "Versions", {{"ProductIndex", product.value("ProductIndex")}, {"Version", "3"}});
        // The product points at the version just added; update writes that back to the stored
        // product.
        product.setValue("VersionNum", version.value("VersionNum"));
        TableStore(db, product.def()).update(product);
        for (int i = 1; i <= 5; ++i)
            test::addRecord(db, "ProductIDs", {{"ProductNum", "WS3"}, {"RegistrationID", QStringLiteral("K%1").arg(i)}});
    }
    test::CliResult importSales(const QStringList& args) {
        return runCli(QStringList{"--home", m_home.path(), "import-sales"} + args);
    }
    QTemporaryDir m_home;
};

TEST_F(ImportSalesCommandTest, DryRunPrintsTheSalesThenTheImportStoresThemOnce) {
    const QString stripe = TALLYVANE_TEST_DATA "/sales/stripe.csv";
    const test::CliResult dry = importSales({stripe, "--format", "stripe", "--product", "WidgetSuite", "--dry-run"});
    ASSERT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    // The output starts with row 2 of the file, a new customer who takes the first free code, K1.
    EXPECT_TRUE(dry.out.startsWith("row 2\t2024-02-01\tDan Brown <dan.brown@example.com> (new)\tWS3 x1\t49.00 U.S. Dollar"
                                   "\tnet 47.28\tfee 1.72\ttax 0.00\torder ch_3OaA1\tcode K1\n"))
        << dry.out.toStdString();
    EXPECT_TRUE(dry.out.endsWith("stored 3, skipped 0 already stored\ndry run: nothing was stored\n"))
        << dry.out.toStdString();

    // The same import runs twice: the first stores the three sales, the second finds each already
    // stored and skips it. Format names match in any case, and the product is given by number here
    // and by name above.
    for (const char* expected : {"stored 3, skipped 0 already stored\n", "stored 0, skipped 3 already stored\n"}) {
        const test::CliResult run = importSales({stripe, "--format", "Stripe", "--product", "WS3"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, expected);
    }
}

TEST_F(ImportSalesCommandTest, RefusalsAndUsageErrors) {
    QTemporaryDir dir;
    const QString mappingFile = dir.filePath("mine.ini");
    QFile file(mappingFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A mapping of its own, whose Product column holds descriptions such as "WidgetSuite, 2 seats"
    // that name no product.
    file.write("[Mine]\nFullName=customer_name\nEmail=customer_email\nDate=created_utc\nTotal=gross\n"
               "OrderNumber=charge_id\nProduct=description\n");
    file.close();
    const QString stripe = TALLYVANE_TEST_DATA "/sales/stripe.csv";
    struct Case {
        QStringList args;
        int exitCode;
        QString err;
    };
    // Errors are compared by prefix, as the Shopify message goes on to name the missing column;
    // giving neither or both of --format and --mapping is a usage error.
    const Case cases[] = {
        {{stripe, "--format", "Nothing"}, 1, "No mapping is named \"Nothing\"\n"},
        {{stripe, "--format", "Shopify"}, 1, "The file does not fit the mapping Shopify: it has no column "},
        {{stripe, "--mapping", mappingFile}, 1, "Row 6: no product is named \"WidgetSuite, 2 seats\"\n"},
        {{stripe}, 2, ""},
        {{stripe, "--format", "Stripe", "--mapping", mappingFile}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const test::CliResult result = importSales(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.startsWith(c.err)) << result.err.toStdString();
    }
    const test::CliResult list = importSales({"--list"});
    // --list prints each built-in mapping with its kind, in this order.
    EXPECT_EQ(list.out, "PayPal\tbuilt-in\nStripe\tbuilt-in\nShopify\tbuilt-in\n");
}

} // namespace
} // namespace tv
