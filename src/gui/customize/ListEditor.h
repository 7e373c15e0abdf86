#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace tv {

class Cursor;
class Record;

// One of the settings window's small lists, edited on a shared cursor: a drop-down of the
// records' descriptions, a navigator (Insert, Delete, Edit, Post, Cancel) and a description
// field that takes the drop-down's place while a record is added or edited. Records are
// stored only by Post; the page's own fields follow the current record through the hooks.
class ListEditor : public QWidget {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<void(const Record&)> show; // the page's fields show the current record
        std::function<void(Cursor&)> write;      // and go into the edit buffer before a post
        // The first required field of the page's own that is empty, or nullptr.
        std::function<QWidget*()> firstMissing;
        std::function<QString()> editRefusal;   // a message refuses the edit
        std::function<QString()> deleteRefusal; // a message refuses the delete
        std::function<QString()> deleteQuestion;
        std::function<bool()> beforeDelete; // after Yes; false leaves the record
        std::function<void()> afterPost;
        std::function<void()> afterDelete;
    };

    ListEditor(Cursor& cursor, const QString& descriptionField, QWidget* parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Fills the drop-down from the cursor's scope and shows the current record.
    void reload();
    Cursor& cursor() { return m_cursor; }
    const Cursor& cursor() const { return m_cursor; }
    bool isEditing() const;

    void insert();
    void edit();
    // Kept: a required field was empty or the engine refused the record, which stays in
    // editing. Failed: an error of another kind (shown) left it in editing too.
    enum class PostResult { Stored, Kept, Failed };
    PostResult post();
    void cancel();
    void remove();

    QComboBox& list() { return *m_list; }
    QLineEdit& description() { return *m_description; }

  signals:
    void editingChanged(bool editing);
    void shown();      // another record is current, or the current one changed
    void needsFocus(); // a required field is empty: the page comes to the front

  private:
    void choose(int index);
    void showState();
    using Handler = std::function<void(ListEditor&)>;
    QToolButton* addButton(const QString& hint, const char* icon, Handler handler);

    Cursor& m_cursor;
    QString m_field;
    Hooks m_hooks;
    QStackedWidget* m_stack;
    QComboBox* m_list;
    QLineEdit* m_description;
    QToolButton *m_insert, *m_delete, *m_edit, *m_post, *m_cancel;
};

} // namespace tv
