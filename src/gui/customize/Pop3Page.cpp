/*
 * Edits the POP3 accounts on the POP3 table's main cursor. The shared account fields are followed
 * by two check boxes and a drop-down of delete-from-server codes. The list editor calls show to
 * fill them from the current record and write to put them into the edit buffer before a post, and
 * asks AccountFields for the first empty required field. The account last chosen, kept in the
 * settings as its description, is made current before the first reload.
 */
#include "gui/customize/Pop3Page.h"

#include "core/base/Settings.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/mail/LoginTest.h"
#include "core/mail/in/Pop3Client.h"
#include "gui/customize/AccountFields.h"
#include "gui/customize/ListEditor.h"
#include "gui/framework/GuiTexts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

namespace tv {

Pop3Page::Pop3Page(DataModule& data, QWidget* parent)
    : ListPage(data, tables::Pop3, WindowTexts::Pop3ListCaption, fields::Pop3::Description, parent),
      m_account(new AccountFields(fields(), data.passwords(), Pop3Client::DefaultPort,
                                  &LoginTest::trial<Pop3Client>, &fieldsBox())),
      m_checkEmail(new QCheckBox(WindowTexts::CheckEmail, &fieldsBox())),
      m_parsersOnly(new QCheckBox(WindowTexts::RetrieveOnlyParsedSubjects, &fieldsBox())),
      m_deleteFromServer(new QComboBox(&fieldsBox())) {
    m_checkEmail->setObjectName(QStringLiteral("CheckEmail"));
    m_parsersOnly->setObjectName(QStringLiteral("RetrieveMatchParserOnly"));
    m_deleteFromServer->setObjectName(QStringLiteral("DeleteFromServer"));
    m_deleteFromServer->addItems(codes::deleteFromServer);
    fields().addRow(m_checkEmail);
    fields().addRow(m_parsersOnly);
    fields().addRow(WindowTexts::DeleteMessagesFromServer, m_deleteFromServer);

    auto* test = new QPushButton(WindowTexts::TestConnectionCaption, this);
    test->setObjectName(QStringLiteral("TestConnection"));
    connect(test, &QPushButton::clicked, this, &Pop3Page::testConnection);
    // Item 2 of ListPage's layout is the stretch, so the test button lands under the fields and
    // above the empty space.
    static_cast<QBoxLayout*>(layout())->insertWidget(2, test, 0, Qt::AlignLeft);

    ListEditor::Hooks hooks;
    hooks.show = [this](const Record& record) { show(record); };
    hooks.write = [this](Cursor& cursor) { write(cursor); };
    hooks.firstMissing = [this] { return m_account->firstMissing(); };
    list().setHooks(std::move(hooks));
    // TCustomizeForm::save stores the drop-down's text under this key; findKey positions the
    // cursor on that record, and reload then fills the drop-down and shows it. An empty value
    // leaves the cursor where it is.
    const QString shown = data.settings().textValue(SettingKey::Pop3Description);
    if (!shown.isEmpty())
        list().cursor().findKey({shown});
    list().reload();
}

void Pop3Page::show(const Record& record) {
    m_account->show(record);
    m_checkEmail->setChecked(record.flag(fields::Pop3::CheckEmail));
    m_parsersOnly->setChecked(record.flag(fields::Pop3::RetrieveMatchParserOnly));
    // A stored code outside the drop-down's range is clamped to it: below 0 shows the first entry,
    // past the end shows the last.
    m_deleteFromServer->setCurrentIndex(std::clamp(record.integer(fields::Pop3::DeleteFromServer), 0,
                                                   int(codes::deleteFromServer.size()) - 1));
}

void Pop3Page::write(Cursor& cursor) const {
    m_account->write(cursor);
    cursor.setValue(fields::Pop3::CheckEmail, m_checkEmail->isChecked());
    cursor.setValue(fields::Pop3::RetrieveMatchParserOnly, m_parsersOnly->isChecked());
    cursor.setValue(fields::Pop3::DeleteFromServer, m_deleteFromServer->currentIndex());
}

void Pop3Page::testConnection() {
    m_account->testConnection(m_data.settings().intValue(SettingKey::ConnectionTimeOut));
}

} // namespace tv
