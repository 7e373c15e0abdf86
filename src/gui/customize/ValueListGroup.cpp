/*
 * Gives one value list three linked controls: a category drop-down, a ListEditor over the shared
 * cursor, and a drop-down for the category's default. Choosing a category sets the cursor's range
 * to that category's type and reloads the list. Each time the list is shown, the default drop-down
 * is rebuilt from the store. Defaults live in m_defaults, one per category, read from the settings
 * at construction. They are written back only through storeDefaults, and defaultsDiffer compares
 * them with the settings.
 */
#include "gui/customize/ValueListGroup.h"

#include "core/base/Settings.h"
#include "core/data/Cursor.h"
#include "core/data/FieldNames.h"
#include "core/data/Filter.h"
#include "gui/customize/ListEditor.h"
#include "gui/framework/GuiTexts.h"

#include <QComboBox>
#include <QFormLayout>

namespace tv {

ValueListGroup::ValueListGroup(Cursor& values, const QString& title, const QString& defaultCaption,
                               std::vector<Category> categories, const Settings& settings, QWidget* parent)
    : QGroupBox(title, parent), m_values(values), m_categories(std::move(categories)),
      m_category(new QComboBox(this)), m_list(new ListEditor(values, fields::TrackCustom::Description, this)),
      m_default(new QComboBox(this)) {
    // m_defaults grows in step with the combo items, so a combo index always indexes the matching
    // category's default.
    for (const Category& category : m_categories) {
        m_category->addItem(category.caption);
        m_defaults.push_back(settings.intValue(category.defaultKey));
    }
    // The cursor's table name prefixes the object names, so two groups in one window get distinct
    // names, e.g. "XCategory" and "XDefault" for a table named X.
    m_category->setObjectName(values.def().name + QStringLiteral("Category"));
    m_default->setObjectName(values.def().name + QStringLiteral("Default"));
    auto* form = new QFormLayout(this);
    form->addRow(WindowTexts::Category, m_category);
    form->addRow(WindowTexts::Values, m_list);
    form->addRow(defaultCaption, m_default);

    // The same "Index" order is used by listDefaults' select, so the default drop-down lists the
    // values in the order the list editor shows them.
    m_values.setIndex(QStringLiteral("Index"));
    ListEditor::Hooks hooks;
    // Each record written through the editor is stamped with the chosen category's type, so a new
    // value lands in the category on screen.
    hooks.write = [this](Cursor& cursor) { cursor.setValue(fields::TrackCustom::Type, type()); };
    hooks.beforeDelete = [this] {
        // The IndexNum is captured before the record goes, because afterward the cursor stands on
        // another record.
        m_deleting = m_values.record().integer(fields::TrackCustom::IndexNum);
        return true;
    };
    hooks.afterDelete = [this] {
        // A deleted default gives way to the value now current.
        int& chosen = m_defaults[std::size_t(m_category->currentIndex())];
        // Example: the default is 7 and record 7 is deleted while the cursor lands on 9, so the
        // default becomes 9. On an empty list it becomes 0.
        if (chosen == m_deleting)
            chosen = m_values.isEmpty() ? 0 : m_values.record().integer(fields::TrackCustom::IndexNum);
    };
    m_list->setHooks(std::move(hooks));
    // Switching category mid-edit would change the range under an open record, so the combo is
    // disabled while the editor edits.
    connect(m_list, &ListEditor::editingChanged, m_category,
            [this](bool editing) { m_category->setEnabled(!editing); });
    connect(m_list, &ListEditor::shown, this, &ValueListGroup::listDefaults);
    // activated fires only on user choices, so setCurrentIndex calls made here do not re-enter
    // these slots.
    connect(m_category, &QComboBox::activated, this, &ValueListGroup::chooseCategory);
    connect(m_default, &QComboBox::activated, this, &ValueListGroup::chooseDefault);
    // Opens on the first category, which sets the cursor's range before anything is shown.
    chooseCategory(0);
}

int ValueListGroup::type() const {
    // Combo index 0 gives type 1, index 2 gives type 3.
    return m_category->currentIndex() + 1;
}

ValueListGroup::~ValueListGroup() {
    // The cursor is held by reference, so the range chooseCategory put on it would otherwise stay
    // after the group is gone.
    m_values.cancelRange();
}

void ValueListGroup::chooseCategory(int category) {
    // This refuses while editing even when called directly and not through the disabled combo. A
    // negative index does nothing.
    if (m_values.isEditing() || category < 0)
        return;
    m_category->setCurrentIndex(category);
    m_values.setRange({type()});
    m_values.first();
    m_list->reload();
}

// The default drop-down lists the category's values and shows its default.
void ValueListGroup::listDefaults() {
    m_default->clear();
    for (const Record& record :
         m_values.store().select(Filter::equals(fields::TrackCustom::Type, type()), QStringLiteral("Index")))
        m_default->addItem(record.text(fields::TrackCustom::Description),
                           record.integer(fields::TrackCustom::IndexNum));
    // findData gives -1 when the stored default is not among the category's values, which leaves
    // the drop-down with no current item.
    m_default->setCurrentIndex(m_default->findData(m_defaults[std::size_t(m_category->currentIndex())]));
}

void ValueListGroup::chooseDefault(int index) {
    // The -1 index of an emptied combo is ignored, so no default is overwritten by it.
    if (index >= 0)
        m_defaults[std::size_t(m_category->currentIndex())] = m_default->itemData(index).toInt();
}

bool ValueListGroup::defaultsDiffer(const Settings& settings) const {
    for (std::size_t i = 0; i < m_categories.size(); ++i) {
        // The comparison stops at the first category whose default differs from the settings.
        if (m_defaults[i] != settings.intValue(m_categories[i].defaultKey))
            return true;
    }
    return false;
}

void ValueListGroup::storeDefaults(Settings& settings) const {
    // Every category's default is written, changed or not.
    for (std::size_t i = 0; i < m_categories.size(); ++i)
        settings.setInt(m_categories[i].defaultKey, m_defaults[i]);
}

} // namespace tv
