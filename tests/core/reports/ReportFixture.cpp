/*
 * Implements the shared fixture for the report tests. It seeds a TestHome database with the
 * company setting, products, fee schedules and a fixed sales list, and provides helpers that
 * recompute expected figures from that same list. addSales stores the sales in list order and
 * pushes each stored row's number into m_saleNumbers at the matching index, so upgrades and tests
 * can address earlier sales by position. context fixes the report date at 2024-06-15, and csvRows
 * renders a report to CSV and splits it back into fields.
 */
#include "ReportFixture.h"

#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/reports/ReportCsv.h"
#include "support/TestDatabase.h"

namespace tv::test {

ReportFixture::ReportFixture() {
    m_home.settings().setText(SettingKey::Company, QStringLiteral("Brackenfold Software"));
    m_home.data();
}

// All seeding goes through the home's database.
Record ReportFixture::addRow(const QString& table, const QVariantMap& values) {
    return addRecord(m_home.data().database(), table, values);
}

void ReportFixture::addProduct(const QString& number, const QString& name) {
    addRow("Products", {{"ProductNum", number}, {"ProductName", name}});
}

void ReportFixture::addFee(const QString& description) {
    addRow("Fees", {{"Description", description}});
}

void ReportFixture::addSales(const std::vector<Sale>& sales) {
    // A missing amount is stored as a null QVariant, so the column stays null rather than 0.
    const auto optional = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    for (const Sale& sale : sales) {
        QVariantMap values = {{"ProductID", sale.product},
                              {"DateBought", QDate::fromString(sale.date, Qt::ISODate)},
                              {"Currency", sale.currency},
                              {"Quantity", sale.quantity},
                              {"NetIncome", optional(sale.net)},
                              {"Fraud", sale.fraud},
                              {"FeeNum", sale.fee},
                              {"FeeAmount", optional(sale.feeAmount)},
                              {"TaxAmount", optional(sale.taxAmount)}};
        // An upgrade stores the RegNum of the sale at upgradeOf. at() throws if that sale has not
        // been stored yet, so upgrades must follow their registration in the list.
        if (sale.upgradeOf < 0) {
            m_saleNumbers.push_back(addRow("Registrations", values).integer("RegNum"));
        } else {
            values["RegNum"] = m_saleNumbers.at(size_t(sale.upgradeOf));
            m_saleNumbers.push_back(addRow("Upgrades", values).integer("UpgradeNum"));
        }
    }
}

// Built once and shared by every test. Fields in order: product, date, currency, quantity, net,
// fraud, fee, fee amount, tax amount, upgradeOf.
const std::vector<Sale>& ReportFixture::salesFixture() {
    static const std::vector<Sale> sales = {
        {"P1", "2024-01-10", Usd, 1, 17.50, false, 1, 1.50, 1.00},
        {"P1", "2024-02-05", Usd, 5, 80.00, false, 1, 2.00, 0.00},
        {"P1", "2024-02-07", Eur, 2, 30.00, false, 1, 1.10, 0.50},
        {"p1", "2024-03-01", Usd, 1, std::nullopt, false, 3, 0.00, 0.00}, // no income, fee and tax 0
        {"P1", "2024-03-02", Usd, 1, 10.00, true, 1, 1.00, 1.00},         // fraudulent
        {"P1", "2024-03-03", Eur, 1, 9.00, false, 3, 0.40, 0.00, 4},      // upgrade of the fraud
        {"P2", "2023-12-20", Usd, 3, 45.00, false, 0, 2.00, 0.00},        // before; fee without schedule
        {"P3", "2024-01-15", Usd, 3, 27.00, false, 3, 0.90, 0.30, 6},     // stale product of an upgrade
        {"P2", "2024-04-01", Usd, 1, 9.00, false, 1, 0.30, 0.00, 6},      // after
        {"P2", "2024-02-29", Cad, 1, 20.00, false, 1, 0.60, std::nullopt},
        {"ZZ", "2024-01-20", Usd, 1, 99.00, false, 1, 5.00, 5.00}, // product gone
        {"P1", "2024-01-31", Usd, 2, 35.00, false, 3, 0.00, 2.00},
        {"P1", "2024-03-31", Gbp, 1, 5.00, true, 1, 1.00, 0.00, 0}, // fraudulent upgrade
    };
    return sales;
}

// An upgrade uses its registration's product, one level deep. Upper-casing makes "p1" count as P1.
QString ReportFixture::productOf(size_t sale) {
    const Sale& s = salesFixture().at(sale);
    return QString::fromLatin1(s.upgradeOf < 0 ? s.product : salesFixture().at(size_t(s.upgradeOf)).product)
        .toUpper();
}

// An invalid bound leaves that side open; both bounds are inclusive.
bool ReportFixture::inPeriod(const Sale& sale, QDate from, QDate to) {
    const QDate date = QDate::fromString(sale.date, Qt::ISODate);
    return (!from.isValid() || date >= from) && (!to.isValid() || date <= to);
}

// Products are added out of number order, so the reports cannot rely on insertion order.
void ReportFixture::addStandardData() {
    addProduct("P2", "Beta");
    addProduct("P1", "Alpha");
    addProduct("P3", "Gamma");
    addFee("PayBridge");
    addFee("SoftMart");
    addFee("CardCo");
    addSales(salesFixture());
}

// A fixed today keeps "as of" subtitles stable.
ReportContext ReportFixture::context(QDate from, QDate to) {
    return ReportContext::from(m_home.data(), {from, to}, QDate(2024, 6, 15));
}

// SkipEmptyParts drops the empty piece after the final newline. The header is checked as a side
// effect. Splitting on every comma only suits reports whose fields hold no commas.
std::vector<QStringList> ReportFixture::csvRows(const Report& report) {
    QStringList lines = QString::fromUtf8(ReportCsv::text(report)).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.takeFirst(), report.csvHeader.join(','));
    std::vector<QStringList> rows;
    for (const QString& line : lines)
        rows.push_back(line.split(','));
    return rows;
}

} // namespace tv::test
