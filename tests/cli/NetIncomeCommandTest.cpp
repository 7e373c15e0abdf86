/*
 * Checks the netincome command, which prints net, fee and tax for a price and quantity to four
 * decimals. SetUp writes one fee schedule named Card Service into a fresh home, and run puts
 * --home and the command name before each test's arguments. Tests cover results with and without
 * that schedule, input the command refuses with exit 2 or 1, and amounts too large for a double.
 */
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "support/CliRun.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tv::test;

namespace {

class NetIncomeCommand : public testing::Test {
  protected:
    void SetUp() override {
        const QString dataDir = QDir(m_home.path()).filePath(s("Data"));
        ASSERT_TRUE(QDir().mkpath(dataDir));
        tv::Database db(tv::databaseFile(dataDir));
        tv::prepareTables(db);
        const tv::TableStore fees(db, tv::schema::table(s("Fees")));
        tv::Record card = fees.newRecord();
        // Each pair sets one field of the schedule by name; the expected results in the first test
        // follow from these values.
        for (const auto& [field, value] :
             std::initializer_list<std::pair<const char*, QVariant>>{{"Description", s("Card Service")},
                                                                     {"PercentDiscount", 10},
                                                                     {"Charges", 1.0},
                                                                     {"PerOrderCharge", 0.5},
                                                                     {"PercentTax", 5},
                                                                     {"PercentFee", 4},
                                                                     {"BasicFee", 0.3},
                                                                     {"MinFee", 1.0},
                                                                     {"NetPercentFee", 2}})
            card.setValue(s(field), value);
        fees.insert(card);
    }
    CliResult run(const QStringList& args) {
        return runCli(QStringList{s("--home"), m_home.path(), s("netincome")} + args);
    }

    QTemporaryDir m_home;
};

TEST_F(NetIncomeCommand, PrintsNetFeeAndTaxWithFourDecimals) {
    struct Case {
        QStringList args;
        QString out;
    };
    // Without --fee nothing is deducted, so net is price times quantity: 19.99 × 3 = 59.97. A zero
    // price gives zeros unless --test-mode is given, which still yields fee and tax from the same
    // schedule. The fee name is matched without regard to case.
    const Case cases[] = {
        {{s("--price"), s("19.99"), s("--quantity"), s("3")}, s("net=59.9700\nfee=0.0000\ntax=0.0000\n")},
        {{s("--price"), s("20"), s("--quantity"), s("2"), s("--fee"), s("card service")},
         s("net=35.8513\nfee=2.6487\ntax=1.9250\n")},
        {{s("--price"), s("0"), s("--quantity"), s("1"), s("--fee"), s("Card Service")},
         s("net=0.0000\nfee=0.0000\ntax=0.0000\n")},
        {{s("--price"), s("0"), s("--quantity"), s("1"), s("--fee"), s("Card Service"), s("--test-mode")},
         s("net=0.4900\nfee=1.0100\ntax=0.0750\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult result = run(c.args);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, c.out);
    }
}

TEST_F(NetIncomeCommand, RefusesBadInput) {
    // Exit 2 comes from arguments that cannot be used: a price that is no number, a quantity of 0
    // or a missing quantity; an unknown schedule name is an error with exit 1.
    EXPECT_EQ(run({s("--price"), s("abc"), s("--quantity"), s("1")}).exitCode, 2);
    EXPECT_EQ(run({s("--price"), s("5"), s("--quantity"), s("0")}).exitCode, 2);
    EXPECT_EQ(run({s("--price"), s("5")}).exitCode, 2);
    const CliResult unknown = run({s("--price"), s("5"), s("--quantity"), s("1"), s("--fee"), s("Nobody")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err, s("There is no fee schedule named Nobody\n"));
}

// Amounts beyond what a double holds are refused, never printed as inf or nan.
TEST_F(NetIncomeCommand, RefusesAmountsItCannotCompute) {
    for (const QStringList& fee : {QStringList{}, QStringList{s("--fee"), s("Card Service")},
                                   QStringList{s("--fee"), s("Card Service"), s("--test-mode")}}) {
        SCOPED_TRACE(fee.join(' ').toStdString());
        // 1e308 times 2147483647 is about 2.1e317, beyond the largest double of about 1.8e308, so
        // every fee variant must stop with exit 1 and print nothing on standard output.
        const CliResult result =
            run(QStringList{s("--price"), s("1e308"), s("--quantity"), s("2147483647")} + fee);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_EQ(result.err, s("The amounts are too large to compute\n"));
    }
}

} // namespace
