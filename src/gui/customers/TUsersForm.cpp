#include "gui/customers/TUsersForm.h"

#include "core/base/StringRes.h"
#include "core/customers/CustomerMasks.h"
#include "core/customers/UserImport.h"
#include "core/customers/UserRules.h"
#include "core/data/DataModule.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/widgets/BusyCursor.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QStyle>

namespace tv {

namespace {

const QString kLastName = QStringLiteral("LastName");
const QString kCountry = QStringLiteral("Country");
const QString kEMail = QStringLiteral("EMail");
const QString kValidEmail = QStringLiteral("ValidEmail");
const QString kNoSolicit = QStringLiteral("NoSolicit");
const QString kZip = QStringLiteral("Zip");
const QString kPhone = QStringLiteral("Phone");

const TableWindowRegistry::Registered<TUsersForm> registration({
    .className = QStringLiteral("TUsersForm"),
    .menuText = QStringLiteral("&Users..."),
    .shortcut = Qt::CTRL | Qt::Key_U,
    .hint = QStringLiteral("Users"),
    .icon = "system-users",
    .helpTopic = HelpTopic::Users,
    .menuOrder = 4,
    .desktopOrder = 1,
});

} // namespace

TUsersForm::TUsersForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, QStringLiteral("TUsersForm"), QStringLiteral("Users"), parent) {
    using Editor = RecordViewField::Editor;
    setGridColumns({{QStringLiteral("UserNum"), 10}, {kLastName, 20}, {QStringLiteral("FirstName"), 20}},
                   {QStringLiteral("Fraud")});
    setSortIndexes({QStringLiteral("UserTableIndex1"), QStringLiteral("NameIndex")});
    setFirstRecordOnFirstOpening(0);
    setInspectorFields({
        {kLastName, QStringLiteral("Last Name"), Editor::Text, true},
        {QStringLiteral("FirstName"), QStringLiteral("First Name")},
        {QStringLiteral("MI"), QStringLiteral("MI")},
        {kCountry, QStringLiteral("Country"), Editor::Choice},
        {QStringLiteral("Address1"), QStringLiteral("Address1")},
        {QStringLiteral("Address2"), QStringLiteral("Address2")},
        {QStringLiteral("City"), QStringLiteral("City")},
        {QStringLiteral("State"), QStringLiteral("State")},
        {kZip, QStringLiteral("Zip")},
        {kPhone, QStringLiteral("Phone")},
        {kEMail, QStringLiteral("EMail")},
        {kValidEmail, QStringLiteral("Valid Email"), Editor::Check},
        {kNoSolicit, QStringLiteral("No Solicit"), Editor::Check},
    });
    inspector().setChoices(kCountry, data().settings().countries().names());
    setInspectorRowLimits(0, 9);
    setDesignedSize(QSize(560, 560));

    m_import = new QAction(themeIcon("document-import"), StringRes::ImportCaption, this);
    connectGuarded(m_import, &QAction::triggered, this, &TUsersForm::importUsers);
    addCommandButton(m_import);

    connect(&inspector(), &RecordView::fieldEdited, this, &TUsersForm::fieldEdited);
    connect(&inspector(), &RecordView::choicePicked, this, [this](const QString& field) {
        if (field == kCountry)
            applyMasks();
    });
}

QString TUsersForm::captionText(qint64 count) const {
    return QString(StringRes::UsersCaption).arg(count);
}

bool TUsersForm::isFraud(const Record& record) const {
    return record.flag(QStringLiteral("Fraud"));
}

void TUsersForm::updateOwnCommands() {
    if (m_import)
        m_import->setEnabled(isBrowsing());
}

// The Zip and Phone masks follow the country shown; the colours are checked at once.
void TUsersForm::applyMasks() {
    const CustomerMasks masks = CustomerMasks::forCountry(inspector().editorText(kCountry));
    inspector().setMask(kZip, masks.zip);
    inspector().setMask(kPhone, masks.phone);
}

void TUsersForm::editStarting() {
    m_oldLastName = cursor().value(kLastName).toString();
}

void TUsersForm::editStarted() {
    applyMasks();
}

void TUsersForm::addStarted() {
    cursor().setValue(kCountry, data().settings().textValue(SettingKey::DefaultCountry));
    applyMasks();
}

void TUsersForm::fieldEdited(const QString& field) {
    if (field == kEMail || field == kValidEmail || field == kNoSolicit) {
        // The address being typed is in the editor, not yet in the record.
        const QString email =
            field == kEMail ? inspector().editorText(kEMail) : cursor().value(kEMail).toString();
        const bool ticked = cursor().value(kValidEmail).toBool();
        const bool valid = UserRules::validEmailWhileEditing(email, ticked);
        if (valid != ticked)
            cursor().setValue(kValidEmail, valid);
    } else if (field == kZip) {
        // Picture letters shown in upper case (Canadian postal codes).
        const QString text = inspector().editorText(kZip);
        const QString conformed =
            CustomerMasks::forCountry(inspector().editorText(kCountry)).zip.conform(text);
        if (conformed != text)
            cursor().setValue(kZip, conformed);
    }
}

bool TUsersForm::storeRecord() {
    if (cursor().state() == CursorState::Insert)
        cursor().setValue(kValidEmail, UserRules::validEmailOnSave(true, cursor().value(kEMail).toString(),
                                                                   cursor().value(kValidEmail).toBool()));
    const QString country = cursor().value(kCountry).toString().trimmed();
    if (!TableWindow::storeRecord())
        return false;
    if (!country.isEmpty() && data().settings().countries().add(country))
        inspector().setChoices(kCountry, data().settings().countries().names());
    return true;
}

void TUsersForm::recordStored(bool wasNew) {
    const QString lastName = cursor().value(kLastName).toString();
    if (!wasNew && lastName != m_oldLastName) {
        BusyCursor busy;
        UserRules::copyLastName(data().database(), cursor().value(QStringLiteral("UserNum")).toInt(),
                                lastName);
    }
    m_oldLastName = lastName;
}

void TUsersForm::deleteCurrent() {
    if (refusedWhileEditing(
            {QStringLiteral("Registrations"), QStringLiteral("ProductIDs"), QStringLiteral("Upgrades")}))
        return;
    const Record& user = cursor().record();
    const int userNum = user.integer(QStringLiteral("UserNum"));
    const QString question =
        UserRules::deleteQuestion(user.text(QStringLiteral("FirstName")), user.text(kLastName),
                                  UserRules::registrationCount(data().database(), userNum));
    if (prompt().askYesNo(this, question)) {
        BusyCursor busy;
        UserRules::deleteWithRegistrations(data().database(), userNum);
    }
    refreshRows();
    main().resetRecordCounts();
}

void TUsersForm::importUsers() {
    if (!isBrowsing())
        return;
    const QString file = prompt().chooseFile(
        this, {PromptService::FileDialog::Open, QString(), QString(), StringRes::ImportFileFilter});
    if (file.isEmpty())
        return;
    UserImport import(data().database());
    std::optional<Refusal> refusal;
    {
        BusyCursor busy;
        refusal = import.run(file);
    }
    if (refusal)
        prompt().error(this, refusal->message);
    data().announceChanges();
    refreshRows();
    main().resetRecordCounts();
}

} // namespace tv
