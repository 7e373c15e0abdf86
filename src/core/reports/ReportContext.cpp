/*
 * Builds the context that every report reads, from the data module. The currency list comes from
 * the Currency table in the order select returns it, along with the position of the default
 * currency. The context also lists products, maps currency numbers to positions, and supplies the
 * period's SQL condition together with its binding. currencies is mutable, so currencyPosition can
 * grow it during a const report run.
 */
#include "core/reports/ReportContext.h"

#include "core/base/StringRes.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv {

ReportContext ReportContext::from(DataModule& data, const DateRange& period, QDate today) {
    // defaultCurrency starts at 0 and stays there when no row has the configured default number,
    // so the first listed currency then serves as the default.
    ReportContext context{data.database(),    period, today, data.settings().textValue(SettingKey::Company),
                          data.dateFormats(), {},     0};
    const int defaultNumber = data.settings().intValue(SettingKey::DefaultCurrency);
    for (const Record& r : TableStore(data.database(), schema::table(tables::Currency)).select()) {
        const int number = r.integer(fields::Currency::CurrencyNum);
        const double rate = r.value(fields::Currency::ConvertRate).toDouble();
        if (number == defaultNumber)
            context.defaultCurrency = context.currencies.size();
        context.currencies.push_back(
            {number, r.text(fields::Currency::Name), rate > 0 ? rate : 1.0,
             number == defaultNumber ? data.defaultMoneyFormat() : data.currencyFormat(number)});
    }
    return context;
}

std::vector<ReportProduct> ReportContext::products() const {
    std::vector<ReportProduct> all;
    Statement st = db.prepare(QStringLiteral(
        "SELECT ProductIndex, ProductName FROM Products ORDER BY ProductNum COLLATE NOCASE, ProductIndex"));
    while (st.step())
        all.push_back({st.columnInt(0), st.columnText(1)});
    return all;
}

// Linear search by number. A number not found is appended once with rate 1.0, so its amounts
// convert one to one, and later calls for the same number find that entry.
size_t ReportContext::currencyPosition(qint64 number) const {
    for (size_t i = 0; i < currencies.size(); ++i) {
        if (currencies[i].number == number)
            return i;
    }
    // No symbol: the amounts are in a currency whose symbol is no longer known.
    MoneyFormat format = currencies.empty() ? MoneyFormat{} : currencies[defaultCurrency].format;
    format.symbol.clear();
    currencies.push_back({int(number), QString(StringRes::UnlistedCurrency).arg(number), 1.0, format});
    return currencies.size() - 1;
}

// The bounds are numbered ?1 and ?2, so an open start still leaves the end as ?2. bindPeriod binds
// ISO text, which compares in date order with DateBought only while DateBought is stored as ISO
// text.
QString ReportContext::periodCondition(const QString& alias) const {
    QString condition;
    if (period.from.isValid())
        condition += QStringLiteral(" AND %1.DateBought >= ?1").arg(alias);
    if (period.to.isValid())
        condition += QStringLiteral(" AND %1.DateBought <= ?2").arg(alias);
    return condition;
}

void ReportContext::bindPeriod(Statement& statement) const {
    if (period.from.isValid())
        statement.bind(1, period.from.toString(Qt::ISODate));
    if (period.to.isValid())
        statement.bind(2, period.to.toString(Qt::ISODate));
}

} // namespace tv
