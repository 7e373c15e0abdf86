/*
 * Edits the SMTP accounts on the SMTP table's main cursor. Beside the shared account fields it
 * holds the sender address and name, limited to the schema's field sizes, a reply delimiter, a
 * copy-original flag, a default signature and a per-login limit. The list editor calls show to
 * fill these from the current record, write to put them into the edit buffer, and firstMissing to
 * find an empty required field. The signature drop-down is rebuilt from the database on each show.
 */
#include "gui/customize/SmtpPage.h"

#include "core/base/Settings.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/mail/LoginTest.h"
#include "core/mail/out/SmtpClient.h"
#include "core/mail/out/sending/SmtpAccount.h"
#include "gui/customize/AccountFields.h"
#include "gui/customize/ListEditor.h"
#include "gui/framework/GuiTexts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace tv {

SmtpPage::SmtpPage(DataModule& data, QWidget* parent)
    : ListPage(data, tables::SMTP, WindowTexts::SmtpListCaption, fields::SMTP::Description, parent),
      m_account(new AccountFields(fields(), data.passwords(), SmtpClient::DefaultPort,
                                  &LoginTest::trial<SmtpClient>, &fieldsBox())),
      m_address(new QLineEdit(&fieldsBox())), m_name(new QLineEdit(&fieldsBox())),
      m_delimiter(new QComboBox(&fieldsBox())),
      m_copyOriginal(new QCheckBox(WindowTexts::CopyOriginalTextReply, &fieldsBox())),
      m_signature(new QComboBox(&fieldsBox())), m_maxPerLogin(new QSpinBox(&fieldsBox())) {
    m_address->setObjectName(QStringLiteral("Address"));
    const TableDef& smtp = schema::table(tables::SMTP);
    m_address->setMaxLength(smtp.field(fields::SMTP::Address)->size);
    m_name->setObjectName(QStringLiteral("Name"));
    m_name->setMaxLength(smtp.field(fields::SMTP::Name)->size);
    m_delimiter->setObjectName(QStringLiteral("ReplyDelimeter"));
    m_delimiter->addItems(codes::replyDelimiters);
    m_copyOriginal->setObjectName(QStringLiteral("CopyOrigOnReply"));
    m_signature->setObjectName(QStringLiteral("DefaultSignature"));
    m_maxPerLogin->setObjectName(QStringLiteral("MaxEmailsPerLogin"));
    m_maxPerLogin->setRange(1, 99999);
    fields().addRow(WindowTexts::SenderAddress, m_address);
    fields().addRow(WindowTexts::SenderName, m_name);
    fields().addRow(WindowTexts::ReplyDelimeter, m_delimiter);
    fields().addRow(m_copyOriginal);
    fields().addRow(WindowTexts::DefaultSignature, m_signature);
    fields().addRow(WindowTexts::MaxNumberSentPer, m_maxPerLogin);

    auto* test = new QPushButton(WindowTexts::TestConnectionCaption, this);
    test->setObjectName(QStringLiteral("TestConnection"));
    connect(test, &QPushButton::clicked, this, &SmtpPage::testConnection);
    // Item 2 of ListPage's layout is its stretch, so the button lands under the fields.
    static_cast<QBoxLayout*>(layout())->insertWidget(2, test, 0, Qt::AlignLeft);

    ListEditor::Hooks hooks;
    hooks.show = [this](const Record& record) { show(record); };
    hooks.write = [this](Cursor& cursor) { write(cursor); };
    hooks.firstMissing = [this] { return firstMissing(); };
    list().setHooks(std::move(hooks));
    // The description stored by TCustomizeForm::save picks the record shown first; an empty value
    // leaves the cursor where it is.
    const QString shown = data.settings().textValue(SettingKey::SMTPDescription);
    if (!shown.isEmpty())
        list().cursor().findKey({shown});
    list().reload();
}

void SmtpPage::listSignatures(int sigNum) {
    m_signature->clear();
    // The blank first entry carries 0. A number not in the list, such as one whose signature was
    // deleted, makes findData return -1, so max selects that blank entry.
    m_signature->addItem(QString(), 0);
    for (const Choice& signature : SmtpAccount::signatures(m_data.database()))
        m_signature->addItem(signature.text, signature.value);
    m_signature->setCurrentIndex(std::max(0, m_signature->findData(sigNum)));
}

void SmtpPage::show(const Record& record) {
    m_account->show(record);
    m_address->setText(record.text(fields::SMTP::Address));
    m_name->setText(record.text(fields::SMTP::Name));
    m_delimiter->setCurrentIndex(
        std::max(0, m_delimiter->findText(record.text(fields::SMTP::ReplyDelimeter))));
    m_copyOriginal->setChecked(record.flag(fields::SMTP::CopyOrigOnReply));
    listSignatures(record.integer(fields::SMTP::SigNum));
    // Stored values below 1 show as 1, the spin box's lowest.
    m_maxPerLogin->setValue(std::max(1, record.integer(fields::SMTP::MaxEmailsPerLogin)));
}

void SmtpPage::write(Cursor& cursor) const {
    m_account->write(cursor);
    // Address and name are trimmed, matching firstMissing, which counts whitespace alone as empty.
    cursor.setValue(fields::SMTP::Address, m_address->text().trimmed());
    cursor.setValue(fields::SMTP::Name, m_name->text().trimmed());
    cursor.setValue(fields::SMTP::ReplyDelimeter, m_delimiter->currentText());
    cursor.setValue(fields::SMTP::CopyOrigOnReply, m_copyOriginal->isChecked());
    cursor.setValue(fields::SMTP::SigNum, m_signature->currentData().toInt());
    cursor.setValue(fields::SMTP::MaxEmailsPerLogin, m_maxPerLogin->value());
}

// Checks in layout order: the account fields first, then address, then name; the first empty one
// is returned.
QWidget* SmtpPage::firstMissing() const {
    if (QWidget* missing = m_account->firstMissing())
        return missing;
    if (m_address->text().trimmed().isEmpty())
        return m_address;
    if (m_name->text().trimmed().isEmpty())
        return m_name;
    return nullptr;
}

void SmtpPage::testConnection() {
    m_account->testConnection(m_data.settings().intValue(SettingKey::ConnectionTimeOut));
}

} // namespace tv
