/*
 * Tests of the email notes table window, run through a WindowFixture that opens windows, writes
 * rows straight into tables and records every prompt. The first test walks the save checks field
 * by field. It then copies a note whose clipped "(copy) " name already exists, so that save is
 * refused. The second test edits a note body in the modal rich-text editor and checks that only a
 * changed body takes the window out of browsing.
 */
#include "gui/mail/out/TEMailNotesForm.h"

#include "gui/framework/RecordView.h"
#include "gui/richtext/RichTextEditor.h"
#include "support_gui/ModalHelper.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QTextDocument>
#include <QTextEdit>

namespace {

using tv::RichTextEditor;
using tv::TEMailNotesForm;
using tv::test::s;
using tv::test::withModal;
using Answer = tv::PromptService::Answer;

class TEMailNotesFormTest : public tv::test::WindowFixture {
  protected:
    TEMailNotesForm& notes() { return open<TEMailNotesForm>("TEMailNotesForm"); }
    QWidget* editor(const char* field) { return notes().inspector().editor(s(field)); }
    // Every note gets the same subject, so only the name and the body vary; the body defaults to
    // an empty QVariant.
    void addNote(const QString& description, const QVariant& text = {}) {
        addRow(s("EMailNotes"),
               {{s("Description"), description}, {s("Subject"), s("Hello")}, {s("Text"), text}});
    }
};

TEST_F(TEMailNotesFormTest, SaveNeedsNameAndSubjectAndTheNameIsUnique) {
    EXPECT_EQ(notes().sortList().currentText(), s("Note #"));
    notes().addRecord();
    EXPECT_FALSE(notes().saveChanges());
    EXPECT_EQ(m_prompt.lastShown(), s("This field is required"));
    EXPECT_EQ(notes().inspector().currentField(), s("Description"));
    type(editor("Description"), s("Welcome"));
    EXPECT_FALSE(notes().saveChanges());
    EXPECT_EQ(notes().inspector().currentField(), s("Subject"));
    type(editor("Subject"), s("Welcome aboard"));
    ASSERT_TRUE(notes().saveChanges()); // an empty body is allowed
    EXPECT_EQ(notes().windowTitle(), s("1 Email Notes"));
    // The body was never set, so the stored Text is null rather than an empty string.
    EXPECT_TRUE(rows("EMailNotes").front().isNull(s("Text")));
    // With the saved note's body null the note action is off; the second test sees it on for a
    // note that has a body.
    EXPECT_FALSE(notes().noteAction()->isEnabled());

    const QString thirty = s("A note whose name is 30 chars.");
    ASSERT_EQ(thirty.size(), 30);
    addNote(thirty, s("<p>Body</p>"));
    // "(copy) " adds seven characters, making 37, and left(30) keeps the first 30. This row
    // therefore already holds the name that a copy of the 30-character note gets, and the copy's
    // save must clash.
    addNote((s("(copy) ") + thirty).left(30));
    notes().setCaptionToRecordCount();
    notes().cursor().locate({s("Description")}, {thirty});
    notes().copyAction()->trigger();
    EXPECT_EQ(notes().cursor().value(s("Text")), s("<p>Body</p>"));
    m_prompt.clear();
    EXPECT_FALSE(notes().saveChanges());
    // Only one prompt is counted, so the clash is reported once and no required-field message
    // comes with it.
    EXPECT_EQ(m_prompt.shown().size(), 1);
    EXPECT_FALSE(notes().isBrowsing());
    notes().cancelChanges();
    // The two notes added here plus the one saved above; cancelling the copy added nothing.
    EXPECT_EQ(rows("EMailNotes").size(), 3u);
}

TEST_F(TEMailNotesFormTest, ChangingTheBodyOfABrowsedNoteStartsItsEdit) {
    addNote(s("Welcome"), s("<p>Hi</p>"));
    TEMailNotesForm& window = notes();
    ASSERT_TRUE(window.noteAction()->isEnabled());
    withModal<RichTextEditor>(
        [](RichTextEditor& editor) {
            EXPECT_EQ(editor.windowTitle(), s("Email Notes"));
            EXPECT_FALSE(editor.editor().isReadOnly());
            editor.editor().moveCursor(QTextCursor::End);
            editor.editor().insertPlainText(s(" there"));
            editor.accept();
        },
        [&] { window.noteAction()->trigger(); });
    EXPECT_FALSE(window.isBrowsing());
    ASSERT_TRUE(window.saveChanges());
    QTextDocument stored;
    // The body is stored as HTML, so it is parsed back and compared as plain text, whatever markup
    // the editor wrote.
    stored.setHtml(rows("EMailNotes").front().text(s("Text")));
    EXPECT_EQ(stored.toPlainText(), s("Hi there"));

    // Closing the editor unchanged leaves the note alone.
    withModal<RichTextEditor>([](RichTextEditor& editor) { editor.accept(); },
                              [&] { window.noteAction()->trigger(); });
    EXPECT_TRUE(window.isBrowsing());

    m_prompt.setNextAnswer(Answer::Yes);
    window.deleteRecord();
    // The delete question names the note by its description.
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Welcome?"));
    EXPECT_EQ(window.windowTitle(), s("0 Email Notes"));
}

} // namespace
