#include "catalog/TProductsForm.h"

#include "app/MainServices.h"
#include "base/DbError.h"
#include "base/InputMask.h"
#include "base/StringRes.h"
#include "catalog/ProductRules.h"
#include "catalog/TVersionsForm.h"
#include "data/DataModule.h"
#include "widgets/BusyCursor.h"
#include "widgets/CommandGuard.h"
#include "widgets/PromptService.h"
#include "widgets/RecordView.h"
#include "widgets/ThemeIcon.h"

#include <QAction>
#include <QStyle>

namespace tv {

namespace {

const QString kProductName = QStringLiteral("ProductName");
const QString kVersionNum = QStringLiteral("VersionNum");

const TableWindowRegistry::Registration
    registration(QStringLiteral("TProductsForm"),
                 [](const TableWindowContext& context) -> std::unique_ptr<QWidget> {
                     return std::make_unique<TProductsForm>(context);
                 });

} // namespace

TProductsForm::TProductsForm(const TableWindowContext& context, QWidget* parent)
    : TableWindow(context, QStringLiteral("TProductsForm"), QStringLiteral("Products"), parent) {
    using Editor = RecordViewField::Editor;
    setGridColumns({{QStringLiteral("ProductNum"), 10}, {kProductName, 50}});
    setSortIndexes({QStringLiteral("ProductTableIndex1"), kProductName});

    RecordViewField version(QStringLiteral("Version"), QStringLiteral("Current Version"), Editor::Text, true);
    version.ellipsis = [this] { currentVersionEllipsis(); };
    RecordViewField priceField(QStringLiteral("Price"), QString(), Editor::Money, true);
    RecordViewField upgradeField(QStringLiteral("UpgradePrice"), QString(), Editor::Money, true);
    for (RecordViewField* money : {&priceField, &upgradeField})
        money->maskBlocksTyping = true;
    // Fewer free codes than this after a sale raise a warning; 0 turns it off.
    RecordViewField lowStock(QStringLiteral("LowCodeThreshold"), QStringLiteral("Low Code Stock"));
    lowStock.mask = InputMask(QStringLiteral("#[#][#][#][#]"));
    lowStock.maskBlocksTyping = true;
    setInspectorFields({{QStringLiteral("ProductNum"), QStringLiteral("Product #"), Editor::Text, true},
                        {kProductName, QStringLiteral("Product Name"), Editor::Text, true},
                        version,
                        {QStringLiteral("ReleaseDate"), QStringLiteral("Release Date"), Editor::Date},
                        priceField,
                        upgradeField,
                        lowStock});
    applyCurrency();
    setInspectorRowLimits(0, 9);
    setFitInspectorToRows(true);
    setHelpTopic(70);
    setDesignedSize(QSize(560, 380));

    m_versions = new QAction(themeIcon("document-properties"), StringRes::VersionCaption, this);
    connectGuarded(m_versions, &QAction::triggered, this, &TProductsForm::openVersions);
    addCommandButton(m_versions);
}

// The prices are typed and captioned in the default currency.
void TProductsForm::applyCurrency() {
    const QString symbol = QLatin1Char(' ') + data().defaultMoneyFormat().symbol;
    const InputMask price(ProductRules::priceMask(data().decimalMaskPiece()));
    for (const auto& [field, caption] :
         {std::pair{QStringLiteral("Price"), QStringLiteral("Price")},
          std::pair{QStringLiteral("UpgradePrice"), QStringLiteral("Upgrade Price")}}) {
        inspector().setMask(field, price);
        inspector().setCaption(field, caption + symbol);
    }
}

void TProductsForm::reapplyUserSettings() {
    TableWindow::reapplyUserSettings();
    applyCurrency();
}

QString TProductsForm::captionText(qint64 count) const {
    return QString(StringRes::ProductsCaption).arg(count);
}

void TProductsForm::updateOwnCommands() {
    if (m_versions)
        m_versions->setEnabled(action(Command::Edit)->isEnabled());
}

void TProductsForm::editStarting() {
    m_oldName = cursor().value(kProductName).toString();
}

// The current version's row carries the product's prices and date; the product points at it.
// A row the engine refuses leaves the product's VersionNum as it was.
void TProductsForm::writeCurrentVersion() {
    if (const auto versionNum = ProductRules::writeCurrentVersion(data().database(), cursor().record()))
        cursor().setValue(kVersionNum, *versionNum);
    refreshCursors({QStringLiteral("VersionLookupTable"), QStringLiteral("VersionsTable")});
}

bool TProductsForm::storeRecord() {
    if (cursor().state() == CursorState::Edit) {
        writeCurrentVersion();
        return TableWindow::storeRecord();
    }
    // A new product gets its ProductIndex from the first post; the version row needs it.
    if (!TableWindow::storeRecord())
        return false;
    cursor().edit();
    writeCurrentVersion();
    try {
        cursor().post();
    } catch (const DbError&) {
        cursor().cancel(); // the product itself is stored already
    }
    return true;
}

void TProductsForm::recordStored(bool wasNew) {
    refreshCursors({QStringLiteral("ProductLookupTable")});
    const QString name = cursor().value(kProductName).toString();
    if (!wasNew && name != m_oldName) {
        BusyCursor busy;
        ProductRules::renameInRegistrations(data().database(), m_oldName, name);
        refreshCursors({QStringLiteral("RegistrationTable")});
    }
    m_oldName = name;
}

void TProductsForm::deleteCurrent() {
    if (refusedWhileEditing({QStringLiteral("RegReplysTable"), QStringLiteral("UpgradeTable"),
                             QStringLiteral("ProductIDsTable"), QStringLiteral("RegistrationTable")}))
        return;
    const Record& product = cursor().record();
    const QString productNum = product.text(QStringLiteral("ProductNum"));
    const QString question = ProductRules::deleteQuestion(
        product.text(kProductName), ProductRules::dependents(data().database(), productNum));
    if (prompt().askYesNo(this, question)) {
        BusyCursor busy;
        ProductRules::deleteWithDependents(data().database(), productNum,
                                           product.value(QStringLiteral("ProductIndex")));
    }
    refreshCursors({QStringLiteral("ProductLookupTable"), QStringLiteral("VersionLookupTable"),
                    QStringLiteral("VersionsTable"), QStringLiteral("RegistrationTable"),
                    QStringLiteral("UpgradeTable"), QStringLiteral("ProductIDsTable"),
                    QStringLiteral("ProductIDSLookupTable"), QStringLiteral("ProdIDSLookupTable"),
                    QStringLiteral("RegReplysTable"), QStringLiteral("RegReplysLookupTable")});
    refreshRows();
    main().resetRecordCounts();
}

void TProductsForm::currentVersionEllipsis() {
    if (cursor().state() == CursorState::Insert) {
        prompt().inform(this, StringRes::SaveNewRecordFirst);
        return;
    }
    openVersions();
    if (isBrowsing())
        openInspector();
}

void TProductsForm::openVersions() {
    if (cursor().isEmpty() && !cursor().isEditing())
        return;
    TVersionsForm dialog(TableWindowContext{data(), main(), nullptr},
                         cursor().value(QStringLiteral("ProductIndex")),
                         cursor().value(kProductName).toString(), this);
    dialog.exec();
}

} // namespace tv
