/*
 * Builds the fraud report from a single query that returns each code flagged fraudulent that has a
 * holder, along with its product number, product name and the holder's purchase date, limited to
 * the period. Rows arrive sorted by product number, ignoring case, then by code index. The read
 * loop treats each change of product number as the end of a group and emits that group's count
 * band before opening the next one. A summary band with the count of all codes closes the report.
 */
#include "core/reports/FraudReport.h"

#include "core/base/StringRes.h"
#include "core/data/Database.h"
#include "core/reports/ReportContext.h"
#include "core/reports/ReportCsv.h"

namespace tv {

// A code's holder is the first registration with its number, else the first upgrade.
QString fraudReportSql(const ReportContext& context) {
    // For each fraudulent ProductIDs row, the inner query h takes DateBought from the
    // lowest-numbered registration with that code, or failing that from the lowest-numbered
    // upgrade. Held is false when neither exists, so the outer WHERE drops such codes. The
    // appended period condition applies to h.DateBought, so a code counts by its holder's purchase
    // date. With an open period, %1 is empty and only "WHERE h.Held" remains. The LEFT JOIN keeps
    // a code whose product number matches no product, giving it a null name.
    return QStringLiteral(
               "SELECT h.ProductNum, p.ProductName, h.RegistrationID, h.DateBought FROM ("
               "SELECT c.ProductNum, c.RegistrationID, c.ProductIDNum, "
               "CASE WHEN EXISTS (SELECT 1 FROM Registrations r WHERE r.ProductIDNum = c.ProductIDNum) "
               "THEN (SELECT r.DateBought FROM Registrations r WHERE r.ProductIDNum = c.ProductIDNum "
               "ORDER BY r.RegNum LIMIT 1) "
               "ELSE (SELECT u.DateBought FROM Upgrades u WHERE u.ProductIDNum = c.ProductIDNum "
               "ORDER BY u.UpgradeNum LIMIT 1) END AS DateBought, "
               "EXISTS (SELECT 1 FROM Registrations r WHERE r.ProductIDNum = c.ProductIDNum) OR "
               "EXISTS (SELECT 1 FROM Upgrades u WHERE u.ProductIDNum = c.ProductIDNum) AS Held "
               "FROM ProductIDs c WHERE c.Fraud = 1) h "
               "LEFT JOIN Products p ON p.ProductNum = h.ProductNum COLLATE NOCASE "
               "WHERE h.Held%1 ORDER BY h.ProductNum COLLATE NOCASE, h.ProductIDNum")
        .arg(context.periodCondition(QStringLiteral("h")));
}

Report fraudReport(const ReportContext& context) {
    Report report;
    report.company = context.company;
    report.title = StringRes::FraudTitle;
    report.subtitle = context.subtitle();
    report.headerRules = false;
    report.columns = {{StringRes::DateBoughtColumn, 2, false},
                      {StringRes::ProductNameColumn, 4, false},
                      {StringRes::RegistrationNumberColumn, 5, false}};
    report.csvHeader = {"Line", "Date Bought", "Product Name", "Registration #", "Count"};

    // Only the statement built from the same periodCondition text has the ?1 and ?2 parameters
    // that bindPeriod fills, and only for the bounds the period has.
    Statement st = context.db.prepare(fraudReportSql(context));
    context.bindPeriod(st);
    qint64 productCount = 0;
    qint64 allCount = 0;
    QString product, productName;
    // Emits a group band only for a product that had rows, so the call made on the very first row
    // emits nothing; it always resets the count for the next group.
    const auto closeProduct = [&] {
        if (productCount > 0)
            report.add(ReportLine::Band::Group,
                       {QString(), StringRes::ProductTotal, QString::number(productCount)},
                       {"total", QString(), productName, QString(), ReportCsv::count(productCount)});
        productCount = 0;
    };
    while (st.step()) {
        const QString number = st.columnText(0);
        // allCount == 0 forces the first row to open a group even when its number matches the
        // empty initial product. The comparison ignores case, matching the query's COLLATE NOCASE
        // order, so rows numbered "ab" and "AB" fall into one group.
        const bool newProduct = allCount == 0 || number.compare(product, Qt::CaseInsensitive) != 0;
        if (newProduct) {
            closeProduct();
            product = number;
            productName = st.columnText(1);
        }
        // The printed column shows the short date format, while the CSV row keeps the ISO text, as
        // ReportCsv promises.
        const QDate bought = QDate::fromString(st.columnText(3), Qt::ISODate);
        const QString code = st.columnText(2);
        // The product name is printed only on a group's first detail line; the CSV row repeats it
        // on every row so each exported row stands on its own.
        report.add(ReportLine::Band::Detail,
                   {context.dates.shortDate(bought), newProduct ? productName : QString(), code},
                   {"code", bought.toString(Qt::ISODate), productName, code, QString()});
        ++productCount;
        ++allCount;
    }
    // Closes the last group. With no rows it emits nothing, and the summary below still shows a
    // count of 0.
    closeProduct();
    report
        .add(ReportLine::Band::Summary, {QString(), StringRes::AllTotals, QString::number(allCount)},
             {"all", QString(), QString(), QString(), ReportCsv::count(allCount)})
        .ruleAbove = true;
    return report;
}

} // namespace tv
