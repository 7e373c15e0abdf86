/*
 * Builds the e-mail options page. At the top is a list editor over the mailbox table, followed by
 * spin boxes and check boxes, each named after and bound to one setting. Last comes a read-only
 * sound-file field with browse and Use Default buttons. The bindings carry every value except the
 * mailboxes, which the list editor stores itself when it posts or deletes. Deleting a mailbox goes
 * through hooks that refuse supplied mailboxes, name the mailbox in the question and hide its mail
 * before the record is removed.
 */
#include "gui/customize/EmailOptionsPage.h"

#include "core/base/SettingKey.h"
#include "core/base/StringRes.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/mail/in/MailboxActions.h"
#include "gui/customize/ListEditor.h"
#include "gui/customize/SettingBindings.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace tv {

EmailOptionsPage::EmailOptionsPage(SettingBindings& bindings, MainServices& main, QWidget* parent)
    : QWidget(parent), m_mailboxes(new ListEditor(main.data().mainCursor(tables::MailBoxes),
                                                  fields::MailBoxes::Description, this)),
      m_playSound(new QCheckBox(WindowTexts::PlaySound, this)), m_sound(new QLineEdit(this)) {
    auto* form = new QFormLayout(this);
    auto* mailboxes = new QLabel(WindowTexts::MailBoxes, this);
    mailboxes->setBuddy(m_mailboxes);
    form->addRow(mailboxes, m_mailboxes);
    setUpMailboxes(main);
    // Each spin box is named after its setting and shows the unit after a blank, as in "5
    // seconds"; its range limits what can be entered.
    const auto addSpin = [&](SettingKey key, const QString& caption, int low, int high, const QString& unit) {
        auto* spin = new QSpinBox(this);
        spin->setObjectName(QLatin1String(settingDef(key).name));
        spin->setRange(low, high);
        spin->setSuffix(QLatin1Char(' ') + unit);
        form->addRow(caption, spin);
        bindings.add(key, spin);
    };
    const auto addBox = [&](SettingKey key, QCheckBox* box) {
        box->setObjectName(QLatin1String(settingDef(key).name));
        form->addRow(box);
        bindings.add(key, box);
    };
    // The time-out runs from 1 to 60 seconds. The automatic check below runs from 0 to 60 minutes.
    addSpin(SettingKey::ConnectionTimeOut, WindowTexts::ConnectionTimeOut, 1, 60, WindowTexts::Seconds);
    addBox(SettingKey::SendPlainText, new QCheckBox(WindowTexts::SendAsPlainText, this));
    addBox(SettingKey::SaveToOutMailBox, new QCheckBox(WindowTexts::SaveSentEmails, this));
    addBox(SettingKey::SaveAttachments, new QCheckBox(WindowTexts::SaveAttachments, this));
    addBox(SettingKey::StoreOrdersWithoutReview, new QCheckBox(WindowTexts::StoreOrdersWithoutReview, this));
    addBox(SettingKey::ChargebackMarksFraud, new QCheckBox(WindowTexts::MarkCustomerChargebackFraud, this));
    addSpin(SettingKey::AutoGetEmailTime, WindowTexts::AutoCheckEmailEvery, 0, 60, WindowTexts::Minutes);
    addBox(SettingKey::AutoShowAlert, new QCheckBox(WindowTexts::ShowAlertDialog, this));
    addBox(SettingKey::AutoRestoreMin, new QCheckBox(WindowTexts::RestoreMinimizedWindow, this));
    // Play Sound is kept in m_playSound because pickSound and useDefaultSound test it.
    addBox(SettingKey::AutoPlaySound, m_playSound);

    // Read-only, so the path changes only through "..." or Use Default; the binding stores
    // whatever text it holds.
    m_sound->setReadOnly(true);
    m_sound->setObjectName(QStringLiteral("SoundFile"));
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    auto* useDefault = new QPushButton(WindowTexts::UseDefault, this);
    useDefault->setToolTip(WindowTexts::SelectNewDefaultTip);
    connect(browse, &QToolButton::clicked, this, &EmailOptionsPage::pickSound);
    connect(useDefault, &QPushButton::clicked, this, &EmailOptionsPage::useDefaultSound);
    auto* sound = new QHBoxLayout;
    sound->addWidget(m_sound, 1);
    sound->addWidget(browse);
    sound->addWidget(useDefault);
    form->addRow(WindowTexts::PickSound, sound);
    bindings.add(SettingKey::AutoAltPlaySound, m_sound);
}

// Only mailboxes the user added may go, and with them all their mail, which the mail
// window must not be showing meanwhile.
void EmailOptionsPage::setUpMailboxes(MainServices& main) {
    Cursor& boxes = m_mailboxes->cursor();
    ListEditor::Hooks hooks;
    // Reads the record the cursor is on when delete is pressed. Only a permission above the
    // supplied level may be deleted.
    hooks.deleteRefusal = [&boxes] {
        return boxes.record().integer(fields::MailBoxes::Permission) > codes::suppliedPermission
                   ? QString()
                   : QString(WindowTexts::CannotDeleteRecord);
    };
    hooks.deleteQuestion = [&boxes] {
        // The mailbox detail text, filled with the description, is placed inside the general
        // named-delete question.
        return QString(StringRes::DeleteNamedQuestion)
            .arg(QString(WindowTexts::MailboxDeleteDetail)
                     .arg(boxes.record().text(fields::MailBoxes::Description)));
    };
    hooks.beforeDelete = [this, &main, &boxes] {
        // While the mail window is open, returning false stops the delete before anything is
        // hidden or removed.
        if (main.tableWindow(QStringLiteral("TEMailForm"))) {
            prompt().error(this, WindowTexts::CloseEmailFormFirst);
            return false;
        }
        // Runs after the user has answered yes and before the record itself is removed.
        MailboxActions::hideMailbox(boxes.database(), boxes.record().integer(fields::MailBoxes::MailBoxNum));
        return true;
    };
    m_mailboxes->setHooks(std::move(hooks));
    m_mailboxes->reload();
}

void EmailOptionsPage::pickSound() {
    if (!m_playSound->isChecked())
        return;
    // The dialog starts from the current path and filters wave files. Cancelling returns empty,
    // which keeps the old path.
    const QString file = prompt().chooseFile(this, {PromptService::FileDialog::Open, WindowTexts::PickSound,
                                                    m_sound->text(), WindowTexts::WaveFilesWavWAV});
    if (!file.isEmpty())
        m_sound->setText(file);
}

void EmailOptionsPage::useDefaultSound() {
    if (m_playSound->isChecked())
        m_sound->clear();
}

} // namespace tv
