#pragma once

#include "core/parsing/EmailParser.h"
#include "core/parsing/OrderValues.h"
#include "core/parsing/ParserSamples.h"

#include <QTableWidget>
#include <optional>

namespace tv {

// The order values the rules make of each sample, one column per sample: a value that differs
// from what the saved rules make of it is marked, and a sample the rules leave without a
// value an order needs is flagged in red.
class SampleValuesTable : public QTableWidget {
    Q_OBJECT
  public:
    explicit SampleValuesTable(QWidget* parent = nullptr);

    void showOutcomes(const std::vector<ParserSample>& samples, const EmailParser& saved,
                      const EmailParser& edited);

    bool isChanged(int sample, OrderField field) const;
    bool isFlagged(int sample) const;
    QString valueText(int sample, OrderField field) const;

    static const QColor kChangedColor;
    static const QColor kMissingColor;

  private:
    std::vector<bool> m_flagged;
};

} // namespace tv
