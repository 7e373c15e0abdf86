/*
 * Builds the mail account rows shared by both account kinds into a given form layout and moves
 * values between them and a record of Pop3 fields. show loads a record, keeping its enciphered
 * password in m_stored and leaving the password box empty with a star placeholder. write posts the
 * fields back, replacing the password only when one was typed. endpoint and testConnection use the
 * typed password or, when none is typed, decipher the stored one. The injected tester does the
 * actual login.
 */
#include "gui/customize/AccountFields.h"

#include "core/base/PasswordCipher.h"
#include "core/data/CodeTexts.h"
#include "core/data/Cursor.h"
#include "core/data/FieldNames.h"
#include "core/mail/MailError.h"
#include "gui/customize/ListPage.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"
#include "gui/widgets/BusyCursor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace tv {

namespace {

// Used only as placeholder text, so it is never read back as a password.
const QString StoredPasswordShown = QStringLiteral("********");

} // namespace

// The parent widget owns every widget made here; the form only lays them out.
AccountFields::AccountFields(QFormLayout& form, const PasswordCipher& passwords, int defaultPort,
                             Tester tester, QWidget* parent)
    : QObject(parent), m_passwords(passwords), m_tester(std::move(tester)), m_parent(parent),
      m_server(textField(parent, fields::Pop3::Server, 50)),
      m_user(textField(parent, fields::Pop3::UserID, 40)),
      m_password(textField(parent, fields::Pop3::Password, 128)), m_port(new QSpinBox(parent)),
      m_security(new QComboBox(parent)), m_caFile(textField(parent, fields::Pop3::CAFile, 250)) {
    m_password->setEchoMode(QLineEdit::Password);
    m_port->setObjectName(QStringLiteral("Port"));
    m_port->setRange(1, 99999);
    m_port->setValue(defaultPort);
    m_security->setObjectName(QStringLiteral("Security"));
    // The combo's current index is what write stores in the Security field.
    m_security->addItems(codes::mailSecurities);
    m_caFile->setToolTip(WindowTexts::CaFileTip);
    auto* browse = new QToolButton(parent);
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(WindowTexts::BrowseTip);
    connect(browse, &QToolButton::clicked, this, &AccountFields::browseCaFile);
    auto* caRow = new QHBoxLayout;
    caRow->addWidget(m_caFile, 1);
    caRow->addWidget(browse);

    form.addRow(WindowTexts::Server, m_server);
    form.addRow(WindowTexts::UserID, m_user);
    form.addRow(WindowTexts::Password, m_password);
    form.addRow(WindowTexts::PortNumber, m_port);
    form.addRow(fields::Pop3::Security, m_security);
    auto* caLabel = new QLabel(WindowTexts::CaFileLabel, parent);
    caLabel->setBuddy(m_caFile);
    form.addRow(caLabel, caRow);
}

bool AccountFields::hasStoredPassword() const {
    // An empty value or the re-entry marker counts as no stored password. The user must then type
    // one, and endpoint does not try to decipher it.
    return !m_stored.isEmpty() && m_stored != PasswordCipher::reentryMarker();
}

void AccountFields::show(const Record& record) {
    m_server->setText(record.text(fields::Pop3::Server));
    m_user->setText(record.text(fields::Pop3::UserID));
    m_stored = record.text(fields::Pop3::Password);
    // Clearing the box on each show keeps a password typed for the previous record from being
    // written into this one.
    m_password->clear();
    m_password->setPlaceholderText(hasStoredPassword() ? StoredPasswordShown : QString());
    // A port of zero or less leaves whatever the box held: the default, or the previous record's
    // port.
    if (const int port = record.integer(fields::Pop3::Port); port > 0)
        m_port->setValue(port);
    m_security->setCurrentIndex(int(securityFromCode(record.integer(fields::Pop3::Security))));
    m_caFile->setText(record.text(fields::Pop3::CAFile));
}

void AccountFields::write(Cursor& cursor) const {
    cursor.setValue(fields::Pop3::Server, m_server->text().trimmed());
    cursor.setValue(fields::Pop3::UserID, m_user->text().trimmed());
    // An empty box leaves the stored enciphered password as it was.
    if (!m_password->text().isEmpty())
        cursor.setValue(fields::Pop3::Password, m_passwords.encrypt(m_password->text()));
    cursor.setValue(fields::Pop3::Port, m_port->value());
    cursor.setValue(fields::Pop3::Security, m_security->currentIndex());
    cursor.setValue(fields::Pop3::CAFile, m_caFile->text().trimmed());
}

QWidget* AccountFields::firstMissing() const {
    if (m_server->text().trimmed().isEmpty())
        return m_server;
    if (m_user->text().trimmed().isEmpty())
        return m_user;
    // The password is missing only when none is typed and none is stored.
    if (m_password->text().isEmpty() && !hasStoredPassword())
        return m_password;
    return nullptr;
}

MailEndpoint AccountFields::endpoint(int timeoutSeconds) const {
    MailEndpoint endpoint;
    endpoint.port = m_port->value();
    endpoint.setHostText(m_server->text().trimmed());
    endpoint.user = m_user->text().trimmed();
    // A typed password wins. Deciphering the stored one may throw, which testConnection reports.
    endpoint.password = m_password->text().isEmpty() && hasStoredPassword() ? m_passwords.decrypt(m_stored)
                                                                            : m_password->text();
    endpoint.security = securityFromCode(m_security->currentIndex());
    endpoint.caFile = m_caFile->text().trimmed();
    endpoint.timeoutSeconds = timeoutSeconds;
    return endpoint;
}

void AccountFields::testConnection(int timeoutSeconds) {
    QString answer;
    bool accepted = false;
    {
        const BusyCursor busy;
        try {
            answer = m_tester(endpoint(timeoutSeconds));
            // Set only when the tester returns. The text of a MailError or runtime_error becomes
            // the answer in the refusal message, and any other exception passes out of this
            // method.
            accepted = true;
        } catch (const MailError& e) {
            answer = e.text();
        } catch (const std::runtime_error& e) { // a stored password that cannot be read
            answer = QString::fromUtf8(e.what());
        }
    }
    if (accepted)
        prompt().inform(m_parent, QString(WindowTexts::ConnectionAccepted).arg(answer));
    else
        prompt().error(m_parent, QString(WindowTexts::ConnectionRefused).arg(answer));
}

void AccountFields::browseCaFile() {
    // The dialog starts from the current CA file text. A cancelled dialog returns an empty name,
    // which leaves the field unchanged.
    const QString file =
        prompt().chooseFile(m_parent, {PromptService::FileDialog::Open, WindowTexts::CaFileDialogTitle,
                                       m_caFile->text(), WindowTexts::CertificateFileFilter});
    if (!file.isEmpty())
        m_caFile->setText(file);
}

} // namespace tv
