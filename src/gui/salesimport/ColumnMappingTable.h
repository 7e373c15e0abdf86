#pragma once

#include "core/salesimport/SalesMapping.h"

#include <QTableWidget>

class QComboBox;

namespace tv {

// The columns of a sales file, one per row with its first row's value and what it gives; the
// user corrects a guessed or chosen mapping here.
class ColumnMappingTable : public QTableWidget {
    Q_OBJECT
  public:
    explicit ColumnMappingTable(QWidget* parent = nullptr);

    void showFile(const QStringList& header, const QStringList& firstRow);
    // Each mapped value on the first of its header names the file holds; other columns give nothing.
    void showMapping(const SalesMapping& mapping);
    // What the rows now say: each value from the one column that gives it.
    std::map<SaleValue, QStringList> columns() const;

    QComboBox* choiceOf(int column) const;

  signals:
    void changed();

  private:
    QStringList m_header;
};

} // namespace tv
