#pragma once

#include "core/data/Record.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace tv {

class DataModule;
class GuardedComboBox;
class MainServices;

// "Bug or Request Merge": files a mail that no parser recognised as a bug or a request of a
// product. Answers whether the mail may be deleted afterwards.
class TGetBugOrRequestForm : public QDialog {
    Q_OBJECT
  public:
    TGetBugOrRequestForm(DataModule& data, MainServices& main, const Record& mail, QWidget* parent = nullptr);

    // Shows the window for the mail; true when the issue was stored and "Delete Email" was ticked.
    static bool mergeMail(DataModule& data, MainServices& main, const Record& mail, QWidget* parent);

    bool save(); // false (the window stays) when no product is chosen or the store refused the issue
    bool deleteMail() const { return m_deleteMail; }

    void chooseProduct(int productIndex);
    QRadioButton& requestChoice() const { return *m_request; }
    GuardedComboBox& productPicker() const { return *m_product; }
    QComboBox& versionPicker() const { return *m_version; }
    QCheckBox& deleteBox() const { return *m_delete; }

  private:
    bool productGuard();
    void fillProducts();
    void fillVersions();

    DataModule& m_data;
    MainServices& m_main;
    Record m_mail;
    QRadioButton* m_bug;
    QRadioButton* m_request;
    GuardedComboBox* m_product;
    QComboBox* m_version;
    QCheckBox* m_delete;
    bool m_deleteMail = false;
};

} // namespace tv
