#pragma once

#include "QtPrinters.h"
#include "core/data/Record.h"
#include "core/reports/Report.h"
#include "core/reports/ReportContext.h"
#include "support/TestHome.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <optional>

namespace tv::test {

// Seeded currency numbers.
enum Currency { Usd = 1, Cad = 2, Aud = 3, Gbp = 4, Eur = 5 };

// One registration (upgradeOf < 0) or upgrade (upgradeOf: the position of its registration).
struct Sale {
    const char* product;
    const char* date;
    int currency;
    int quantity;
    std::optional<double> net;
    bool fraud = false;
    int fee = 0;
    std::optional<double> feeAmount = {};
    std::optional<double> taxAmount = {};
    int upgradeOf = -1;
};

// A home with products, fee schedules and sales, and the reports built over it.
class ReportFixture : public testing::Test {
  public:
    static const std::vector<Sale>& salesFixture();
    // The product a sale counts under: an upgrade's is its registration's.
    static QString productOf(size_t sale);
    static bool inPeriod(const Sale& sale, QDate from, QDate to);

  protected:
    ReportFixture();

    Record addRow(const QString& table, const QVariantMap& values);
    void addProduct(const QString& number, const QString& name);
    void addFee(const QString& description);
    // Stores the sales in order; upgrades refer to registrations stored before them.
    void addSales(const std::vector<Sale>& sales);

    // Products P1 "Alpha", P2 "Beta", P3 "Gamma"; fee schedules 1 "PayBridge", 2 "SoftMart"
    // (never used), 3 "CardCo"; and salesFixture().
    void addStandardData();

    ReportContext context(QDate from = {}, QDate to = {});
    // The report's CSV rows without the header, split into fields.
    static std::vector<QStringList> csvRows(const Report& report);

    TestHome m_home;
    std::vector<qint64> m_saleNumbers; // RegNum or UpgradeNum of each added sale
};

} // namespace tv::test
