#pragma once

#include "gui/framework/RecordViewField.h"

#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tv {

class Cursor;
struct MoneyFormat;
class DataModule;
class Record;

// The record view that opens inside a grid: one row per field with its caption and editor.
// Editors show the cursor's record; a change the user makes goes into the cursor's edit buffer
// (starting the edit first when the window allows it). An editor turns red while a required
// field is empty or its text does not fit its mask; leaving it is allowed, saving is not.
class RecordView : public QTableWidget {
    Q_OBJECT
  public:
    RecordView(Cursor& cursor, DataModule& data, QWidget* parent = nullptr);
    ~RecordView() override;

    void setFields(const std::vector<RecordViewField>& fields);
    const std::vector<RecordViewField>& fields() const { return m_fields; }
    // Asked before the first change to a browsing record; false leaves the record untouched.
    void setEditStarter(std::function<bool()> starter) { m_editStarter = std::move(starter); }

    void load(); // every editor shows the cursor's record, colours normal
    void setMask(const QString& field, const InputMask& mask); // re-checks the field's colour
    void setChoices(const QString& field, const QStringList& choices);
    void setCaption(const QString& field, const QString& caption);
    void markAll();    // each editor red or normal by its check
    void clearMarks(); // every editor normal
    bool isMarked(const QString& field) const;
    // The first field, in inspector order, that is required and empty or does not fit.
    std::optional<QString> firstInvalidField() const;
    // Why the field's text is refused when it has a message of its own (an amount that does
    // not read, a name that is not in the list); empty otherwise.
    QString refusalFor(const QString& field) const;
    void focusField(const QString& field);
    QString currentField() const; // the row the user is on
    QWidget* editor(const QString& field) const;
    QString editorText(const QString& field) const;
    void setColors(const QColor& title, const QColor& data);
    int rowHeight() const { return m_rowHeight; }
    // A height designed for rows of 16 pixels (plus a 4-pixel frame), for the real rows.
    int heightForDesigned(int designed) const { return (designed - 4) / 16 * m_rowHeight + 4; }

  signals:
    void fieldEdited(const QString& field);
    void choicePicked(const QString& field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Row;
    Row* row(const QString& field);
    const Row* row(const QString& field) const;
    QWidget* makeEditor(Row& row);
    void show(Row& row, const Record& record);
    bool editing(Row& row); // starts the edit when allowed; false puts the record's value back
    void picked(Row& row, const QVariant& value);
    void userChanged(Row& row);
    bool invalid(const Row& row) const;
    void mark(Row& row, bool marked);
    QString textOf(const Row& row) const;
    QString shownFor(const Row& row, const QVariant& value) const;
    bool namesNothing(const Row& row) const; // typed text that names no entry of its list
    MoneyFormat moneyFormat(const Row& row) const;
    static QString percentNumberText(const QString& text);
    QVariant valueOf(const Row& row, bool* ok) const;
    void store(Row& row, const QVariant& value);
    void moneyLeft(Row& row);

    Cursor& m_cursor;
    DataModule& m_data;
    std::vector<RecordViewField> m_fields;
    std::vector<std::unique_ptr<Row>> m_rows;
    std::function<bool()> m_editStarter;
    QString m_applying; // the field whose change is being stored, so its editor is left alone
    QColor m_titleColor, m_dataColor;
    int m_rowHeight = 22;
};

} // namespace tv
