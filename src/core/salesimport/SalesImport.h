#pragma once

#include "core/base/CsvText.h"
#include "core/base/Refusal.h"
#include "core/data/Database.h"
#include "core/salesimport/SalesMapping.h"

#include <QDate>
#include <functional>
#include <variant>
#include <vector>

namespace tv {

// Sales that a payment service already holds, brought in from its export file: each row a
// customer (found by e-mail address as an order mail's buyer is, else new) and a registration,
// stored as an order is. The whole file is one transaction.
namespace SalesImport {

// A sales file as read: its header and its rows with the lines they start on.
struct SalesTable {
    QStringList header;
    std::vector<CsvText::Record> rows;
};

// The file's text (UTF-8, else Latin-1) split at its delimiter (comma, semicolon or tab, as its
// first line uses). Throws FileError when it cannot be read; a refusal names the line of a
// fault of the text.
std::variant<SalesTable, Refusal> readFile(const QString& path);
std::variant<SalesTable, Refusal> readText(const QString& text);

struct Options {
    QString product;     // the product of every row (name or number) instead of the file's column
    QString feeSchedule; // instead of the mapping's
    int defaultCurrency = 0; // for rows that name no currency
    bool dryRun = false;     // everything is done and then undone
    int saleLimit = -1;      // a dry run may stop after this many sales (a preview)
    // Told before each row; answering false stops the import and stores nothing.
    std::function<bool(int done, int total)> progress;
};

// A sale as it was stored, or as a dry run would store it.
struct PlannedSale {
    int line = 0;
    int regNum = 0;
    int userNum = 0;
    bool newCustomer = false;
    QString name; // "First Last"
    QString email;
    QString productId;
    QDate date;
    int quantity = 1;
    double price = 0;
    double netIncome = 0;
    double fee = 0;
    double tax = 0;
    QString currency; // the currency's name
    QString code;
    QString orderNumber;
    bool refunded = false;
};

struct Outcome {
    int stored = 0;
    int skipped = 0;  // already stored (same order number or code... of the same product)
    int notSales = 0; // rows the mapping does not take: other movements, money going out
    bool stopped = false;
    std::vector<PlannedSale> sales; // a dry run's sales
};

// Refused, with nothing stored, when the header lacks a mapped column, when a row cannot be
// read or stored (its line and why), or when a named product or fee schedule does not exist.
std::variant<Outcome, Refusal> run(Database& db, const SalesTable& table, const SalesMapping& mapping,
                                   const Options& options);

} // namespace SalesImport

} // namespace tv
