#pragma once

#include "gui/framework/TableWindow.h"

class QSpinBox;

namespace tv {

// The fee schedules of payment services, with a calculator below the grid that shows what the
// current schedule leaves of a test sale. Deleting a schedule rewrites the net income of the
// registrations and upgrades that used it.
class TFeesForm : public TableWindow {
    Q_OBJECT
  public:
    explicit TFeesForm(const TableWindowContext& context, QWidget* parent = nullptr);

    void testPrice(); // recalculates from the price and quantity boxes
    void reapplyUserSettings() override;

    QAction* testPriceAction() const { return m_testPrice; }
    QLineEdit& priceBox() const { return *m_price; }
    QSpinBox& quantityBox() const { return *m_quantity; }
    QString feeResult() const;
    QString netResult() const;
    QString taxResult() const;

  protected:
    QString captionText(qint64 count) const override;
    std::optional<QString> invalidField() override;
    QString invalidFieldMessage() const override { return m_refusal; }
    void deleteCurrent() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* makeCalculator();
    void applySeparators();
    void priceLeft();
    std::optional<double> testPriceAmount() const; // the price box's amount, when it is one
    void recalculateWhenBrowsing();
    void amountEdited(const QString& field);

    QAction* m_testPrice = nullptr;
    QLineEdit* m_price = nullptr;
    QSpinBox* m_quantity = nullptr;
    QLabel* m_fee = nullptr;
    QLabel* m_net = nullptr;
    QLabel* m_tax = nullptr;
    QChar m_decimal, m_grouping; // of the default currency the masks were made for
    QString m_refusal;
};

} // namespace tv
