#pragma once

#include <QObject>
#include <functional>

class QTableView;

namespace tv {

// A grid column that stands for a memo: the mouse pointer becomes a hand over it, and a double
// click on it opens the memo instead of editing the record.
class MemoColumn : public QObject {
    Q_OBJECT
  public:
    MemoColumn(QTableView& grid, int column, std::function<void()> open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableView& m_grid;
    int m_column;
    std::function<void()> m_open;
};

} // namespace tv
