#pragma once

#include "core/data/IndexOrder.h"
#include "core/data/TableStore.h"

#include <QObject>
#include <functional>
#include <optional>

namespace tv {

enum class CursorState { Browse, Edit, Insert };

// A position in one table: an active index gives the order, a range (equality on the index's
// leading fields) and a filter limit the rows. Records change only through an explicit
// insert/edit ... post or cancel; moving never posts, and moving while editing is refused.
class Cursor : public QObject {
    Q_OBJECT
  public:
    Cursor(const Database& db, const TableDef& def, const QString& indexName = {});

    const TableDef& def() const { return m_store.def(); }
    const TableStore& store() const { return m_store; }
    const Database& database() const { return m_store.database(); }

    // Order and scope. Changing them keeps the current record when it is still inside.
    void setIndex(const QString& indexName);
    const IndexDef& index() const { return *m_index; }
    void setRange(const QVariantList& leadingValues);
    void cancelRange();
    bool hasRange() const { return m_range.has_value(); }
    void setFilter(const Filter& filter);
    void clearFilter() { setFilter({}); }
    // Order, range and filter at once: one move into the new scope, one re-read of the views.
    // With a range it starts at the first record, as setRange does.
    void setScope(const QString& indexName, const std::optional<QVariantList>& range, const Filter& filter);
    // The whole table again, in the same order. The current record lies inside it too, so it
    // stays as it is instead of being read anew.
    void clearScope();

    // Movement; each returns whether the cursor moved to a record.
    bool first();
    bool last();
    bool next();
    bool prior();
    int moveBy(int count); // rows actually moved, negative for backwards
    bool atEnd() const { return m_eof; }
    bool atStart() const { return m_bof; }
    bool isEmpty() const { return !m_current; }
    qint64 recordCount() const;
    qint64 recordNumber() const;                   // 1-based position in the current order; 0 when empty
    qint64 rowsBefore(const Record& record) const; // rows of the scope ahead of it in the order
    bool inScope(qint64 rowId) const;

    bool findKey(const QVariantList& values);     // exact match on the leading index fields
    void findNearest(const QVariantList& values); // first record at or after the values
    bool locate(const QStringList& fields, const QVariantList& values, bool caseInsensitive = false);
    bool gotoRowId(qint64 rowId); // false (and no move) when not inside the scope
    QByteArray bookmark() const;
    bool gotoBookmark(const QByteArray& bookmark); // skipped silently when the record is gone
    void refresh();                                // re-reads the current record, or the nearest

    // The current record; while editing, the edit buffer.
    const Record& record() const;
    QVariant value(const QString& field) const { return record().value(field); }
    bool isNull(const QString& field) const { return record().isNull(field); }
    qint64 rowId() const { return m_current ? m_current->rowId() : 0; }

    // Editing.
    CursorState state() const { return m_state; }
    bool isEditing() const { return m_state != CursorState::Browse; }
    bool isModified() const { return m_modified; }
    void setCopyOnInsert(bool on) { m_copyOnInsert = on; }
    void insert();
    void edit();
    void setValue(const QString& field, const QVariant& value);
    void post(); // throws DbError (the record stays in edit) or whatever a before-post hook throws
    void cancel();
    void remove(); // deletes the current record and moves to the next one (or the prior)

    // Behaviour attached by the data module.
    std::function<void(Cursor&)> afterInsert;
    std::function<void(Cursor&)> beforePost; // throws to refuse
    std::function<void(Cursor&)> afterPost;
    std::function<void(Cursor&)> afterCancel;

  signals:
    void moved();        // the current record is another one
    void stateChanged(); // browse / edit / insert
    void dataChanged();  // rows were stored or deleted through this cursor
    void valueChanged(const QString& field);
    void scopeChanged(); // index, range or filter changed

  public:
    // The scope as SQL, for views that page through the same rows (GridModel).
    QString scopeSql(QVariantList& params) const { return scope(params); }
    const IndexOrder& order() const { return *m_order; }

  private:
    std::optional<Record> fetch(const QString& condition, const QVariantList& params, bool reversed) const;
    QString scope(QVariantList& params) const;
    void setCurrent(std::optional<Record> record);
    bool step(bool forward);
    bool moveTo(std::optional<Record> found); // false (and no move) when nothing was found
    bool goToEnd(bool last);
    void settleInScope(bool toFirst);
    void useIndex(const QString& indexName);
    void requireBrowse() const;

    TableStore m_store;
    const IndexDef* m_index;
    std::unique_ptr<IndexOrder> m_order;
    std::optional<QVariantList> m_range;
    Filter m_filter;
    std::optional<Record> m_current;
    Record m_buffer;
    CursorState m_state = CursorState::Browse;
    bool m_modified = false;
    bool m_copyOnInsert = false;
    bool m_eof = true;
    bool m_bof = true;
};

} // namespace tv
