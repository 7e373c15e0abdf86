#pragma once

#include "core/base/DateFormats.h"
#include "core/base/MoneyFormat.h"
#include "core/reports/DateRange.h"

#include <vector>

namespace tv {

class Database;
class Statement;
class DataModule;

struct ReportCurrency {
    int number = 0;
    QString name;
    double rate = 1.0; // units of this currency to one unit of the default currency
    MoneyFormat format;
};

struct ReportProduct {
    qint64 index = 0; // ProductIndex
    QString name;
};

// What every report reads besides its figures: the database, the period, the company,
// the date formats and the currencies in the order of their numbers.
struct ReportContext {
    const Database& db;
    DateRange period;
    QDate today;
    QString company;
    DateFormats dates;
    // Sales may hold a currency since removed from the list; such a currency joins at the end
    // when a report first meets it, so that its sales are shown rather than dropped.
    mutable std::vector<ReportCurrency> currencies;
    size_t defaultCurrency = 0; // position in currencies

    static ReportContext from(DataModule& data, const DateRange& period, QDate today = QDate::currentDate());

    // Every product in product-number order.
    std::vector<ReportProduct> products() const;
    // The position of a currency number; an unlisted number is added under its own name.
    size_t currencyPosition(qint64 number) const;
    QString subtitle() const { return dates.rangeText(period.from, period.to, today); }

    // " AND <alias>.DateBought >= ?1" and " AND ... <= ?2" for the bounds the period has,
    // and their binding into a statement made with that text.
    QString periodCondition(const QString& alias) const;
    void bindPeriod(Statement& statement) const;
};

} // namespace tv
