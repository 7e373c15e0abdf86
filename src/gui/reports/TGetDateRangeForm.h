#pragma once

#include "core/reports/DateRange.h"
#include "core/reports/DateRangeHistory.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;

namespace tv {

class MainServices;

// Asks for a report's period: a preset or a custom range, with the custom ranges used
// before offered again.
class TGetDateRangeForm : public QDialog {
    Q_OBJECT
  public:
    explicit TGetDateRangeForm(MainServices& services, QDate today = QDate::currentDate(),
                               QWidget* parent = nullptr);

    // Opens the dialog modally: the period when confirmed with "&Ok", nullopt when cancelled.
    static std::optional<DateRange> GetDateRange(MainServices& services, QWidget* parent);

    // The period the dialog's state gives, whatever closes it.
    DateRange range() const { return editors().range(); }
    void chooseType(RangeType type);
    void chooseHistoryEntry(int index);

  public slots:
    void accept() override;

  private:
    RangeEditors editors() const;
    void setEditors(const RangeEditors& editors);
    RangeType currentType() const;

    MainServices& m_services;
    QDate m_today;
    DateRangeHistory m_history;
    QButtonGroup* m_types;
    QGroupBox* m_customPanel;
    QComboBox* m_historyList;
    QCheckBox* m_useFrom;
    QCheckBox* m_useTo;
    QDateEdit* m_from;
    QDateEdit* m_to;
};

} // namespace tv
