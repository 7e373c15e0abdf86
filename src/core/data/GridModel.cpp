#include "core/data/GridModel.h"

#include "core/data/SqlNames.h"

namespace tv {

namespace {
QString plainText(const Record& record, const FieldDef& field) {
    return record.value(field.name).toString();
}
} // namespace

GridModel::GridModel(Cursor& cursor, QObject* parent)
    : QAbstractTableModel(parent), m_cursor(cursor), m_displayText(plainText), m_pages(kMaxCachedPages) {
    QStringList all;
    for (const FieldDef& f : cursor.def().fields)
        all << f.name;
    setColumns(all);
    m_rowCount = int(m_cursor.recordCount());
    connect(&m_cursor, &Cursor::scopeChanged, this, &GridModel::reload);
    connect(&m_cursor, &Cursor::dataChanged, this, &GridModel::reload);
}

void GridModel::setColumns(const QStringList& fields) {
    beginResetModel();
    m_columns = fields;
    m_fields.clear();
    for (const QString& name : fields) {
        const FieldDef* f = m_cursor.def().field(name);
        if (!f)
            throw std::invalid_argument(
                QStringLiteral("%1 has no field %2").arg(m_cursor.def().name, name).toStdString());
        m_fields.push_back(f);
    }
    chooseReadFields();
    forgetRows(); // the rows stay the same: a change of scope recounts them
    endResetModel();
}

void GridModel::setAlsoRead(const QStringList& fields) {
    beginResetModel();
    m_alsoRead = fields;
    chooseReadFields();
    forgetRows();
    endResetModel();
}

// Only what the grid shows and what paging needs is read: memos stay on disk.
void GridModel::chooseReadFields() {
    QStringList names = m_columns + m_alsoRead;
    for (const IndexDef& index : m_cursor.def().indexes)
        names += index.fields;
    m_readFields.clear();
    for (int i = 0; i < int(m_cursor.def().fields.size()); ++i) {
        if (names.contains(m_cursor.def().fields[size_t(i)].name))
            m_readFields.push_back(i);
    }
}

void GridModel::setDisplayText(DisplayText displayText) {
    beginResetModel();
    m_displayText = std::move(displayText);
    forgetRows();
    endResetModel();
}

void GridModel::reload() {
    beginResetModel();
    forgetRows();
    m_rowCount = int(m_cursor.recordCount());
    endResetModel();
}

void GridModel::reshowTexts() {
    for (int key : m_pages.keys())
        for (QStringList& texts : m_pages.object(key)->texts)
            texts.clear();
    if (m_rowCount > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rowCount - 1, int(m_columns.size()) - 1));
}

void GridModel::forgetRows() {
    m_pages.clear();
    m_located.reset();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const Page* p = page(index.row() / kPageSize);
    const size_t row = size_t(index.row() % kPageSize);
    if (!p || row >= p->texts.size())
        return {};
    // A page holds far more rows than a view shows: a row's texts are made when it is shown.
    QStringList& texts = p->texts[row];
    if (texts.isEmpty()) {
        const Record& record = p->records[row];
        for (const FieldDef* f : m_fields)
            texts << (record.isNull(f->name) ? QString() : m_displayText(record, *f));
    }
    return texts.value(index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < int(m_fields.size()) ? m_fields[size_t(section)]->displayLabel() : QString();
}

const GridModel::Page* GridModel::page(int pageNumber) const {
    if (Page* cached = m_pages.object(pageNumber))
        return cached;
    auto* fresh = new Page(readPage(pageNumber));
    m_pages.insert(pageNumber, fresh);
    return m_pages.object(pageNumber);
}

// A page is read by keyset from a cached neighbour when there is one, or from a row whose
// place is known (found by a search) when that lies nearer than the start; only a jump far
// into the table with neither pays for an OFFSET from the first row, which on a filtered
// table reads every row it skips.
GridModel::Page GridModel::readPage(int pageNumber) const {
    const IndexOrder& order = m_cursor.order();
    const int start = pageNumber * kPageSize;
    Page result;
    if (const Page* before = m_pages.object(pageNumber - 1); before && !before->records.empty()) {
        QVariantList params;
        const QString behind = order.after(order.keyOf(before->records.back()), params);
        result.records = readRows(behind, params, false, kPageSize, 0);
    } else if (const Page* after = m_pages.object(pageNumber + 1); after && !after->records.empty()) {
        QVariantList params;
        const QString ahead = order.before(order.keyOf(after->records.front()), params);
        result.records = readRows(ahead, params, true, kPageSize, 0);
    } else if (const std::optional<Record> known = locatedRecordWithin(start)) {
        const int row = m_located->second;
        QVariantList beforeParams, afterParams;
        const QVariantList key = order.keyOf(*known);
        const QString ahead = order.before(key, beforeParams);
        const QString behind = order.after(key, afterParams);
        if (row >= start + kPageSize) {
            result.records = readRows(ahead, beforeParams, true, kPageSize, row - start - kPageSize);
        } else if (row < start) {
            result.records = readRows(behind, afterParams, false, kPageSize, start - row - 1);
        } else {
            result.records = readRows(ahead, beforeParams, true, row - start, 0);
            result.records.push_back(*known);
            for (Record& r : readRows(behind, afterParams, false, start + kPageSize - row - 1, 0))
                result.records.push_back(std::move(r));
        }
    } else {
        result.records = readRows(QStringLiteral("1"), {}, false, kPageSize, start);
    }
    result.texts.resize(result.records.size());
    return result;
}

// The located row's record when it lies nearer to the page than the first row does.
std::optional<Record> GridModel::locatedRecordWithin(int start) const {
    if (!m_located || m_located->second < 0 || std::abs(m_located->second - start) >= start)
        return std::nullopt;
    return m_cursor.store().read(m_located->first);
}

// Up to `limit` rows of the cursor's scope meeting `where`, `skip` rows on, in the order or
// against it (given back in the order).
std::vector<Record> GridModel::readRows(const QString& where, QVariantList params, bool reversed, int limit,
                                        int skip) const {
    std::vector<Record> rows;
    if (limit <= 0)
        return rows;
    const QString scope = m_cursor.scopeSql(params);
    const TableStore& store = m_cursor.store();
    auto st = m_cursor.database().prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 ORDER BY %5 LIMIT %6 OFFSET %7")
            .arg(store.selectColumns(m_readFields), sql::quoted(store.def().name), scope, where,
                 m_cursor.order().orderBy(reversed))
            .arg(limit)
            .arg(skip));
    st.bindAll(params);
    rows.reserve(size_t(limit));
    while (st.step())
        rows.push_back(store.recordFrom(st, m_readFields));
    if (reversed)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

qint64 GridModel::rowIdAt(int row) const {
    const auto record = recordAt(row);
    return record ? record->rowId() : 0;
}

std::optional<Record> GridModel::recordAt(int row) const {
    if (row < 0 || row >= m_rowCount)
        return std::nullopt;
    const Page* p = page(row / kPageSize);
    const size_t at = size_t(row % kPageSize);
    if (!p || at >= p->records.size())
        return std::nullopt;
    return p->records[at];
}

int GridModel::rowOf(qint64 rowId) const {
    if (rowId <= 0)
        return -1;
    // The cursor's first record is the first row: no page needs reading to find it.
    if (rowId == m_cursor.rowId() && m_cursor.atStart() && m_rowCount > 0)
        return 0;
    if (m_located && m_located->first == rowId)
        return m_located->second;
    for (int key : m_pages.keys()) {
        const Page* p = m_pages.object(key);
        for (size_t i = 0; i < p->records.size(); ++i) {
            if (p->records[i].rowId() == rowId)
                return key * kPageSize + int(i);
        }
    }
    // Not on a cached page: its position is the number of rows before it, remembered until the
    // rows are read anew (the grid asks for the cursor's row again and again).
    std::optional<Record> record;
    if (rowId == m_cursor.rowId() && !m_cursor.isEditing())
        record = m_cursor.record();
    else
        record = m_cursor.store().read(rowId);
    const int row = record && m_cursor.inScope(rowId) ? int(m_cursor.rowsBefore(*record)) : -1;
    m_located = {rowId, row};
    return row;
}

} // namespace tv
