#pragma once

#include "core/issues/IssueKind.h"
#include "core/issues/IssueLookups.h"
#include "gui/framework/TableWindowInterface.h"
#include "gui/framework/TableWindowRegistry.h"

#include <QWidget>
#include <functional>

class QRadioButton;
class QStackedWidget;

namespace tv {

class DataModule;
class GuardedComboBox;
class IssueList;
class MainServices;

// "Bugs & Requests": the issues of one product, either the bugs or the requests, each list
// with its own filter, order and record view; the caption counts both.
class TBugForm : public QWidget, public TableWindowInterface {
    Q_OBJECT
  public:
    explicit TBugForm(const TableWindowContext& context, QWidget* parent = nullptr);
    ~TBugForm() override;

    QString windowClassName() const override { return QStringLiteral("TBugForm"); }
    void restorePlacement() override;
    void saveIntoDesktop(IniFile& desktop) override;
    void setCaptionToRecordCount() override;
    void setCaptionToShownRows() override { updateCaption(); }
    void reapplyUserSettings() override;
    void openInspectorOnOpen() override;
    bool isBrowsing() const override;
    void startAdding() override;

    IssueList& bugs() const { return *m_bugs; }
    IssueList& requests() const { return *m_requests; }
    IssueList& visibleList() const;
    void showList(IssueKind kind);
    GuardedComboBox& productPicker() const { return *m_product; }
    void chooseProduct(int productIndex);
    int product() const;

    // Prints the selected issues of the visible list (asking first when there are several).
    void printSelected();
    // How the reports of the chosen issues are put out; the default shows each in the preview.
    using IssuePrinter =
        std::function<void(IssueKind, const std::vector<qint64>& rowIds, const QString& productText)>;
    void setPrinter(IssuePrinter printer) { m_printer = std::move(printer); }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    bool productGuard();
    int startingProduct() const;
    void fillProducts(); // reads the products anew
    void showProducts();
    void productPicked(int entry);
    void updateCaption();
    void tablesChanged(const QStringList& tables);
    bool queryClose();
    void savePlacement(IniFile& file);

    DataModule& m_data;
    MainServices& m_main;
    IniFile* m_desktop;
    bool m_belongsToDesktop;
    GuardedComboBox* m_product;
    QRadioButton* m_showBugs;
    QRadioButton* m_showRequests;
    QStackedWidget* m_stack;
    IssueList* m_bugs;
    IssueList* m_requests;
    std::vector<IssueLookups::Product> m_products; // what the picker lists, by name
    IssuePrinter m_printer;
};

} // namespace tv
