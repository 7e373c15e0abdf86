#pragma once

#include <QWidget>

class QFormLayout;
class QLineEdit;

namespace tv {

class Cursor;
class DataModule;
class Record;
class ListEditor;

// A line editor for a field of a list page's record, named after the field.
QLineEdit* textField(QWidget* parent, const QString& name, int maxLength);

// The common frame of the list pages: the list editor on top, then the fields of the current
// record, which take input only while the record is being added or edited.
class ListPage : public QWidget {
    Q_OBJECT
  public:
    ListEditor& list() { return *m_list; }
    const ListEditor& list() const { return *m_list; }

  protected:
    ListPage(DataModule& data, const QString& table, const QString& caption, const QString& descriptionField,
             QWidget* parent);
    QFormLayout& fields() { return *m_fields; }
    QWidget& fieldsBox() { return *m_fieldsBox; }
    DataModule& m_data;

  private:
    ListEditor* m_list;
    QWidget* m_fieldsBox;
    QFormLayout* m_fields;
};

} // namespace tv
