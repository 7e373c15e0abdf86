#pragma once

#include <QDialog>
#include <optional>

class QTextEdit;

namespace tv {

// A modal editor of one memo field: formatted text (the order mail of a registration) or plain
// notes. Read-only unless the record is being edited.
class MemoDialog : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Formatted, Plain };

    MemoDialog(const QString& title, const QString& text, Kind kind, bool editable,
               QWidget* parent = nullptr);

    QTextEdit& editor() const { return *m_editor; }
    // The text to store after Ok with a change: empty when the user emptied the text.
    QString text() const;

    // Shows the dialog; the new text when the user changed it and pressed Ok.
    static std::optional<QString> edit(QWidget* parent, const QString& title, const QString& text, Kind kind,
                                       bool editable);

  private:
    QTextEdit* m_editor;
    Kind m_kind;
};

} // namespace tv
