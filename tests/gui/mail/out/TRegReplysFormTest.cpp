/*
 * Tests of the registration replies window, whose rows belong to a product and carry a subject, an
 * attachment kind with an optional file, and an HTML body. The fixture adds products and replies
 * straight into their tables. pick() sets a combo entry and emits activated, as a user's choice
 * would, loading the product list first when the field is the product. The tests cover the order
 * of the save checks and the attachment-file rule, copying a reply, the body editor with its
 * merge-field picker, the empty product list, deleting by name, and the picker's lists.
 */
#include "gui/mail/out/TRegReplysForm.h"

#include "gui/framework/RecordView.h"
#include "gui/mail/out/TGetMergeFieldsForm.h"
#include "gui/richtext/RichTextEditor.h"
#include "gui/widgets/TableGrid.h"
#include "support_gui/ModalHelper.h"
#include "support_gui/WindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

namespace {

using tv::RichTextEditor;
using tv::TGetMergeFieldsForm;
using tv::TRegReplysForm;
using tv::test::s;
using tv::test::withModal;
using Answer = tv::PromptService::Answer;

class TRegReplysFormTest : public tv::test::WindowFixture {
  protected:
    TRegReplysForm& replies() { return open<TRegReplysForm>("TRegReplysForm"); }
    QWidget* editor(const char* field) { return replies().inspector().editor(s(field)); }
    tv::Cursor& cursor() { return replies().cursor(); }
    // Adds the single product TV1, which every reply made by addReply refers to.
    void addProduct() {
        addRow(s("Products"), {{s("ProductNum"), s("TV1")}, {s("ProductName"), s("Tallyvane")}});
    }
    // Replies get attachment kind 1 with a file, so a copy can be checked for both values.
    tv::Record addReply(const QString& description, const QVariant& text = {}) {
        return addRow(s("RegistrationReplys"), {{s("ProductNum"), s("TV1")},
                                                {s("Description"), description},
                                                {s("EMailSubject"), s("Your key")},
                                                {s("EMailAttachment"), 1},
                                                {s("EMailAttachmentFile"), s("/tmp/key.txt")},
                                                {s("Text"), text}});
    }
    // QComboBox::setCurrentIndex does not emit activated, so the signal is sent by hand to run the
    // window's handler. A failed ASSERT here returns from pick only, not from the test.
    void pick(const char* field, int entry) {
        auto* combo = qobject_cast<QComboBox*>(editor(field));
        if (QLatin1String(field) == QLatin1String("ProductNum")) {
            ASSERT_TRUE(replies().prepareProducts());
        }
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }
    // A refusal shows the required-field prompt and moves the inspector to the missing field.
    void expectRefusedAt(const char* field) {
        EXPECT_FALSE(replies().saveChanges());
        EXPECT_EQ(m_prompt.lastShown(), s("This field is required"));
        EXPECT_EQ(replies().inspector().currentField(), s(field));
    }
};

TEST_F(TRegReplysFormTest, SaveChecksInOrderAndAStaticAttachmentNeedsItsFile) {
    addProduct();
    EXPECT_EQ(replies().sortList().currentText(), s("Description"));
    replies().addRecord();
    for (const char* field : {"ProductNum", "Description", "EMailSubject"})
        EXPECT_TRUE(replies().inspector().isMarked(s(field))) << field;
    // The checks run in order: ProductNum, then Description, then EMailSubject, each reached once
    // the one before is filled.
    expectRefusedAt("ProductNum");
    pick("ProductNum", 0);
    EXPECT_EQ(cursor().value(s("ProductNum")), s("TV1"));
    expectRefusedAt("Description");
    type(editor("Description"), s("Thanks"));
    expectRefusedAt("EMailSubject");
    // The subject keeps the bracketed token as typed; the saved row shows it unchanged.
    type(editor("EMailSubject"), s("Your [ProductNum] key"));

    pick("EMailAttachment", 1);
    ASSERT_TRUE(replies().browseAction()->isEnabled());
    // Kind 1 needs a file, so the save is refused until one is given.
    expectRefusedAt("EMailAttachmentFile");
    // The next file dialog answers with this path, which browseAttachment writes into the file
    // field.
    m_prompt.setNextFile(s("/tmp/key.txt"));
    replies().browseAttachment();
    EXPECT_EQ(replies().inspector().editorText(s("EMailAttachmentFile")), s("/tmp/key.txt"));
    // Switching to kind 0 clears the file and disables Browse.
    pick("EMailAttachment", 0); // another kind drops the file
    EXPECT_TRUE(cursor().isNull(s("EMailAttachmentFile")));
    EXPECT_FALSE(replies().browseAction()->isEnabled());
    // Kind 2 saves without a file.
    pick("EMailAttachment", 2);
    ASSERT_TRUE(replies().saveChanges()) << m_prompt.lastShown().toStdString();
    EXPECT_EQ(replies().windowTitle(), s("1 Registration Replys"));
    const tv::Record saved = rows("RegistrationReplys").front();
    EXPECT_EQ(saved.integer(s("EMailAttachment")), 2);
    EXPECT_EQ(saved.text(s("EMailSubject")), s("Your [ProductNum] key"));

    // The description is unique whatever its letter case: the engine's refusal, the edit stays.
    replies().addRecord();
    pick("ProductNum", 0);
    type(editor("Description"), s("THANKS"));
    type(editor("EMailSubject"), s("x"));
    m_prompt.clear();
    // "THANKS" differs from the saved "Thanks" only in case, yet the save is refused with one
    // prompt and the window stays in edit.
    EXPECT_FALSE(replies().saveChanges());
    EXPECT_EQ(m_prompt.shown().size(), 1);
    EXPECT_FALSE(replies().isBrowsing());
    replies().cancelChanges();
}

TEST_F(TRegReplysFormTest, CopyTakesEveryFieldAndCutsTheDescriptionWhichMayClash) {
    addProduct();
    const QString thirty = s("Thirty characters long, exact!");
    ASSERT_EQ(thirty.size(), 30);
    addReply(thirty, s("<p>Body</p>"));
    // "(copy) " plus 30 characters makes 37, cut to the first 30; a reply with that name already
    // exists, so the copy's name clashes.
    const QString cut = (s("(copy) ") + thirty).left(30);
    addReply(cut);
    ASSERT_TRUE(replies().cursor().locate({s("Description")}, {thirty}));
    ASSERT_TRUE(replies().copyAction()->isEnabled());
    replies().copyAction()->trigger();
    EXPECT_EQ(cursor().value(s("Description")), cut);
    EXPECT_EQ(cursor().value(s("EMailAttachmentFile")), s("/tmp/key.txt"));
    EXPECT_EQ(cursor().value(s("EMailAttachment")), 1);
    EXPECT_EQ(cursor().value(s("Text")), s("<p>Body</p>"));
    // The copied description is filled in, so unlike a fresh record the field isn't marked.
    EXPECT_FALSE(replies().inspector().isMarked(s("Description")));
    m_prompt.clear();
    EXPECT_FALSE(replies().saveChanges());
    EXPECT_EQ(m_prompt.shown().size(), 1);
    // The single refusal is not the required-field message, so it comes from the name clash.
    EXPECT_NE(m_prompt.lastShown(), s("This field is required"));
    replies().cancelChanges();
    EXPECT_EQ(rows("RegistrationReplys").size(), 2u);
}

TEST_F(TRegReplysFormTest, BodyEditorInsertsPickedTokensInTheTokenColourAndAnEmptiedBodyIsNull) {
    addProduct();
    addReply(s("Thanks"));
    TRegReplysForm& window = replies();
    // The reply action is off while browsing a reply with no body, and editing turns it on.
    EXPECT_FALSE(window.replyAction()->isEnabled()); // browsing an empty body
    window.editRecord();
    ASSERT_TRUE(window.replyAction()->isEnabled());
    withModal<RichTextEditor>(
        [](RichTextEditor& editor) {
            EXPECT_EQ(editor.windowTitle(), s("Registration Reply"));
            editor.editor().insertPlainText(s("Dear "));
            auto* fields = editor.findChild<QAction*>(s("DataFieldsAction"));
            ASSERT_NE(fields, nullptr);
            withModal<TGetMergeFieldsForm>(
                [](TGetMergeFieldsForm& picker) {
                    EXPECT_EQ(picker.windowTitle(), s("Merge Fields"));
                    // Row 1 of the User list inserts the token that the stored text later shows as
                    // "[FirstName]".
                    picker.list(TGetMergeFieldsForm::Source::User).setCurrentRow(1);
                    picker.takeSelected();
                },
                [&] { fields->trigger(); });
            editor.editor().insertPlainText(s("!"));
            QTextCursor at(editor.editor().document());
            // "Dear " takes positions 0 to 4 and the token runs from 5 to 16. The format at 7 is
            // that of the character before it, 'F', which must be red. At the end, the character
            // before is "!", typed after the token, and must not be red.
            at.setPosition(7); // inside the token
            EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::red));
            at.movePosition(QTextCursor::End);
            EXPECT_NE(at.charFormat().foreground().color(), QColor(Qt::red));
            editor.accept();
        },
        [&] { window.replyAction()->trigger(); });
    // The inspector shows "Yes" for a reply with a body and "Empty" once the body is null.
    EXPECT_EQ(window.inspector().editorText(s("Text")), s("Yes"));
    ASSERT_TRUE(window.saveChanges());
    QTextDocument stored;
    stored.setHtml(rows("RegistrationReplys").front().text(s("Text")));
    EXPECT_EQ(stored.toPlainText(), s("Dear [FirstName]!"));

    // Browsing: a double click on the Text column shows the body read-only.
    ASSERT_TRUE(window.replyAction()->isEnabled());
    QTableView& grid = window.grid();
    // Column 3 of row 0 holds the Text cell; the double click lands 4 pixels below its top,
    // centred across.
    const QRect cell = grid.visualRect(grid.model()->index(0, 3));
    withModal<RichTextEditor>(
        [](RichTextEditor& editor) {
            EXPECT_TRUE(editor.editor().isReadOnly());
            // Rejecting the read-only editor changes nothing, so the window keeps browsing.
            editor.reject();
        },
        [&] {
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                               QPoint(cell.center().x(), cell.top() + 4));
        });
    EXPECT_TRUE(window.isBrowsing());

    window.editRecord();
    withModal<RichTextEditor>(
        [](RichTextEditor& editor) {
            // Removing all text and accepting stores a null body, not an empty document.
            editor.editor().selectAll();
            editor.editor().textCursor().removeSelectedText();
            editor.accept();
        },
        [&] { window.replyAction()->trigger(); });
    ASSERT_TRUE(window.saveChanges());
    EXPECT_TRUE(rows("RegistrationReplys").front().isNull(s("Text")));
    EXPECT_EQ(window.inspector().editorText(s("Text")), s("Empty"));
}

TEST_F(TRegReplysFormTest, EmptyProductListOffersToAddOneAndDeleteAsksByName) {
    replies().addRecord();
    m_prompt.setNextAnswer(Answer::Yes);
    // Opening the product list with no products asks to add one. Yes opens the products window in
    // edit mode, which is closed before going on.
    qobject_cast<QComboBox*>(editor("ProductNum"))->showPopup();
    EXPECT_EQ(m_prompt.lastShown(), s("No Products, Do you want to Add One Now?"));
    auto* products = dynamic_cast<tv::TableWindowInterface*>(m_main->tableWindow(s("TProductsForm")));
    ASSERT_NE(products, nullptr);
    EXPECT_FALSE(products->isBrowsing());
    m_main->closeAllTableWindows();

    addReply(s("Thanks"));
    replies().setCaptionToRecordCount();
    // No keeps the reply; the question names it by its description.
    m_prompt.setNextAnswer(Answer::No);
    replies().deleteRecord();
    EXPECT_EQ(m_prompt.lastShown(), s("Delete Thanks?"));
    EXPECT_EQ(rows("RegistrationReplys").size(), 1u);
    m_prompt.setNextAnswer(Answer::Yes);
    replies().deleteRecord();
    EXPECT_TRUE(rows("RegistrationReplys").empty());
    EXPECT_EQ(replies().windowTitle(), s("0 Registration Replys"));
}

TEST_F(TRegReplysFormTest, PickerOffersTheMergeableFieldsAndParserCodes) {
    TGetMergeFieldsForm picker(nullptr);
    using Source = TGetMergeFieldsForm::Source;
    // The picker has three tabs; the User list holds 11 fields, and the registration IDs list
    // starts on row 0.
    EXPECT_EQ(picker.tabs().count(), 3);
    EXPECT_EQ(picker.list(Source::User).count(), 11);
    EXPECT_EQ(picker.list(Source::Registrations).item(5)->text(), s("CurrVersion"));
    EXPECT_EQ(picker.list(Source::RegistrationIds).currentRow(), 0);
    picker.tabs().setCurrentIndex(2);
    picker.list(Source::RegistrationIds).setCurrentRow(1);
    // takeSelected on row 1 of the third tab yields the parser code checked below and accepts the
    // dialog.
    picker.takeSelected();
    ASSERT_TRUE(picker.choice());
    EXPECT_EQ(picker.choice()->parserCode(), s("2RegistrationID"));
    EXPECT_EQ(picker.result(), QDialog::Accepted);
}

} // namespace
