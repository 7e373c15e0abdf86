/*
 * Builds the choice-editor fields of an issue record view, with list() doing the shared wiring for
 * every pick-list. beforePopup reruns the entry source, sends the texts to the view and records in
 * m_values what each position stands for. pickedValue maps a chosen position back through
 * m_values, and typedValue matches typed text against a fresh run of the source. The coded,
 * version and customer sources query the database each time they run, so entries follow the data
 * at that moment. A view set with setView receives the choices; without one, only the values are
 * recorded.
 */
#include "gui/issues/IssuePickLists.h"

#include "core/data/CodeTexts.h"
#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/issues/IssueLookups.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/RecordView.h"

namespace tv {

IssuePickLists::IssuePickLists(DataModule& data, Cursor& issue, IssueKind kind)
    : m_data(data), m_issue(issue), m_kind(kind) {}

RecordViewField IssuePickLists::list(const QString& field, std::function<QString(const QVariant&)> shown,
                                     std::function<Entries()> entries) const {
    RecordViewField item(field, RecordViewField::Editor::Choice);
    item.shownText = std::move(shown);
    // Reads the values recorded by the latest beforePopup for this field; a position outside them,
    // or a pick before any popup, gives an invalid QVariant.
    item.pickedValue = [this, field](int entry) {
        const std::vector<QVariant>& values = m_values[field];
        return entry >= 0 && entry < int(values.size()) ? values[size_t(entry)] : QVariant();
    };
    // Shared so that beforePopup and typedValue call the same source function, each one running it
    // afresh.
    auto source = std::make_shared<std::function<Entries()>>(std::move(entries));
    item.beforePopup = [this, field, source] {
        QStringList texts;
        std::vector<QVariant>& values = m_values[field];
        // Cleared first so values[i] always stands for the i-th text handed to setChoices.
        values.clear();
        for (const auto& [text, value] : (*source)()) {
            texts << text;
            values.push_back(value);
        }
        if (m_view)
            m_view->setChoices(field, texts);
        return true;
    };
    // Typed text counts when it is an entry's text; any other text is refused on save.
    item.typedValue = [source](const QString& text) -> std::optional<QVariant> {
        // The first entry whose text matches, ignoring case, wins when two texts differ only in
        // case.
        for (const auto& [entry, value] : (*source)())
            if (entry.compare(text, Qt::CaseInsensitive) == 0)
                return value;
        return std::nullopt;
    };
    item.refusal = WindowTexts::NotInList;
    return item;
}

RecordViewField IssuePickLists::priority() const {
    return list(
        fields::Bugs::Priority,
        [](const QVariant& value) { return codes::caption(codes::priorities, value.toInt(), 1); },
        [] {
            Entries entries;
            // Stored priorities count from 1: the caption at position 0 is stored as 1, the third
            // as 3.
            for (int i = 0; i < codes::priorities.size(); ++i)
                entries.emplace_back(codes::priorities.at(i), i + 1);
            return entries;
        });
}

RecordViewField IssuePickLists::coded(const QString& field) const {
    // Stays 0 when the field is not among the table's coded fields; if it were listed twice, the
    // last match would win.
    int type = 0;
    for (const IssueTable::CodedField& coded : IssueTable::of(m_kind).codedFields)
        if (coded.field == field)
            type = coded.type;
    return list(field, shownAsStored(field),
                [this, type] { return entriesOf(IssueLookups::values(m_data.database(), m_kind, type)); });
}

RecordViewField IssuePickLists::version(const QString& field) const {
    // The product comes from the issue cursor when the source runs, so the versions are those of
    // the row it stands on then.
    return list(field, shownAsStored(field), [this] {
        return entriesOf(
            IssueLookups::versions(m_data.database(), m_issue.value(fields::Products::ProductIndex).toInt()));
    });
}

IssuePickLists::Entries IssuePickLists::entriesOf(const std::vector<IssueLookups::Entry>& lookups) {
    Entries entries;
    for (const IssueLookups::Entry& entry : lookups)
        entries.emplace_back(entry.text, entry.number);
    return entries;
}

// A value shown as the record view shows the field's stored value.
std::function<QString(const QVariant&)> IssuePickLists::shownAsStored(const QString& field) const {
    // Looked up once, when the field is built; the returned function dereferences it, so the field
    // is expected in the cursor's definition.
    const FieldDef* def = m_issue.def().field(field);
    return [this, def](const QVariant& value) {
        // A scratch record holding only this value lets displayText format it exactly as it
        // formats a stored value of the field.
        Record probe(m_issue.def());
        probe.setValue(def->name, value);
        return m_data.displayText(probe, *def);
    };
}

RecordViewField IssuePickLists::customer() const {
    return list(
        fields::Bugs::UserNum,
        [this](const QVariant& number) { return IssueLookups::customerName(m_data.database(), number); },
        [this] { return entriesOf(IssueLookups::customers(m_data.database())); });
}

} // namespace tv
