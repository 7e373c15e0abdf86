#pragma once

#include "core/base/CsvText.h"
#include "core/base/Refusal.h"
#include "core/salesimport/SalesMapping.h"

#include <QDate>
#include <optional>
#include <variant>

namespace tv {

// One row of a sales file read through a mapping, before anything is looked up.
struct ImportedSale {
    int line = 0;
    QStringList customer; // the Users table's merge fields in their order, LastName ... EMail
    QString product;
    QDate date;
    int quantity = 1;
    double price = 0; // one unit
    // Set when the mapping reads them; a blank cell is 0.
    std::optional<double> fee;
    std::optional<double> tax;
    QString currency; // the ISO code as the file writes it; empty for the default currency
    QString orderNumber;
    QString code;
    bool refunded = false;
};

// A row the mapping does not take as a sale: another kind of movement, or money going out.
struct NotASale {};

// Reads the rows of one file in order. The mapping's columns must all be in the header
// (SalesMapping::missingColumns).
class SaleRowReader {
  public:
    SaleRowReader(const SalesMapping& mapping, const QStringList& header);

    std::variant<ImportedSale, NotASale, Refusal> read(const CsvText::Record& row);

  private:
    QString cell(SaleValue value) const;
    QString columnName(SaleValue value) const;
    std::optional<double> amount(SaleValue value, bool blankIsZero) const;

    const SalesMapping& m_mapping;
    std::map<SaleValue, int> m_index;
    QStringList m_header;
    int m_onlyWhere = -1;
    QStringList m_row;      // the row being read, blanks of the same order filled
    QStringList m_previous; // the last row read
    QString m_problem;      // why the last amount() gave nothing
};

} // namespace tv
