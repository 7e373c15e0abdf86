/*
 * Shows and edits the versions of one product inside the versions dialog. The constructor limits
 * the Versions cursor to the product index and the destructor drops that limit. New rows get the
 * product index in addStarted, and storeRecord saves through ProductRules and undoes the edit when
 * the rules refuse it.
 */
#include "gui/catalog/VersionsView.h"

#include "core/base/DbError.h"
#include "core/catalog/ProductRules.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/HelpTopics.h"
#include "gui/framework/PromptService.h"
#include "gui/framework/StoreThrough.h"

namespace tv {

namespace {} // namespace

VersionsView::VersionsView(const TableWindowContext& context, const QVariant& productIndex, QWidget* parent)
    : TableWindow(context, QStringLiteral("TVersionsForm"), tables::Versions, parent),
      m_productIndex(productIndex) {
    using Editor = RecordViewField::Editor;
    cursor().setRange({productIndex});
    setSortIndexes({});
    setGridColumns({{fields::Versions::Version, 16},
                    {fields::Versions::ReleaseDate, 13},
                    {fields::Versions::Price, 10},
                    {fields::Versions::UpgradePrice, 10}});
    setInspectorFields({{fields::Versions::Version, Editor::Text},
                        {fields::Versions::ReleaseDate, Editor::Date},
                        {fields::Versions::Price, Editor::Money},
                        {fields::Versions::UpgradePrice, Editor::Money}});
    setFixedInspectorHeight(84);
    // No delete command is offered, and deleteCurrent does nothing.
    setDeleteOffered(false);
    setHelpTopic(HelpTopic::Versions);
}

VersionsView::~VersionsView() {
    if (!data().isOpen()) // deleted after the exit closed the tables: the cursors are gone
        return;
    // Signals are cut before the cancel, so cancelling a pending edit cannot call back into this
    // view while it is being destroyed.
    disconnect(&cursor(), nullptr, this, nullptr);
    if (cursor().isEditing())
        cursor().cancel();
    cursor().cancelRange();
}

QString VersionsView::captionText(qint64 count) const {
    return QString(WindowTexts::VersionsCaption).arg(count);
}

void VersionsView::addStarted() {
    cursor().setValue(fields::Versions::ProductIndex, m_productIndex);
}

bool VersionsView::storeRecord() {
    // The version text and the insert state are read before the store, while the cursor still
    // holds the edit, for the message afterwards.
    const QString version = cursor().value(fields::Versions::Version).toString();
    const bool isNew = cursor().state() == CursorState::Insert;
    std::optional<Refusal> refusal;
    try {
        refusal = storeThrough(cursor(), [this](Record& row, bool isNew) {
            return ProductRules::saveVersion(data().database(), row, isNew);
        });
    } catch (const DbError& e) {
        prompt().error(this, e.message());
        return false;
    }
    if (refusal) {
        // A refused save drops the edit before telling why, so the cursor is back to browsing; a
        // database error returns without cancelling and so keeps the edit.
        cancelChanges();
        prompt().inform(this, refusal->message);
        return false;
    }
    if (isNew)
        prompt().inform(this, QString(WindowTexts::VersionAdded).arg(version));
    return true;
}

} // namespace tv
