/*
 * Declares the SMTP accounts page, a ListPage whose sender fields, signature choice and test
 * button are wired to its list editor.
 */
#pragma once

#include "gui/customize/ListPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace tv {

class AccountFields;

// "Email (&Out)": the SMTP accounts.
class SmtpPage : public ListPage {
    Q_OBJECT
  public:
    SmtpPage(DataModule& data, QWidget* parent = nullptr);

    AccountFields& account() { return *m_account; }
    QComboBox& signature() { return *m_signature; }
    void testConnection();

  private:
    void show(const Record& record);
    void write(Cursor& cursor) const;
    QWidget* firstMissing() const;
    // Refills the signature drop-down from the database and selects sigNum, or the blank entry.
    void listSignatures(int sigNum);

    AccountFields* m_account;
    QLineEdit* m_address;
    QLineEdit* m_name;
    QComboBox* m_delimiter;
    QCheckBox* m_copyOriginal;
    QComboBox* m_signature;
    QSpinBox* m_maxPerLogin;
};

} // namespace tv
