/*
 * Tests the rich-text editor window. Spelling underlines appear while typing, and suggestion
 * actions replace the misspelt word. A missing dictionary is reported through the status and a
 * prompt. Formatted text survives being stored and reloaded, while plain text keeps markup
 * literally. Each test builds its own window, and the fixture destructor puts the shared spell
 * checker's folders back afterwards.
 */
#include "gui/richtext/RichTextEditor.h"

#include "core/base/SpellChecker.h"
#include "gui/richtext/SharedSpellChecker.h"
#include "support/Utf8Text.h"
#include "support_gui/ScriptedPrompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

using tv::RichTextEditor;

using tv::test::s;

class RichTextEditorTest : public testing::Test {
  protected:
    // Tests point the shared spell checker at their own folders; restoring the default folders
    // after each test keeps one test's dictionary choice out of the next.
    ~RichTextEditorTest() override {
        tv::SharedSpellChecker::setFolders(
            tv::SpellChecker::defaultFolders(QCoreApplication::applicationDirPath()));
    }
    // True only when the first block's layout has a spell-check underline range starting at from
    // and spanning exactly length characters; a range that covers more or fewer characters does
    // not count.
    static bool underlined(const QTextEdit& editor, int from, int length) {
        for (const QTextLayout::FormatRange& range : editor.document()->firstBlock().layout()->formats())
            if (range.start == from && range.length == length &&
                range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                return true;
        return false;
    }
    tv::test::ScriptedPrompt m_prompt;
};

TEST_F(RichTextEditorTest, UnknownWordsAreUnderlinedAsTypedAndSuggestionsReplaceThem) {
    tv::SharedSpellChecker::setFolders({s("/usr/share/hunspell")});
    RichTextEditor window(s("Notes"), QString(), RichTextEditor::Kind::Formatted, true);
    EXPECT_EQ(window.spellingStatus(), QString());
    QTextEdit& editor = window.editor();
    editor.insertPlainText(s("Thank you for your ordr"));
    // "ordr" starts at index 19 of "Thank you for your ordr" and has 4 characters; the known word
    // "Thank" at 0 with length 5 stays plain.
    EXPECT_TRUE(underlined(editor, 19, 4));
    EXPECT_FALSE(underlined(editor, 0, 5));
    // The stored text must not pick up the spelling marks as underline formatting.
    EXPECT_FALSE(window.text().contains(s("underline")));

    // Position 20 lies inside "ordr" (19 to 22), so the actions offered are the suggestions for
    // that word.
    const QList<QAction*> actions = window.spellingActions(20, &window);
    ASSERT_FALSE(actions.isEmpty());
    QAction* order = nullptr;
    for (QAction* action : actions)
        if (action->text() == s("order"))
            order = action;
    ASSERT_NE(order, nullptr);
    order->trigger();
    EXPECT_EQ(editor.toPlainText(), s("Thank you for your order"));
    // Once replaced, the word at 20 is known and no suggestions remain.
    EXPECT_TRUE(window.spellingActions(20, &window).isEmpty());

    window.spellingAction()->setChecked(false); // the underline can be switched off
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(s(" plz"));
    // "Thank you for your order" has 24 characters, so the appended " plz" puts "plz" at 25 with
    // length 3; with the check off it must stay plain.
    EXPECT_FALSE(underlined(editor, 25, 3));
}

TEST_F(RichTextEditorTest, WithoutADictionaryTheEditorSaysSo) {
    QTemporaryDir empty;
    // An empty temporary folder holds no dictionary, so none can be loaded.
    tv::SharedSpellChecker::setFolders({empty.path()});
    RichTextEditor window(s("Notes"), s("<p>text</p>"), RichTextEditor::Kind::Formatted, true);
    EXPECT_EQ(window.spellingStatus(), s("Dictionary not found"));
    // Trying to switch the check on shows the same message through the prompt and leaves the
    // action unchecked.
    window.spellingAction()->trigger();
    EXPECT_EQ(m_prompt.lastShown(), s("Dictionary not found"));
    EXPECT_FALSE(window.spellingAction()->isChecked());
    EXPECT_TRUE(window.spellingActions(1, &window).isEmpty());
}

TEST_F(RichTextEditorTest, FormattingSurvivesStorageAndAnEmptiedTextStoresNothing) {
    RichTextEditor window(s("Notes"), QString(), RichTextEditor::Kind::Formatted, true);
    QTextEdit& editor = window.editor();
    editor.insertPlainText(s("Bold words"));
    editor.selectAll();
    editor.setFontWeight(QFont::Bold);
    const QString stored = window.text();
    ASSERT_FALSE(stored.isEmpty());

    // Reloading with the last argument false gives a read-only editor, as the check below
    // confirms.
    RichTextEditor again(s("Notes"), stored, RichTextEditor::Kind::Formatted, false);
    QTextCursor cursor(again.editor().document());
    // Position 2 sits inside "Bold", where the reloaded character format must still be bold.
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(again.editor().isReadOnly());

    editor.selectAll();
    // Text of only spaces counts as empty: the stored value is an empty string, not markup around
    // blanks.
    editor.textCursor().insertText(s("   "));
    EXPECT_EQ(window.text(), QString());

    // The plain kind keeps markup-like text literally, so the tags and the line break come back
    // unchanged.
    RichTextEditor plain(s("Notes"), s("line 1\n<b>line 2</b>"), RichTextEditor::Kind::Plain, true);
    EXPECT_EQ(plain.text(), s("line 1\n<b>line 2</b>"));
}

} // namespace
