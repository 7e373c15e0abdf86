/*
 * Declares the POP3 accounts page, a ListPage whose account fields, options and test button are
 * wired to its list editor through show and write.
 */
#pragma once

#include "gui/customize/ListPage.h"

class QCheckBox;
class QComboBox;

namespace tv {

class AccountFields;

// "Email (&In)": the POP3 accounts.
class Pop3Page : public ListPage {
    Q_OBJECT
  public:
    Pop3Page(DataModule& data, QWidget* parent = nullptr);

    AccountFields& account() { return *m_account; }
    void testConnection();

  private:
    void show(const Record& record);
    void write(Cursor& cursor) const;

    AccountFields* m_account;
    QCheckBox* m_checkEmail;
    QCheckBox* m_parsersOnly;
    QComboBox* m_deleteFromServer;
};

} // namespace tv
