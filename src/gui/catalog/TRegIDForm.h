#pragma once

#include "core/catalog/CodePool.h"
#include "gui/framework/TableWindow.h"

#include <map>

class QMenu;

namespace tv {

// The pool of registration codes: every code, or only the free or the used ones (the choice
// is kept between sessions), edited like any table; a code's deletion takes the records that
// hold it with it.
class TRegIDForm : public TableWindow {
    Q_OBJECT
  public:
    explicit TRegIDForm(const TableWindowContext& context, QWidget* parent = nullptr);
    ~TRegIDForm() override;

    CodePool::View view() const { return m_view; }
    void setView(CodePool::View view);
    QAction* filterAction() const { return m_filter; }
    QAction* viewAction(CodePool::View view) const { return m_viewActions.at(view); }
    QMenu& filterMenu() const { return *m_filterMenu; }
    // The "Product #" or "User #" pick-list is about to open: false (after offering to add
    // a product or customer) when there is nothing to pick.
    bool preparePickList(const QString& field);

  protected:
    QString captionText(qint64 count) const override;
    bool isFraud(const Record& record) const override;
    std::optional<QString> invalidField() override;
    QString invalidFieldMessage() const override { return m_refusal; }
    bool storeRecord() override;
    void deleteCurrent() override;
    void updateOwnCommands() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showFilterMenu();
    void fieldPicked(const QString& field);

    CodePool::View m_view = CodePool::View::All;
    QAction* m_filter = nullptr;
    std::unique_ptr<QMenu> m_filterMenu;
    std::map<CodePool::View, QAction*> m_viewActions;
    std::map<QObject*, QString> m_pickLists; // combo box -> its field
    QString m_refusal;
};

} // namespace tv
