#pragma once

#include <QFrame>

class QLabel;

namespace tv {

class DataModule;

// A bar above the windows while a product that keeps codes has fewer free ones than its
// threshold: it names each such product with its count, and goes once codes are added.
class LowCodeStockBar : public QFrame {
    Q_OBJECT
  public:
    LowCodeStockBar(DataModule& data, QWidget* parent);

    QString text() const;
    void refresh();

  private:
    DataModule& m_data;
    QLabel* m_text;
};

} // namespace tv
