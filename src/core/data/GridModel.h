#pragma once

#include "core/data/Cursor.h"

#include <QAbstractTableModel>
#include <QCache>
#include <functional>

namespace tv {

// A table model over the rows a cursor sees (its index, range and filter), fetched in pages
// on demand: a million rows open at once. Pages are read by keyset from a neighbouring page,
// a row's display texts are made from its page's records when it is first shown, the count
// is asked separately, and far pages are dropped from a bounded cache.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using DisplayText = std::function<QString(const Record&, const FieldDef&)>;

    explicit GridModel(Cursor& cursor, QObject* parent = nullptr);

    // The fields shown, in order; all fields by default.
    void setColumns(const QStringList& fields);
    const QStringList& columns() const { return m_columns; }
    // How a value is shown; the default shows the value as text ("" for null).
    void setDisplayText(DisplayText displayText);
    // Fields the display texts need besides the shown ones (a record's currency).
    void setAlsoRead(const QStringList& fields);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    qint64 rowIdAt(int row) const; // 0 when out of range
    int rowOf(qint64 rowId) const; // -1 when the row is not among them
    int currentRow() const { return rowOf(m_cursor.rowId()); }
    // Where a row is, when the caller has counted it some cheaper way; pages near it are then
    // read from it.
    void setKnownRow(qint64 rowId, int row) { m_located = {rowId, row}; }
    // The row's record with the shown, key and also-read fields filled in.
    std::optional<Record> recordAt(int row) const;

    static constexpr int kPageSize = 200;
    static constexpr int kMaxCachedPages = 16;

  public slots:
    void reload(); // the rows changed underneath: count again, drop every page
    // The rows are the same but their texts may not be (a changed currency format): the
    // texts are made anew from the rows already read.
    void reshowTexts();

  private:
    struct Page {
        std::vector<Record> records;
        mutable std::vector<QStringList> texts; // per row, per column; empty until the row is shown
    };
    const Page* page(int pageNumber) const;
    void chooseReadFields();
    Page readPage(int pageNumber) const;
    std::optional<Record> locatedRecordWithin(int start) const;
    std::vector<Record> readRows(const QString& where, QVariantList params, bool reversed, int limit,
                                 int skip) const;
    void forgetRows();

    Cursor& m_cursor;
    QStringList m_columns;
    std::vector<const FieldDef*> m_fields;
    QStringList m_alsoRead;
    std::vector<int> m_readFields; // positions in the definition; rows read only these
    DisplayText m_displayText;
    int m_rowCount = 0;
    mutable QCache<int, Page> m_pages;
    mutable std::optional<std::pair<qint64, int>> m_located; // a row id and its row, -1 outside
};

} // namespace tv
