#pragma once

#include "core/mail/MailEndpoint.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

namespace tv {

class Cursor;
class PasswordCipher;
class Record;

// The fields both kinds of mail account share: server, user, password, port, security and a
// CA file, and the test of a login with them. The password is never shown nor kept in clear: a stored
// one shows as stars, a typed one replaces it enciphered when the record is posted.
class AccountFields : public QObject {
    Q_OBJECT
  public:
    // Logs in on the endpoint and returns the server's answer; throws MailError.
    using Tester = std::function<QString(const MailEndpoint&)>;

    AccountFields(QFormLayout& form, const PasswordCipher& passwords, int defaultPort, Tester tester,
                  QWidget* parent);

    void show(const Record& record);
    void write(Cursor& cursor) const;
    // The first of Server, User ID and Password that is empty, or nullptr.
    QWidget* firstMissing() const;
    // The endpoint the fields describe, with the typed password or else the stored one.
    MailEndpoint endpoint(int timeoutSeconds) const;
    // Logs in with what the fields show and reports the server's answer; nothing is stored.
    void testConnection(int timeoutSeconds);

    QLineEdit& server() { return *m_server; }
    QLineEdit& user() { return *m_user; }
    QLineEdit& password() { return *m_password; }
    QSpinBox& port() { return *m_port; }
    QComboBox& security() { return *m_security; }
    QLineEdit& caFile() { return *m_caFile; }

  private:
    bool hasStoredPassword() const;
    void browseCaFile();

    const PasswordCipher& m_passwords;
    Tester m_tester;
    QWidget* m_parent;
    QLineEdit* m_server;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QSpinBox* m_port;
    QComboBox* m_security;
    QLineEdit* m_caFile;
    QString m_stored; // the enciphered password of the record shown
};

} // namespace tv
