#pragma once

#include "core/mail/out/SendToList.h"

#include <QDialog>
#include <map>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QRadioButton;
class QTableView;
class QTableWidget;
class QWidget;

namespace tv {

class Cursor;
class GridModel;
class MainServices;
class RecipientChecklist;

// "Send To": picks the customers a mail goes to, one by one, all of them, or by product and
// version. The result is a check list of recipient texts, recalculated after every change;
// the compose window takes the ticked entries.
class TGetSendEmailListForm : public QDialog {
    Q_OBJECT
  public:
    explicit TGetSendEmailListForm(MainServices& main, QWidget* parent = nullptr);
    ~TGetSendEmailListForm() override;

    void setMode(PickMode mode);
    PickMode mode() const { return m_mode; }
    // The chosen mode's caption without its "&" ("All Users").
    QString modeCaption() const;
    // The ticked entries of the result, in list order.
    std::vector<MailAddress> tickedRecipients() const;

    // Recalculates the result from the current choice (CalcAction).
    void calculate();
    // "&Ok": closes with the result, or says why not.
    void confirm();
    // Ctrl+A and Ctrl+U: every row of the grid in view.
    void selectAllRows(bool select);

    QRadioButton* modeButton(PickMode mode) const { return m_modes.at(mode); }
    QTableView* customerGrid() const { return m_customers; }
    QTableWidget* productGrid() const { return m_products; }
    QListWidget* versionList() const { return m_versions; }
    QListView* resultList() const { return m_result; }
    QLabel* selectedLabel() const { return m_selected; }
    QLabel* versionHeading() const { return m_versionHeading; }
    QLineEdit* searchBox() const { return m_search; }
    QCheckBox* fraudsBox() const { return m_frauds; }
    QCheckBox* noSolicitsBox() const { return m_noSolicits; }

  private:
    // Lists the customers the check boxes let in, keeping the selected and current ones.
    void fillCustomers();
    void fillProducts();
    void fillVersions();
    void showModeControls();
    void search(const QString& text);
    void updateSelectedCount();
    // "You need to select a Record" with the focus on the control that wants the choice.
    void needRecord(QWidget* focus);
    std::vector<qint64> selectedCustomers() const;
    QStringList selectedProducts() const;
    QStringList selectedVersions() const;

    MainServices& m_main;
    SendToList m_list;
    std::unique_ptr<Cursor> m_customerCursor; // its own, so no other window's order changes
    std::unique_ptr<GridModel> m_customerRows;
    std::unique_ptr<RecipientChecklist> m_recipients;
    std::vector<SendToProduct> m_productRows;
    PickMode m_mode = PickMode::PickUsers;
    std::map<PickMode, QRadioButton*> m_modes;
    QWidget* m_customerPanel;
    QTableView* m_customers;
    QLineEdit* m_search;
    QWidget* m_productPanel;
    QTableWidget* m_products;
    QWidget* m_versionPanel;
    QLabel* m_versionHeading;
    QListWidget* m_versions;
    QCheckBox* m_frauds;
    QCheckBox* m_noSolicits;
    QListView* m_result;
    QLabel* m_selected;
    bool m_selectionMessageShown = false;
    bool m_filling = false;
};

} // namespace tv
