#include "customize/EmailOptionsPage.h"

#include "base/SettingKey.h"
#include "customize/SettingBindings.h"
#include "widgets/PromptService.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace tv {

EmailOptionsPage::EmailOptionsPage(SettingBindings& bindings, QWidget* parent)
    : QWidget(parent), m_playSound(new QCheckBox(QStringLiteral("Play Sound"), this)),
      m_sound(new QLineEdit(this)) {
    auto* form = new QFormLayout(this);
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
    addSpin(SettingKey::ConnectionTimeOut, QStringLiteral("Internet Connection Attempt TimeOut"), 1, 60,
            QStringLiteral("Second(s)"));
    addBox(SettingKey::SendPlainText, new QCheckBox(QStringLiteral("Send as Plain Text"), this));
    addBox(SettingKey::SaveToOutMailBox,
           new QCheckBox(QStringLiteral("Save Emails Sent into the Out MailBox"), this));
    addBox(SettingKey::SaveAttachments, new QCheckBox(QStringLiteral("Save Attachments"), this));
    addSpin(SettingKey::AutoGetEmailTime, QStringLiteral("Auto Check for Email every"), 0, 60,
            QStringLiteral("Minute(s)"));
    addBox(SettingKey::AutoShowAlert, new QCheckBox(QStringLiteral("Show Alert Dialog"), this));
    addBox(SettingKey::AutoRestoreMin, new QCheckBox(QStringLiteral("Restore Minimized Window"), this));
    addBox(SettingKey::AutoPlaySound, m_playSound);

    m_sound->setReadOnly(true);
    m_sound->setObjectName(QStringLiteral("SoundFile"));
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    auto* useDefault = new QPushButton(QStringLiteral("use Default"), this);
    useDefault->setToolTip(QStringLiteral("Select New Default"));
    connect(browse, &QToolButton::clicked, this, &EmailOptionsPage::pickSound);
    connect(useDefault, &QPushButton::clicked, this, &EmailOptionsPage::useDefaultSound);
    auto* sound = new QHBoxLayout;
    sound->addWidget(m_sound, 1);
    sound->addWidget(browse);
    sound->addWidget(useDefault);
    form->addRow(QStringLiteral("Pick Sound"), sound);
    bindings.add(SettingKey::AutoAltPlaySound, m_sound);
}

void EmailOptionsPage::pickSound() {
    if (!m_playSound->isChecked())
        return;
    const QString file =
        prompt().chooseFile(this, {PromptService::FileDialog::Open, QStringLiteral("Pick Sound"),
                                   m_sound->text(), QStringLiteral("wave files (*.wav *.WAV)")});
    if (!file.isEmpty())
        m_sound->setText(file);
}

void EmailOptionsPage::useDefaultSound() {
    if (m_playSound->isChecked())
        m_sound->clear();
}

} // namespace tv
