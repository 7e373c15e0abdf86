#pragma once

#include "core/base/MoneyFormat.h"
#include "core/data/Record.h"
#include "core/orders/OrderDraft.h"
#include "core/orders/OrderStore.h"
#include "core/parsing/OrderValues.h"

#include <QDialog>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace tv {

class DataModule;
class GuardedComboBox;
class MainServices;

// The order review: the data the engine read from one order mail, completed by the user and
// stored as a new or updated customer with a new registration or an upgrade. Modal, for one
// order; removeMail() tells afterwards whether the mail went with the store.
class TViewMergedEMailForm : public QDialog {
    Q_OBJECT
  public:
    TViewMergedEMailForm(DataModule& data, MainServices& main, QWidget* parent = nullptr);
    ~TViewMergedEMailForm() override;

    // Fills the fields as if typed: the product first (its change resets price and code),
    // then the rest. The mail (a record of EMails) shows on the EMail page; its body is kept
    // with the stored registration or upgrade.
    void fill(const OrderValues& values, const Record& mail);

    bool removeMail() const { return m_removed; }

    // The controls, by what they hold, for tests and for the focus after a check.
    QCheckBox* newUserBox() const { return m_newUser; }
    QCheckBox* upgradeBox() const { return m_upgrade; }
    QCheckBox* updateUserBox() const { return m_updateUser; }
    QCheckBox* nonBlankBox() const { return m_nonBlank; }
    QCheckBox* overwriteBox() const { return m_overwrite; }
    QCheckBox* sendReplyBox() const { return m_sendReply; }
    QCheckBox* removeMailBox() const { return m_removeMail; }
    QComboBox* codeChoice() const { return m_codeChoice; }
    QComboBox* userList() const;
    QComboBox* productList() const;
    QComboBox* currencyList() const;
    QComboBox* feeList() const;
    QComboBox* codeList() const;
    QLineEdit* customerEdit(const QString& field) const; // LastName ... EMail, not Country
    QComboBox* countryEdit() const { return m_country; }
    QLineEdit* priceEdit() const { return m_price; }
    QLineEdit* netIncomeEdit() const { return m_net; }
    QLineEdit* feesEdit() const { return m_fees; }
    QLineEdit* taxesEdit() const { return m_taxes; }
    QSpinBox* quantityBox() const { return m_quantity; }
    QTabWidget* pages() const { return m_pages; }
    QLabel* openingNote() const { return m_openingNote; }
    QLineEdit* dateEdit() const { return m_date; }

    void save();

  signals:
    // After a store with "Generate Email Registration Reply on Save" ticked: the reply for the
    // new registration, or for the upgraded one with its new upgrade.
    void replyWanted(int regNum, int upgradeNum);

  private:
    void buildOptionBoxes(QWidget* area);
    QWidget* buildUserPage();
    QWidget* buildRegistrationsPage();
    void chooseAsOrdersWould(const OrderValues& values);
    void upgradeClicked();
    void newUserClicked();
    void updateUserClicked();
    void nonBlankClicked();
    void productChosen();
    void currencyChosen();
    void recompute();
    void countryChosen();
    bool codeListOpening();
    void setCatalogPrice(bool converted);
    QString moneyText(double amount) const { return m_money.text(amount, false); }
    double readMoney(QLineEdit* edit) const; // throws Failure with the conversion message
    void completeMoney(QLineEdit* edit) const;
    OrderDraft draftFromFields() const;
    std::optional<int> pickRegistration(const OrderDraft& draft);
    std::optional<OrderStore::StoredOrder> storeAskingOnRepeat(OrderDraft& draft);
    void showProblem(const QString& message, const QString& field);
    QWidget* editorFor(const QString& field) const;

    DataModule& m_data;
    MainServices& m_main;
    MoneyFormat m_money;
    QString m_shownProduct; // the product the lists and price were last set for
    QString m_mailUniqueId;
    QString m_messageId;
    int m_mailPopNum = 0;
    QString m_orderNumber; // read by the parser; kept with the stored order
    QString m_mailBody;
    bool m_removed = false;

    QCheckBox *m_newUser, *m_upgrade, *m_updateUser, *m_nonBlank, *m_overwrite, *m_sendReply, *m_removeMail;
    QLabel* m_codeChoiceLabel;
    QLabel* m_openingNote;
    QComboBox* m_codeChoice;
    QTabWidget* m_pages;
    std::map<QString, QLineEdit*> m_customer;
    QComboBox* m_country;
    GuardedComboBox *m_user, *m_product, *m_versionBought, *m_currVersion, *m_currency, *m_fee, *m_code;
    QLabel *m_productName, *m_feeDescription, *m_codeText;
    QSpinBox* m_quantity;
    QLineEdit *m_price, *m_net, *m_fees, *m_taxes, *m_date;
    QTextEdit* m_mail;
};

} // namespace tv
