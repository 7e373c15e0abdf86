/*
 * Registers the Users table window and builds it: a grid of user number and names, two sort
 * indexes, a record view of name, address and mail fields, and an import command. While a record
 * is edited, the country chosen picks the Zip and Phone masks, and edits to the mail fields
 * recompute ValidEmail through UserRules. A save may reset ValidEmail on inserts, adds a newly
 * typed country to the settings list, and a changed last name is then handed to
 * UserRules::copyLastName with the user number. editStarting must run before recordStored so that
 * m_oldLastName holds the name from before the edit. Delete and import both end by refreshing the
 * rows and the main window's record counts.
 */
#include "gui/customers/TUsersForm.h"

#include "core/customers/CustomerMasks.h"
#include "core/customers/UserImport.h"
#include "core/customers/UserRules.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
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

// Constructing this object during static initialisation enters TUsersForm in the table window
// registry with its menu text, Ctrl+U shortcut, hint, icon, help topic and orders.
const TableWindowRegistry::Registered<TUsersForm> registration({
    .className = QStringLiteral("TUsersForm"),
    .menuText = WindowTexts::UsersMenuText,
    .shortcut = Qt::CTRL | Qt::Key_U,
    .hint = WindowTexts::UsersHint,
    .icon = "system-users",
    .helpTopic = HelpTopic::Users,
    .menuOrder = 4,
    .desktopOrder = 1,
});

} // namespace

TUsersForm::TUsersForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, QStringLiteral("TUsersForm"), tables::Users, parent) {
    using Editor = RecordViewField::Editor;
    // Three shown columns with their widths; Fraud is passed apart from them, and isFraud reads
    // that flag from each row's record.
    setGridColumns(
        {{fields::Users::UserNum, 10}, {fields::Users::LastName, 20}, {fields::Users::FirstName, 20}},
        {fields::Users::Fraud});
    setSortIndexes({QStringLiteral("UserTableIndex1"), QStringLiteral("NameIndex")});
    setFirstRecordOnFirstOpening(0);
    // Only LastName, Country and the two check boxes name an editor. The other fields take the
    // default. Country is a choice list filled from the settings' countries just below.
    setInspectorFields({
        {fields::Users::LastName, Editor::Text},
        {fields::Users::FirstName},
        {fields::Users::MI},
        {fields::Users::Country, Editor::Choice},
        {fields::Users::Address1},
        {fields::Users::Address2},
        {fields::Users::City},
        {fields::Users::State},
        {fields::Users::Zip},
        {fields::Users::Phone},
        {fields::Users::EMail},
        {fields::Users::ValidEmail, Editor::Check},
        {fields::Users::NoSolicit, Editor::Check},
    });
    inspector().setChoices(fields::Users::Country, data().settings().countries().names());
    setInspectorRowLimits(0, 9);
    setDesignedSize(QSize(560, 560));

    // The action is enabled only while browsing, through updateOwnCommands, and importUsers checks
    // the same state again.
    m_import = new QAction(themeIcon("document-import"), WindowTexts::ImportCaption, this);
    connectGuarded(m_import, &QAction::triggered, this, &TUsersForm::importUsers);
    addCommandButton(m_import);

    connect(&inspector(), &RecordView::fieldEdited, this, &TUsersForm::fieldEdited);
    // Only a pick from the Country list reapplies the masks during an edit; fieldEdited does not
    // react to Country.
    connect(&inspector(), &RecordView::choicePicked, this, [this](const QString& field) {
        if (field == fields::Users::Country)
            applyMasks();
    });
}

QString TUsersForm::captionText(qint64 count) const {
    return QString(WindowTexts::UsersCaption).arg(count);
}

bool TUsersForm::isFraud(const Record& record) const {
    return record.flag(fields::Users::Fraud);
}

// The null check covers any call made before the constructor has created the action.
void TUsersForm::updateOwnCommands() {
    if (m_import)
        m_import->setEnabled(isBrowsing());
}

// The Zip and Phone masks follow the country shown; the colours are checked at once.
void TUsersForm::applyMasks() {
    // The country is read from its editor, not the record, so a choice not yet posted already sets
    // the masks.
    const CustomerMasks masks = CustomerMasks::forCountry(inspector().editorText(fields::Users::Country));
    inspector().setMask(fields::Users::Zip, masks.zip);
    inspector().setMask(fields::Users::Phone, masks.phone);
}

void TUsersForm::editStarting() {
    // Kept so recordStored can tell whether the save changed the last name.
    m_oldLastName = cursor().value(fields::Users::LastName).toString();
}

void TUsersForm::editStarted() {
    applyMasks();
}

void TUsersForm::addStarted() {
    // The default country is set before the masks are applied, so a new record starts with that
    // country's masks.
    cursor().setValue(fields::Users::Country, data().settings().textValue(SettingKey::DefaultCountry));
    applyMasks();
}

void TUsersForm::fieldEdited(const QString& field) {
    if (field == fields::Users::EMail || field == fields::Users::ValidEmail ||
        field == fields::Users::NoSolicit) {
        // The address being typed is in the editor, not yet in the record.
        const QString email = field == fields::Users::EMail ? inspector().editorText(fields::Users::EMail)
                                                            : cursor().value(fields::Users::EMail).toString();
        // The ticked state comes from the record; it is written back only when the verdict differs
        // from it.
        const bool ticked = cursor().value(fields::Users::ValidEmail).toBool();
        const bool valid = UserRules::validEmailWhileEditing(email, ticked);
        if (valid != ticked)
            cursor().setValue(fields::Users::ValidEmail, valid);
    } else if (field == fields::Users::Zip) {
        // Picture letters shown in upper case (Canadian postal codes).
        const QString text = inspector().editorText(fields::Users::Zip);
        // The Zip text is conformed with the mask of the country now in the editor. Writing only
        // on a difference leaves an entry that already conforms untouched.
        const QString conformed =
            CustomerMasks::forCountry(inspector().editorText(fields::Users::Country)).zip.conform(text);
        if (conformed != text)
            cursor().setValue(fields::Users::Zip, conformed);
    }
}

bool TUsersForm::storeRecord() {
    // Only inserts pass through validEmailOnSave; an edited record keeps the flag that fieldEdited
    // left.
    if (cursor().state() == CursorState::Insert)
        cursor().setValue(fields::Users::ValidEmail,
                          UserRules::validEmailOnSave(true, cursor().value(fields::Users::EMail).toString(),
                                                      cursor().value(fields::Users::ValidEmail).toBool()));
    const QString country = cursor().value(fields::Users::Country).toString().trimmed();
    if (!TableWindow::storeRecord())
        return false;
    // An empty country never enters the list, and the choices reload only when add reports a new
    // entry. A failed store has already returned false, so the list is not touched.
    if (!country.isEmpty() && data().settings().countries().add(country))
        inspector().setChoices(fields::Users::Country, data().settings().countries().names());
    return true;
}

void TUsersForm::recordStored(bool wasNew) {
    const QString lastName = cursor().value(fields::Users::LastName).toString();
    // New records skip the copy. Updating m_oldLastName afterwards means a later save compares
    // with the name just stored.
    if (!wasNew && lastName != m_oldLastName) {
        BusyCursor busy;
        UserRules::copyLastName(data().database(), cursor().value(fields::Users::UserNum).toInt(), lastName);
    }
    m_oldLastName = lastName;
}

void TUsersForm::deleteCurrent() {
    // When refusedWhileEditing reports a refusal for any of these dependent tables, nothing is
    // asked or deleted.
    if (refusedWhileEditing({tables::Registrations, tables::ProductIDs, tables::Upgrades}))
        return;
    const Record& user = cursor().record();
    const int userNum = user.integer(fields::Users::UserNum);
    const QString question =
        UserRules::deleteQuestion(user.text(fields::Users::FirstName), user.text(fields::Users::LastName),
                                  UserRules::registrationCount(data().database(), userNum));
    if (prompt().askYesNo(this, question)) {
        BusyCursor busy;
        UserRules::deleteWithRegistrations(data().database(), userNum);
    }
    // Rows and counts are refreshed whether the user answered yes or no.
    refreshRows();
    main().resetRecordCounts();
}

void TUsersForm::importUsers() {
    if (!isBrowsing())
        return;
    const QString file = prompt().chooseFile(
        this, {PromptService::FileDialog::Open, QString(), QString(), WindowTexts::ImportFileFilter});
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    UserImport import(data().database());
    std::optional<Refusal> refusal;
    {
        // The busy cursor lives only in this block, so it is gone before any error message
        // appears.
        BusyCursor busy;
        refusal = import.run(file);
    }
    if (refusal)
        prompt().error(this, refusal->message);
    // Changes are announced and the rows and counts refreshed even when the import reported a
    // refusal.
    data().announceChanges();
    refreshRows();
    main().resetRecordCounts();
}

} // namespace tv
