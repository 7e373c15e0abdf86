#pragma once

#include "core/issues/IssueFilter.h"
#include "gui/framework/TableWindow.h"
#include "gui/widgets/SplitterPosition.h"

#include <QItemSelection>
#include <memory>
#include <optional>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QSplitter;

namespace tv {

class IssueFilterPanel;
class IssuePickLists;

// One list of the bugs window: the bugs or the requests of the chosen product, in one of the
// four orders, with the filter panel, the record view, the report and notes panes below the
// grid and the issue's attachments. The window around it holds the product and the switch.
class IssueList : public TableWindow {
    Q_OBJECT
  public:
    // The list opens on the product, with the saved filter and the order and splitters saved in
    // the placement.
    IssueList(const TableWindowContext& context, IssueKind kind, int product, const IniFile& placement,
              QWidget* parent = nullptr);
    ~IssueList() override;

    IssueKind kind() const { return m_kind; }

    // The product whose issues are listed; 0 when there is none (the list is empty).
    void setProduct(int productIndex);
    void setProductsExist(bool exist);

    const IssueFilter& filter() const { return m_filter; }
    bool isFiltered() const { return !m_filter.isEmpty(); }
    qint64 shownCount() const { return m_count; }
    void toggleFilterPanel(); // closing it applies the choices
    bool isFilterPanelOpen() const;
    void setHideDone(bool hide);
    void applyFilter();
    // On closing: the shared cursor is left unfiltered and unrestricted, and the list stops
    // following it.
    void removeFilter();

    void chooseSort(int entry);
    void searchNumber(const QString& text);
    void searchPriority(int position);

    void selectAll();
    void unselectAll();
    // Row ids of the selected issues in the order they were selected; the current one when
    // none is selected.
    std::vector<qint64> selectedInOrder();

    void snapSplitter();
    void openAttachment(const QString& line);

    // Placement keys of the window section: "BugSort", "BugSplitterPos", ...
    void writeState(IniFile& file) const;

    QAction* filterAction() const { return m_filterAction; }
    QAction* printAction() const { return m_printAction; }
    QCheckBox& hideDoneBox() const { return *m_hideDone; }
    QComboBox& priorityBox() const { return *m_priority; }
    IssueFilterPanel& filterPanel() const { return *m_panel; }
    QPlainTextEdit& reportPane() const { return *m_report; }

  protected:
    QString captionText(qint64 count) const override;
    void deleteCurrent() override;
    bool addAllowed() const override { return m_productsExist; }
    void updateOwnCommands() override;

  private:
    static QString scopedTable(const TableWindowContext& context, IssueKind kind, int product,
                               const IniFile& placement);
    static QVariantList productRange(int product);
    void readSplitters(const IniFile& placement);
    void buildInspector();
    QWidget* buildPanes();
    void applyScope();
    void showSortControls(int entry);
    void moveToFirstAtOrAfter(const QVariantList& leading);
    void showPanes();
    void paneEdited(QPlainTextEdit* pane, const QString& field);
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void reselect(const std::vector<qint64>& rowIds);

    IssueKind m_kind;
    std::unique_ptr<IssuePickLists> m_lists;
    IssueFilter m_filter;
    IssueFilterPanel* m_panel;
    QCheckBox* m_hideDone;
    QComboBox* m_priority;
    QAction* m_filterAction = nullptr;
    QAction* m_printAction = nullptr;
    QSplitter* m_top = nullptr;
    QSplitter* m_left = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QListWidget* m_attachments = nullptr;
    int m_product = 0;
    std::optional<int> m_scopedProduct; // whose rows the cursor holds
    bool m_productsExist = false;
    bool m_loadingPanes = false;
    SplitterSnap m_snap;
    mutable qint64 m_count = 0;
    std::vector<qint64> m_selectionOrder;
};

} // namespace tv
