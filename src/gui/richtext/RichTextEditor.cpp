/*
 * A dialog editor around one QTextEdit and a tool bar. Formatted texts load and store through
 * RichText, while plain texts stay plain text. Every formatting command builds a QTextCharFormat
 * and goes through mergeFormat, and showFormat mirrors the caret's format back onto the toggles
 * and combos. Spelling uses the shared checker: a highlighter underlines unknown words, and the
 * context menu adds suggestions from the same checker. The document's modified flag is cleared
 * after loading, so edit() returns a text only when the user changed it and pressed Ok.
 */
#include "gui/richtext/RichTextEditor.h"

#include "core/base/SpellChecker.h"
#include "core/mail/out/RichText.h"
#include "gui/framework/GuiTexts.h"
#include "gui/framework/PromptService.h"
#include "gui/richtext/SharedSpellChecker.h"
#include "gui/richtext/SpellingHighlighter.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace tv {

namespace {
// Caps the suggestions placed on the context menu.
constexpr int kMostSuggestions = 8;
}

RichTextEditor::RichTextEditor(const QString& title, const QString& text, Kind kind, bool editable,
                               QWidget* parent)
    : QDialog(parent), m_kind(kind) {
    setObjectName(QStringLiteral("RichTextEditor"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    m_tools = new QToolBar;
    m_tools->setObjectName(QStringLiteral("EditorTools"));
    layout->addWidget(m_tools);

    m_editor = new QTextEdit;
    // A plain editor refuses rich text, so pasting there drops formatting.
    m_editor->setAcceptRichText(kind == Kind::Formatted);
    if (kind == Kind::Formatted)
        RichText::load(*m_editor->document(), text);
    else
        m_editor->setPlainText(text);
    m_editor->setReadOnly(!editable);
    // A custom menu lets showContextMenu put spelling entries before the standard ones.
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_editor, 1);

    // Print and spelling first: they stay in sight when a narrow window folds the tool bar.
    QAction* printAction = m_tools->addAction(WindowTexts::PrintCaption, this, &RichTextEditor::print);
    printAction->setShortcut(QKeySequence::Print);
    m_spelling = m_tools->addAction(WindowTexts::SpellingCaption);
    m_spelling->setObjectName(QStringLiteral("SpellingAction"));
    m_spelling->setCheckable(true);
    m_spelling->setShortcut(Qt::Key_F7);
    // Without a dictionary no highlighter is made and the action stays unchecked; spellingStatus
    // then reports the missing dictionary.
    if (SpellChecker* checker = SharedSpellChecker::get()) {
        m_highlighter = new SpellingHighlighter(m_editor->document(), *checker);
        m_spelling->setChecked(true);
    }
    // Connected after the initial setChecked, so starting checked does not call spellingToggled.
    connect(m_spelling, &QAction::toggled, this, &RichTextEditor::spellingToggled);
    // The formatting tools exist only for editable formatted texts; otherwise m_bold, m_font and
    // the rest stay null, and showFormat is never connected.
    if (kind == Kind::Formatted && editable) {
        m_tools->addSeparator();
        buildFormattingTools();
    }

    auto* bottom = new QHBoxLayout;
    // Built after the spelling setup because spellingStatus reads m_highlighter.
    m_status = new QLabel(spellingStatus());
    m_status->setObjectName(QStringLiteral("SpellingStatus"));
    bottom->addWidget(m_status, 1);
    m_buttons = new QDialogButtonBox(editable ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                              : QDialogButtonBox::Close);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addWidget(m_buttons);
    layout->addLayout(bottom);

    connect(m_editor, &QTextEdit::customContextMenuRequested, this, &RichTextEditor::showContextMenu);
    // Loading the text marks the document modified; clearing the flag here makes isModified
    // reflect the user's edits only.
    m_editor->document()->setModified(false);
    resize(640, 480);
}

RichTextEditor::~RichTextEditor() = default;

// Qt::Widget turns the dialog into a plain child widget, and the hidden buttons leave Ok and
// Cancel to the outer window.
void RichTextEditor::embed() {
    m_embedded = true;
    setWindowFlags(Qt::Widget);
    m_buttons->hide();
    layout()->setContentsMargins(0, 0, 0, 0);
}

// Escape calls reject. When embedded, hiding this widget would blank part of the outer window, so
// the outer dialog is rejected instead, and only if the top-level window is a QDialog other than
// this one.
void RichTextEditor::reject() {
    if (!m_embedded) {
        QDialog::reject();
        return;
    }
    if (auto* outer = qobject_cast<QDialog*>(window()); outer && outer != this)
        outer->reject();
}

// Wired to triggered, not toggled. triggered fires only on user activation, so showFormat's
// setChecked calls refresh the buttons without re-applying formats.
QAction* RichTextEditor::addToggle(const QString& text, const QKeySequence& key,
                                   std::function<void(bool)> apply) {
    QAction* action = m_tools->addAction(text);
    action->setCheckable(true);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, std::move(apply));
    return action;
}

void RichTextEditor::buildFormattingTools() {
    m_font = new QFontComboBox;
    m_tools->addWidget(m_font);
    // textActivated fires only on the user's choice, not when showFormat sets the font.
    connect(m_font, &QFontComboBox::textActivated, this, [this](const QString& family) {
        QTextCharFormat format;
        format.setFontFamilies({family});
        mergeFormat(format);
    });
    m_size = new QComboBox;
    m_size->setEditable(true);
    for (int size : QFontDatabase::standardSizes())
        m_size->addItem(QString::number(size));
    m_tools->addWidget(m_size);
    connect(m_size, &QComboBox::textActivated, this, [this](const QString& text) {
        const qreal size = text.toDouble();
        if (size <= 0)
            return;
        QTextCharFormat format;
        format.setFontPointSize(size);
        mergeFormat(format);
    });

    m_bold = addToggle(WindowTexts::BoldCaption, QKeySequence::Bold, [this](bool on) {
        QTextCharFormat format;
        // Unchecking sets Normal explicitly, so a bold selection becomes regular weight.
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(format);
    });
    m_italic = addToggle(WindowTexts::ItalicCaption, QKeySequence::Italic, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        mergeFormat(format);
    });
    m_underline = addToggle(WindowTexts::UnderlineCaption, QKeySequence::Underline, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        mergeFormat(format);
    });
    m_tools->addAction(WindowTexts::ColourCaption, this, &RichTextEditor::chooseColour);

    m_tools->addSeparator();
    auto* alignments = new QActionGroup(this);
    // A QActionGroup is exclusive by default, so one alignment stays checked, with Left checked at
    // the start. showFormat does not update these buttons.
    for (const auto& [caption, alignment] : {std::pair{WindowTexts::AlignLeftCaption, Qt::AlignLeft},
                                             std::pair{WindowTexts::AlignCenterCaption, Qt::AlignHCenter},
                                             std::pair{WindowTexts::AlignRightCaption, Qt::AlignRight}}) {
        QAction* action = m_tools->addAction(caption);
        action->setCheckable(true);
        action->setChecked(alignment == Qt::AlignLeft);
        alignments->addAction(action);
        connect(action, &QAction::triggered, this, [this, a = alignment] { m_editor->setAlignment(a); });
    }
    // Toggles a bullet list. A block inside a list is taken out, and its indent is reset to 0 so
    // it returns to the margin. Any other block starts a disc list.
    m_tools->addAction(WindowTexts::BulletsCaption, this, [this] {
        QTextCursor cursor = m_editor->textCursor();
        if (QTextList* list = cursor.currentList()) {
            QTextBlockFormat block = cursor.blockFormat();
            list->remove(cursor.block());
            block.setIndent(0);
            cursor.setBlockFormat(block);
        } else {
            cursor.createList(QTextListFormat::ListDisc);
        }
    });
    m_tools->addSeparator();
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &RichTextEditor::showFormat);
    // Syncs the new tools with the format at the caret before the first change signal.
    showFormat(m_editor->currentCharFormat());
}

void RichTextEditor::addCommand(QAction* action) {
    m_tools->addAction(action);
}

// With no selection the format covers the word under the caret, and it is also merged into the
// typing format. Pressing Bold inside "hello" bolds the whole word, and text typed next stays
// bold.
void RichTextEditor::mergeFormat(const QTextCharFormat& format) {
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    m_editor->mergeCurrentCharFormat(format);
}

void RichTextEditor::showFormat(const QTextCharFormat& format) {
    // Any weight from Bold up checks the button, so heavier weights such as Black count as bold.
    m_bold->setChecked(format.fontWeight() >= QFont::Bold);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        m_font->setCurrentFont(QFont(families.first()));
    // fontPointSize() is 0 when the format sets no size, so the editor's own font size is shown
    // instead.
    const qreal size = format.fontPointSize() > 0 ? format.fontPointSize() : m_editor->font().pointSizeF();
    m_size->setEditText(QString::number(size));
}

void RichTextEditor::chooseColour() {
    const QColor colour = QColorDialog::getColor(m_editor->textColor(), this);
    if (!colour.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(colour);
    mergeFormat(format);
}

void RichTextEditor::insertColoured(const QString& text, const QColor& colour) {
    // Saves the typing format so it can be restored after the coloured insert.
    const QTextCharFormat typing = m_editor->currentCharFormat();
    QTextCharFormat coloured = typing;
    coloured.setForeground(colour);
    QTextCursor cursor = m_editor->textCursor();
    cursor.insertText(text, coloured);
    // The moved cursor is set back on the editor so the caret sits after the inserted text.
    m_editor->setTextCursor(cursor);
    // Restoring the saved format keeps the next typed characters out of the inserted colour.
    m_editor->setCurrentCharFormat(typing);
}

void RichTextEditor::print() {
    QPrinter printer;
    // A fresh printer each time, so settings are not kept between prints; the whole document is
    // printed, not just the visible part.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_editor->document()->print(&printer);
}

QString RichTextEditor::text() const {
    // A plain text holding only blanks returns a null QString, so it is stored as null. Any other
    // text is returned untrimmed.
    if (m_kind == Kind::Plain)
        return m_editor->toPlainText().trimmed().isEmpty() ? QString() : m_editor->toPlainText();
    return RichText::storedForm(*m_editor->document());
}

bool RichTextEditor::isModified() const {
    return m_editor->document()->isModified();
}

QString RichTextEditor::spellingStatus() const {
    return m_highlighter ? QString() : QString(WindowTexts::DictionaryNotFound);
}

void RichTextEditor::spellingToggled(bool on) {
    // With no dictionary, checking the action is undone under a signal blocker, so the undo does
    // not re-enter this slot, and the user is told why.
    if (!m_highlighter) {
        if (on) {
            const QSignalBlocker block(m_spelling);
            m_spelling->setChecked(false);
            prompt().inform(this, WindowTexts::DictionaryNotFound);
        }
        return;
    }
    m_highlighter->setActive(on);
}

QList<QAction*> RichTextEditor::spellingActions(int position, QObject* parent) {
    QList<QAction*> actions;
    SpellChecker* checker = SharedSpellChecker::get();
    // No entries when no dictionary is open, no highlighter exists, or spelling is switched off.
    if (!checker || !m_highlighter || !m_highlighter->isActive())
        return actions;
    QTextCursor word(m_editor->document());
    word.setPosition(position);
    word.select(QTextCursor::WordUnderCursor);
    const QString text = word.selectedText();
    // Offers entries only when the word is exactly the one unknown word found. Known words, words
    // with digits, and selections the word pattern splits in two all yield nothing: "teh" gives
    // {"teh"} and gets suggestions, while "abc1" gives {} and gets none.
    if (SpellingHighlighter::unknownWords(text, *checker) != QStringList{text})
        return actions;
    const QStringList suggestions = checker->suggestions(text);
    for (const QString& suggestion : suggestions.mid(0, kMostSuggestions)) {
        auto* action = new QAction(suggestion, parent);
        // In a read-only editor the suggestions are shown but disabled, while Ignore All stays
        // usable.
        action->setEnabled(!m_editor->isReadOnly());
        connect(action, &QAction::triggered, this,
                [word, suggestion]() mutable { word.insertText(suggestion); });
        actions << action;
    }
    auto* ignore = new QAction(WindowTexts::IgnoreAllCaption, parent);
    // The word is ignored in the shared checker, so every editor of the run accepts it, and this
    // editor is rehighlighted at once to drop its underline.
    connect(ignore, &QAction::triggered, this, [this, checker, text] {
        checker->ignore(text);
        m_highlighter->rehighlight();
    });
    actions << ignore;
    return actions;
}

void RichTextEditor::showContextMenu(const QPoint& at) {
    // The unique_ptr deletes the menu after exec, and the spelling actions go with it because the
    // menu is their parent.
    std::unique_ptr<QMenu> menu(m_editor->createStandardContextMenu(at));
    // cursorForPosition maps the clicked point to a text position, so the right-clicked word is
    // checked rather than the word at the caret.
    const QList<QAction*> spelling = spellingActions(m_editor->cursorForPosition(at).position(), menu.get());
    if (!spelling.isEmpty()) {
        // value(0) gives nullptr on an empty menu, and inserting before nullptr appends.
        QAction* first = menu->actions().value(0);
        menu->insertActions(first, spelling);
        menu->insertSeparator(first);
    }
    menu->exec(m_editor->viewport()->mapToGlobal(at));
}

// Returns nullopt on Cancel, for read-only texts, and when nothing changed. Otherwise it returns
// text(), which may be a null QString for a blanked plain text.
std::optional<QString> RichTextEditor::edit(QWidget* parent, const QString& title, const QString& text,
                                            Kind kind, bool editable) {
    RichTextEditor dialog(title, text, kind, editable, parent);
    if (dialog.exec() != QDialog::Accepted || !editable || !dialog.isModified())
        return std::nullopt;
    return dialog.text();
}

} // namespace tv
