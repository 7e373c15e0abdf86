/*
 * Shows and edits the products table, with a versions dialog and a public-key export as extra
 * commands. Prices take masks and captions from the default currency, applied at construction and
 * again on settings changes. Storing runs through ProductRules::save so the product and its
 * current version row are stored together. Refusals are sent back to the offending field, and
 * database errors are reported instead of thrown. editStarting records the product name before an
 * edit, and recordStored uses it to carry a rename into registrations. Deleting asks a question
 * that lists dependents, then removes the product with them.
 */
#include "gui/catalog/TProductsForm.h"

#include "core/base/DbError.h"
#include "core/base/InputMask.h"
#include "core/base/StringRes.h"
#include "core/base/WholeFile.h"
#include "core/catalog/ProductKeys.h"
#include "core/catalog/ProductRules.h"
#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/catalog/TVersionsForm.h"
#include "gui/framework/CommandGuard.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/MainServices.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/RecordView.h"
#include "gui/framework/StoreThrough.h"
#include "gui/widgets/BusyCursor.h"
#include "gui/widgets/ThemeIcon.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace tv {

namespace {

// Registers the window for the File menu under this class name with Ctrl+P, first in menu order.
const TableWindowRegistry::Registered<TProductsForm> registration({
    .className = QStringLiteral("TProductsForm"),
    .menuText = WindowTexts::ProductsMenuText,
    .shortcut = Qt::CTRL | Qt::Key_P,
    .hint = WindowTexts::ProductsHint,
    .icon = "package-x-generic",
    .helpTopic = HelpTopic::Products,
    .menuOrder = 1,
    .desktopOrder = 2,
});

} // namespace

TProductsForm::TProductsForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, QStringLiteral("TProductsForm"), tables::Products, parent) {
    using Editor = RecordViewField::Editor;
    setGridColumns({{fields::Products::ProductNum, 10}, {fields::Products::ProductName, 50}});
    setSortIndexes({QStringLiteral("ProductTableIndex1"), QStringLiteral("ProductName")});

    RecordViewField version(fields::Products::Version, Editor::Text);
    // The version field's ellipsis button opens the versions dialog rather than a text editor.
    version.ellipsis = [this] { currentVersionEllipsis(); };
    RecordViewField priceField(fields::Products::Price, Editor::Money);
    RecordViewField upgradeField(fields::Products::UpgradePrice, Editor::Money);
    for (RecordViewField* money : {&priceField, &upgradeField})
        money->maskBlocksTyping = true;
    // Fewer free codes than this after a sale raise a warning; 0 turns it off.
    RecordViewField lowStock(fields::Products::LowCodeThreshold);
    // One required digit followed by up to four optional ones, so 0 to 99999; the same mask is
    // used for the key edition below.
    lowStock.mask = InputMask(QStringLiteral("#[#][#][#][#]"));
    lowStock.maskBlocksTyping = true;
    RecordViewField edition(fields::Products::KeyEdition);
    edition.mask = InputMask(QStringLiteral("#[#][#][#][#]"));
    edition.maskBlocksTyping = true;
    setInspectorFields({{fields::Products::ProductNum, Editor::Text},
                        {fields::Products::ProductName, Editor::Text},
                        version,
                        {fields::Products::ReleaseDate, Editor::Date},
                        priceField,
                        upgradeField,
                        lowStock,
                        RecordViewField::coded(fields::Products::CodeSource, codes::codeSources),
                        edition});
    // The coded field needs its choice list set on the inspector as well as in its field
    // definition.
    inspector().setChoices(fields::Products::CodeSource, codes::codeSources);
    // Masks and captions can only be set once setInspectorFields has created these fields.
    applyCurrency();
    setInspectorRowLimits(0, 11);
    setFitInspectorToRows(true);
    setDesignedSize(QSize(660, 420));

    m_versions = new QAction(themeIcon("document-properties"), WindowTexts::VersionCaption, this);
    connectGuarded(m_versions, &QAction::triggered, this, &TProductsForm::openVersions);
    addCommandButton(m_versions);

    m_exportKey = new QAction(themeIcon("dialog-password"), WindowTexts::ExportPublicKeyCaption, this);
    connectGuarded(m_exportKey, &QAction::triggered, this, &TProductsForm::exportPublicKey);
    addCommandButton(m_exportKey);
}

// The prices are typed and captioned in the default currency.
void TProductsForm::applyCurrency() {
    // The space keeps the currency symbol apart from the field caption.
    const QString symbol = QLatin1Char(' ') + data().defaultMoneyFormat().symbol;
    const InputMask price(ProductRules::priceMask(data().decimalMaskPiece()));
    for (const QString& field : {fields::Products::Price, fields::Products::UpgradePrice}) {
        inspector().setMask(field, price);
        inspector().setCaption(field, cursor().def().field(field)->formCaption() + symbol);
    }
}

void TProductsForm::reapplyUserSettings() {
    TableWindow::reapplyUserSettings();
    applyCurrency();
}

QString TProductsForm::captionText(qint64 count) const {
    return QString(WindowTexts::ProductsCaption).arg(count);
}

void TProductsForm::updateOwnCommands() {
    // The null checks cover any call made before the constructor has created the two actions.
    // Versions follows the Edit command's state.
    if (m_versions)
        m_versions->setEnabled(action(Command::Edit)->isEnabled());
    // Exporting needs a stored product, so it is disabled while editing and on an empty table.
    if (m_exportKey)
        m_exportKey->setEnabled(isBrowsing() && !cursor().isEmpty());
}

void TProductsForm::editStarting() {
    // The name as it was before the edit, compared in recordStored to spot a rename.
    m_oldName = cursor().value(fields::Products::ProductName).toString();
}

// The product and its current version's row are stored together, or neither is.
bool TProductsForm::storeRecord() {
    try {
        // storeThrough passes the record and whether it is new. ProductRules::save returns a
        // refusal, or nothing when the store succeeded.
        const auto refusal = storeThrough(cursor(), [this](Record& product, bool isNew) {
            return ProductRules::save(data().database(), product, isNew);
        });
        if (refusal) {
            // On refusal the offending field gets focus and false keeps the record in edit mode.
            inspector().focusField(refusal->field);
            prompt().error(this, refusal->message);
            return false;
        }
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return false;
    }
    return true;
}

void TProductsForm::recordStored(bool wasNew) {
    const QString name = cursor().value(fields::Products::ProductName).toString();
    // New records have no registrations under an old name, so only renames of existing products
    // are carried over.
    if (!wasNew && name != m_oldName) {
        BusyCursor busy;
        ProductRules::renameInRegistrations(data().database(), m_oldName, name);
    }
    // Updated after every store, so the next edit compares against the stored name.
    m_oldName = name;
}

void TProductsForm::deleteCurrent() {
    // Deleting a product also removes its replies, upgrades, IDs and registrations, so it stops
    // when refusedWhileEditing reports one of those tables.
    if (refusedWhileEditing(
            {tables::RegistrationReplys, tables::Upgrades, tables::ProductIDs, tables::Registrations}))
        return;
    const Record& product = cursor().record();
    const QString productNum = product.text(fields::ProductIDs::ProductNum);
    const QString question =
        ProductRules::deleteQuestion(product.text(fields::Registrations::ProductName),
                                     ProductRules::dependents(data().database(), productNum));
    // Nothing is deleted unless the user answers yes. The rows and counts below are refreshed
    // either way.
    if (prompt().askYesNo(this, question)) {
        BusyCursor busy;
        ProductRules::deleteWithDependents(data().database(), productNum,
                                           product.value(fields::Registrations::ProductIndex));
    }
    refreshRows();
    main().resetRecordCounts();
}

void TProductsForm::currentVersionEllipsis() {
    // A product still being inserted has no stored row for versions to attach to, so the user is
    // told to save first.
    if (cursor().state() == CursorState::Insert) {
        prompt().inform(this, WindowTexts::SaveNewRecordFirst);
        return;
    }
    openVersions();
    // Reopens the inspector after the modal dialog closes, but only if the window is browsing by
    // then.
    if (isBrowsing())
        openInspector();
}

void TProductsForm::openVersions() {
    if (cursor().isEmpty() && !cursor().isEditing())
        return;
    // A null desktop keeps this dialog out of any desktop file; it gets the product index and name
    // of the current row.
    TVersionsForm dialog(TableWindowContext{data(), main(), nullptr},
                         cursor().value(fields::Versions::ProductIndex),
                         cursor().value(fields::Products::ProductName).toString(), this);
    dialog.exec();
}

void TProductsForm::exportPublicKey() {
    if (!isBrowsing() || cursor().isEmpty())
        return;
    const Record& product = cursor().record();
    // A product without a public key cannot be exported; the message names its product number.
    if (ProductKeys::publicKey(product).isEmpty()) {
        prompt().inform(this, QString(StringRes::NoSigningKeys).arg(product.text(fields::Products::ProductNum)));
        return;
    }
    const QString suggested = QDir(data().home().path())
                                  .filePath(product.text(fields::Products::ProductNum) + QStringLiteral("-public-key.txt"));
    const QString path = prompt().chooseFile(
        this, {PromptService::FileDialog::Save, WindowTexts::ExportPublicKeyTitle, suggested,
               WindowTexts::PublicKeyFileFilter});
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    const QFileInfo text(path);
    // The C array goes next to the chosen file with .h in place of the last suffix:
    // "P1-public-key.txt" gives "P1-public-key.h" in the same folder.
    const QString header = text.dir().filePath(text.completeBaseName() + QStringLiteral(".h"));
    writeWholeFile(path, ProductKeys::publicKeyText(product).toUtf8());
    writeWholeFile(header, ProductKeys::publicKeyCArray(product).toUtf8());
    prompt().inform(this, QString(WindowTexts::PublicKeyExported).arg(path, header));
}

} // namespace tv
