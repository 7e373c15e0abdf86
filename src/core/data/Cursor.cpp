/*
 * Keeps one current record of a table and moves it with single-row queries: each move joins the
 * scope (filter, plus equality on the index's leading fields when a range is set) to a key
 * condition from IndexOrder, ordered by the index, with LIMIT 1. No result set stays open, so
 * every move, count or find reads the database anew. Editing works on a copy in m_buffer; setValue
 * changes only that copy, and post writes it through TableStore and reads the stored row back.
 * Moves and scope changes require Browse state, so insert or edit must end with post or cancel
 * before the cursor can move again.
 */
#include "core/data/Cursor.h"

#include "core/data/FieldCodec.h"
#include "core/data/SqlNames.h"

#include <stdexcept>

namespace tv {

// An empty index name takes the table's default index; an unknown name leaves m_index null, which
// is refused below. The cursor then stands on the first record, or is empty with both atStart and
// atEnd true.
Cursor::Cursor(const Database& db, const TableDef& def, const QString& indexName)
    : m_store(db, def), m_index(indexName.isEmpty() ? &def.defaultIndex() : def.index(indexName)),
      m_buffer(def) {
    if (!m_index)
        throw std::invalid_argument(
            QStringLiteral("%1 has no index %2").arg(def.name, indexName).toStdString());
    // The order is built only after the index is known to exist, because it dereferences m_index.
    m_order = std::make_unique<IndexOrder>(def, *m_index);
    first();
}

void Cursor::requireBrowse() const {
    if (m_state != CursorState::Browse)
        throw std::logic_error(
            QStringLiteral("%1 is being edited; save or cancel first").arg(def().name).toStdString());
}

// The filter's SQL is the base and the range is joined to it with AND. Every caller therefore
// appends its own part with " AND ". The values are added to params in the same order as their
// placeholders.
QString Cursor::scope(QVariantList& params) const {
    QString where = m_filter.sql(def(), params);
    if (m_range)
        where += QStringLiteral(" AND ") + m_order->equalsLeading(*m_range, params);
    return where;
}

std::optional<Record> Cursor::fetch(const QString& condition, const QVariantList& conditionParams,
                                    bool reversed) const {
    // The condition's values come first and the scope appends its own after them. This matches
    // numbered placeholders such as the ?1 that gotoRowId builds against its own empty list.
    QVariantList params = conditionParams;
    const QString where = scope(params) + QStringLiteral(" AND ") + condition;
    auto st = database().prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
            .arg(m_store.selectColumns(), sql::quoted(def().name), where, m_order->orderBy(reversed)));
    st.bindAll(params);
    if (!st.step())
        return std::nullopt;
    return m_store.recordFrom(st);
}

bool Cursor::moveTo(std::optional<Record> found) {
    if (!found)
        return false;
    m_bof = m_eof = false;
    setCurrent(std::move(found));
    return true;
}

// Only a change of row identity counts, or a change between having and not having a record. New
// values under the same rowid emit nothing here, so refresh and post emit moved themselves.
void Cursor::setCurrent(std::optional<Record> record) {
    const bool changed = record.has_value() != m_current.has_value() ||
                         (record && m_current && record->rowId() != m_current->rowId());
    m_current = std::move(record);
    if (changed)
        emit moved();
}

bool Cursor::first() {
    return goToEnd(false);
}

bool Cursor::last() {
    return goToEnd(true);
}

// The condition "1" matches every row of the scope, and reversing the order makes LIMIT 1 return
// the last row instead of the first. On a scope with rows, first() leaves atStart true and atEnd
// false, and last() the opposite. On an empty scope both are true.
bool Cursor::goToEnd(bool last) {
    requireBrowse();
    setCurrent(fetch(QStringLiteral("1"), {}, last));
    m_bof = !last || !m_current;
    m_eof = last || !m_current;
    return m_current.has_value();
}

bool Cursor::next() {
    return step(true);
}

bool Cursor::prior() {
    return step(false);
}

// Keyset paging: the next row is the first one after the current key. The prior row is the first
// one before it in reversed order, which makes it the nearest lower key. With no current record,
// moving forward starts at the first record and moving backward at the last. When nothing lies
// beyond, the current record stays and only the end flag is set.
bool Cursor::step(bool forward) {
    requireBrowse();
    if (!m_current)
        return forward ? first() : last();
    QVariantList params;
    const QVariantList key = m_order->keyOf(*m_current);
    const QString condition = forward ? m_order->after(key, params) : m_order->before(key, params);
    auto found = fetch(condition, params, !forward);
    if (moveTo(std::move(found)))
        return true;
    (forward ? m_eof : m_bof) = true;
    return false;
}

// A positive count steps forward and a negative one steps back, stopping at the edge. For example,
// moveBy(3) with only two rows after the current one returns 2.
int Cursor::moveBy(int count) {
    int moved = 0;
    while (moved < count && next())
        ++moved;
    while (moved > count && prior())
        --moved;
    return moved;
}

qint64 Cursor::recordCount() const {
    // Without a condition SQLite counts the table's pages instead of visiting every row.
    if (!m_range && m_filter.isEmpty())
        return database().count(def().name);
    QVariantList params;
    const QString where = scope(params);
    return database().count(def().name, where, params);
}

// Each call runs a count query; a record with three rows ahead of it in the order is number 4.
qint64 Cursor::recordNumber() const {
    return m_current ? rowsBefore(*m_current) + 1 : 0;
}

qint64 Cursor::rowsBefore(const Record& record) const {
    QVariantList params;
    const QString before = m_order->before(m_order->keyOf(record), params);
    const QString where = scope(params) + QStringLiteral(" AND ") + before;
    return database().count(def().name, where, params);
}

// The rowid goes last, so its placeholder number is the size of the list after appending it.
bool Cursor::inScope(qint64 rowId) const {
    QVariantList params;
    QString where = scope(params);
    params << rowId;
    where += QStringLiteral(" AND rowid = ?%1").arg(params.size());
    return database().count(def().name, where, params) > 0;
}

// An unknown index throws before anything changes. Choosing the active index again keeps the
// existing order object.
void Cursor::useIndex(const QString& indexName) {
    const IndexDef* index = def().index(indexName);
    if (!index)
        throw std::invalid_argument(
            QStringLiteral("%1 has no index %2").arg(def().name, indexName).toStdString());
    if (index == m_index)
        return;
    m_index = index;
    m_order = std::make_unique<IndexOrder>(def(), *m_index);
}

// The range is dropped because it was defined on the old index's leading fields.
void Cursor::setIndex(const QString& indexName) {
    requireBrowse();
    useIndex(indexName);
    m_range.reset();
    settleInScope(false);
}

// The index is switched before the range is stored, so the range applies to the new index's
// leading fields.
void Cursor::setScope(const QString& indexName, const std::optional<QVariantList>& range,
                      const Filter& filter) {
    requireBrowse();
    QVariantList check;
    filter.sql(def(), check); // refuses unknown fields before anything changes
    useIndex(indexName);
    m_range = range;
    m_filter = filter;
    settleInScope(range.has_value());
}

// With no current record there is nothing to keep, so the cursor settles on the first row as
// setRange does.
void Cursor::clearScope() {
    requireBrowse();
    m_range.reset();
    m_filter = {};
    if (!m_current) {
        settleInScope(true);
        return;
    }
    m_bof = m_eof = false;
    emit scopeChanged();
}

void Cursor::setRange(const QVariantList& leadingValues) {
    requireBrowse();
    m_range = leadingValues;
    settleInScope(true);
}

void Cursor::cancelRange() {
    requireBrowse();
    m_range.reset();
    settleInScope(false);
}

void Cursor::setFilter(const Filter& filter) {
    requireBrowse();
    QVariantList check;
    filter.sql(def(), check); // refuses unknown fields before anything changes
    m_filter = filter;
    settleInScope(false);
}

// The cursor moves into the new scope before anyone hears of it: views that read the scope
// anew then find the current record among its rows instead of looking for the old one.
void Cursor::settleInScope(bool toFirst) {
    // The QSignalBlocker keeps first() and refresh() from emitting moved while the scope is only
    // half announced. The rowid taken beforehand shows whether a move to the first record actually
    // changed rows.
    const qint64 before = rowId();
    {
        const QSignalBlocker quiet(this);
        if (toFirst)
            first();
        else
            refresh();
    }
    emit scopeChanged();
    if (!toFirst || rowId() != before) // a refresh always tells: the values may have changed
        emit moved();
}

// On no match the cursor stays where it was and false is returned.
bool Cursor::findKey(const QVariantList& values) {
    requireBrowse();
    QVariantList params;
    const QString condition = m_order->equalsLeading(values, params);
    auto found = fetch(condition, params, false);
    return moveTo(std::move(found));
}

// Only the first value is used, converted to its SQL form through the first index field's codec.
// When no key lies at or after it, the cursor goes to the last record; for example, a search for
// "M" with every key before "M" lands on the last one.
void Cursor::findNearest(const QVariantList& values) {
    requireBrowse();
    if (values.isEmpty()) {
        first();
        return;
    }
    QVariantList params;
    const QString condition =
        m_order->leadingAtLeast(codec::toSql(*def().field(m_index->fields.first()), values.first()), params);
    auto found = fetch(condition, params, false);
    if (!moveTo(std::move(found)))
        last();
}

// Fields and values pair up by position, and a missing value counts as null. A null value is
// matched with plain equality even when caseInsensitive is set. The match is still limited to the
// scope, and the first hit in index order wins.
bool Cursor::locate(const QStringList& fields, const QVariantList& values, bool caseInsensitive) {
    requireBrowse();
    Filter match;
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant value = values.value(i);
        match =
            match && (caseInsensitive && !value.isNull() ? Filter::equalsNoCase(fields[i], value.toString())
                                                         : Filter::equals(fields[i], value));
    }
    QVariantList params;
    const QString condition = match.sql(def(), params);
    auto found = fetch(condition, params, false);
    return moveTo(std::move(found));
}

// The row is fetched through the scope, so a rowid outside the range or filter is not reached.
bool Cursor::gotoRowId(qint64 rowId) {
    requireBrowse();
    auto found = fetch(QStringLiteral("rowid = ?%1").arg(1), {rowId}, false);
    return moveTo(std::move(found));
}

// The bookmark is the rowid as decimal text. An empty bookmark fails toLongLong, so gotoBookmark
// returns false without moving.
QByteArray Cursor::bookmark() const {
    return m_current ? QByteArray::number(m_current->rowId()) : QByteArray();
}

bool Cursor::gotoBookmark(const QByteArray& bookmark) {
    bool ok = false;
    const qint64 rowId = bookmark.toLongLong(&ok);
    return ok && gotoRowId(rowId);
}

// When the row is gone or now outside the scope, the cursor takes the first record after the old
// key. Failing that, it takes the last one.
void Cursor::refresh() {
    requireBrowse();
    if (!m_current) {
        first();
        return;
    }
    const Record old = *m_current;
    if (gotoRowId(old.rowId())) {
        emit moved(); // the values may have changed under the same row
        return;
    }
    // The record is gone or outside the scope now: take the next one in order, else the last.
    QVariantList params;
    const QString condition = m_order->after(m_order->keyOf(old), params);
    auto found = fetch(condition, params, false);
    if (!moveTo(std::move(found)))
        last();
}

// While editing, the buffer is returned even when the cursor has no current record, as during an
// insert into an empty table.
const Record& Cursor::record() const {
    if (m_state != CursorState::Browse)
        return m_buffer;
    if (!m_current)
        throw std::logic_error(QStringLiteral("%1 has no current record").arg(def().name).toStdString());
    return *m_current;
}

// A copied record gets rowid 0 and a null auto-increment value, so storing it creates a new row
// instead of overwriting the source. The afterInsert hook fills in defaults through setValue,
// which marks the record as modified; m_modified is cleared after the hook.
void Cursor::insert() {
    requireBrowse();
    if (m_copyOnInsert && m_current) {
        m_buffer = *m_current;
        m_buffer.setRowId(0);
        if (const FieldDef* autoInc = def().autoIncField())
            m_buffer.setValue(autoInc->name, QVariant());
    } else {
        m_buffer.clear();
    }
    m_state = CursorState::Insert;
    if (afterInsert)
        afterInsert(*this);
    m_modified = false; // defaults are not the user's changes
    emit stateChanged();
}

void Cursor::edit() {
    requireBrowse();
    if (!m_current)
        throw std::logic_error(QStringLiteral("%1 has no record to edit").arg(def().name).toStdString());
    m_buffer = *m_current;
    m_state = CursorState::Edit;
    m_modified = false;
    emit stateChanged();
}

// Nullness is compared separately, so a change between null and a value that == treats as equal
// still counts as a change.
void Cursor::setValue(const QString& field, const QVariant& value) {
    if (m_state == CursorState::Browse)
        throw std::logic_error(
            QStringLiteral("%1 is not being edited; %2 cannot change").arg(def().name, field).toStdString());
    const FieldDef* f = def().field(field);
    if (!f)
        throw std::out_of_range(QStringLiteral("%1 has no field %2").arg(def().name, field).toStdString());
    // What is set is what will be read back after the post.
    const QVariant stored = codec::fromSql(*f, codec::toSql(*f, value));
    if (m_buffer.value(field) == stored && m_buffer.value(field).isNull() == stored.isNull())
        return;
    m_buffer.setValue(field, stored);
    m_modified = true;
    emit valueChanged(field);
}

// If beforePost throws, or the store's insert or update throws, the state stays Insert or Edit and
// the buffer is kept. The row is read back by the rowid the store left in saved, so the current
// record shows what was actually stored. moved is emitted even when the row is the same one.
void Cursor::post() {
    if (m_state == CursorState::Browse)
        return;
    if (beforePost)
        beforePost(*this);
    Record saved = m_buffer;
    if (m_state == CursorState::Insert)
        m_store.insert(saved);
    else
        m_store.update(saved);
    m_state = CursorState::Browse;
    m_modified = false;
    m_bof = m_eof = false;
    m_current = m_store.read(saved.rowId());
    emit stateChanged();
    emit dataChanged();
    emit moved();
    if (afterPost)
        afterPost(*this);
}

// The buffer is simply abandoned; the current record was never touched while editing.
void Cursor::cancel() {
    if (m_state == CursorState::Browse)
        return;
    m_state = CursorState::Browse;
    m_modified = false;
    emit stateChanged();
    if (afterCancel)
        afterCancel(*this);
}

// After the delete, the cursor goes to the first record after the old key. With nothing after it,
// the cursor goes to the last record of the scope, which is the one before in order, or becomes
// empty.
void Cursor::remove() {
    requireBrowse();
    if (!m_current)
        return;
    const Record old = *m_current;
    m_store.remove(old.rowId());
    QVariantList params;
    const QString condition = m_order->after(m_order->keyOf(old), params);
    auto found = fetch(condition, params, false);
    if (!moveTo(std::move(found))) {
        m_current.reset();
        last();
    }
    emit dataChanged();
}

} // namespace tv
