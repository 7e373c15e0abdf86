#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QFontComboBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

namespace tv {

class SpellingHighlighter;

// The one editor window of every rich text of the program (reply templates, notes, the mail
// text of a registration) and of plain memos: formatting, printing, and spelling with unknown
// words underlined as the user types and suggestions on the context menu. Formatted texts are
// stored as HTML; an emptied text is stored as null.
class RichTextEditor : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Formatted, Plain };

    RichTextEditor(const QString& title, const QString& text, Kind kind, bool editable,
                   QWidget* parent = nullptr);
    ~RichTextEditor() override;

    QTextEdit& editor() const { return *m_editor; }
    // A command of the caller's own beside the formatting tools ("Data Fields").
    void addCommand(QAction* action);
    // Inserts text at the caret in a colour; typing afterwards goes on in the colour it had.
    void insertColoured(const QString& text, const QColor& colour);
    // The text to store: HTML (or plain text), empty when the user left nothing but blanks.
    QString text() const;
    bool isModified() const;
    // "Dictionary not found" when spelling cannot run, else empty.
    QString spellingStatus() const;
    // The context menu's spelling entries for the word at a text position: suggestions first.
    QList<QAction*> spellingActions(int position, QObject* parent);
    QAction* spellingAction() const { return m_spelling; }
    // Makes the editor a part of another window (the compose window): no frame and no Ok or
    // Cancel of its own; Escape closes the window it sits in.
    void embed();
    void reject() override;

    // Shows the editor modally; the text to store when the user changed it and pressed Ok.
    static std::optional<QString> edit(QWidget* parent, const QString& title, const QString& text, Kind kind,
                                       bool editable);

  private:
    void buildFormattingTools();
    QAction* addToggle(const QString& text, const QKeySequence& key, std::function<void(bool)> apply);
    void mergeFormat(const QTextCharFormat& format);
    void showFormat(const QTextCharFormat& format);
    void chooseColour();
    void print();
    void spellingToggled(bool on);
    void showContextMenu(const QPoint& at);

    QTextEdit* m_editor;
    QToolBar* m_tools;
    QLabel* m_status;
    QDialogButtonBox* m_buttons;
    Kind m_kind;
    bool m_embedded = false;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QAction* m_spelling = nullptr;
    QFontComboBox* m_font = nullptr;
    QComboBox* m_size = nullptr;
    SpellingHighlighter* m_highlighter = nullptr;
};

} // namespace tv
