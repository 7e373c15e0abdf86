/*
 * Drives the rule editor for one email parser through its rules view, sample bench and prompt
 * stub, and checks what each user action writes to the EMailParserItems and EMailParsers tables.
 * Each test first makes a parser row through the fixture, then opens the editor with editorFor and
 * works the cursor and inspector editors as a user would. It then reads the prompts recorded by
 * m_prompt and the rows stored in the database. Answers and file choices are queued on m_prompt
 * before the action that asks for them.
 */
#include "gui/parsing/TBuildEmailParserForm.h"

#include "ParserWindowsFixture.h"
#include "core/parsing/ParserSamples.h"
#include "gui/framework/RecordView.h"
#include "gui/parsing/ParserRulesView.h"
#include "gui/parsing/ParserSamplesPage.h"
#include "gui/parsing/SampleValuesTable.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

using tv::OrderField;
using tv::ParserRulesView;
using tv::TBuildEmailParserForm;
using tv::test::s;
using tv::test::testData;
using Answer = tv::PromptService::Answer;
using Source = tv::TGetMergeFieldsForm::Source;

class TBuildEmailParserFormTest : public tv::test::ParserWindowsFixture {
  protected:
    // Assigning a new editor destroys any earlier one held in m_editor. The editor is built over
    // the home's data and the main window for parserNum, and shown so that enabled states and
    // focus behave as on screen.
    TBuildEmailParserForm& editorFor(int parserNum) {
        m_editor = std::make_unique<TBuildEmailParserForm>(tv::TableWindowContext{m_home.data(), *m_main},
                                                           parserNum);
        m_editor->show();
        return *m_editor;
    }
    // This helper and the three below reach through m_editor, so they are valid only after
    // editorFor has run.
    ParserRulesView& rules() { return m_editor->rules(); }
    tv::Cursor& cursor() { return rules().cursor(); }
    QWidget* editor(const char* field) { return rules().inspector().editor(s(field)); }
    // A failed locate records a fatal failure and returns from this helper only; the test goes on.
    void goToRule(const char* dataItem) { ASSERT_TRUE(cursor().locate({"DataItem"}, {s(dataItem)})); }
    // Writes a rule row straight to the table, without the editor, starting from a default for
    // every column. For example, addRule(p, {{"Token","Name:"}}) stores Positioning 1, DataRules 2
    // and Token "Name:".
    void addRule(int parser, const QVariantMap& values) {
        QVariantMap all{{"ParserNum", parser},
                        {"Positioning", 1},
                        {"DataRules", 2},
                        {"Row", 0},
                        {"Col", 0},
                        {"Match", 1},
                        {"CopyChars", 1},
                        {"DataItemTable", 0},
                        {"ForwardCopy", true},
                        {"MatchCaseSensitive", true},
                        {"MatchWholeWords", false},
                        {"UntilFoundCaseSensitive", true},
                        {"UntilFoundWholeWords", false}};
        // Each key in values replaces its default, and a key with no default is added as one more
        // column value.
        for (auto it = values.begin(); it != values.end(); ++it)
            all[it.key()] = it.value();
        addRow("EMailParserItems", all);
    }

    // Owns the open editor; reset() destroys it, which the samples test uses to reopen from
    // storage.
    std::unique_ptr<TBuildEmailParserForm> m_editor;
};

TEST_F(TBuildEmailParserFormTest, SaveChecksRefuseARuleInOrderAtTheNamedRow) {
    const int parser = addParser("PayBridge");
    editorFor(parser);
    // When a save fails, row names the field the inspector must move to.
    struct Case {
        int positioning;
        int dataRules;
        const char* dataItem;
        const char* token;
        const char* untilFound;
        const char* message; // nullptr: saved
        const char* row;
    };
    // The first two cases pair positionings and line rules that the messages reject. Then come an
    // empty DataItem, a blank-only Token, a blank UntilFound, and a last case that must save.
    const Case cases[] = {
        {2, 3, "LastName", "Name:", "",
         "Match Begin of Line | Until Begin of Line -- This Condition is invalid", "DataRules"},
        {3, 2, "LastName", "Name:", "", "Match End of Line | Until End of Line -- This Condition is invalid",
         "DataRules"},
        {1, 2, "", "Name:", "", "No Data Item selected, click Data Field button and select a field",
         "DataItem"},
        {1, 2, "LastName", "   ", "", "This field is required", "Token"},
        {0, 1, "LastName", "", " ", "This field is required", "UntilFound"},
        {0, 2, "LastName", "", "", nullptr, nullptr}, // "Line and Col" needs no token
    };
    // Each case starts its own new record. A failed save is cancelled so the next addRecord starts
    // from browse state.
    for (const Case& c : cases) {
        rules().addRecord();
        cursor().setValue("Positioning", c.positioning);
        cursor().setValue("DataRules", c.dataRules);
        // An empty name is stored as a null variant rather than an empty string, so DataItem is
        // truly unset.
        cursor().setValue("DataItem", s(c.dataItem).isEmpty() ? QVariant() : QVariant(s(c.dataItem)));
        cursor().setValue("Token", s(c.token));
        cursor().setValue("UntilFound", s(c.untilFound));
        // Cleared so that lastShown reflects only this save.
        m_prompt.clear();
        const bool saved = rules().saveChanges();
        EXPECT_EQ(saved, c.message == nullptr) << c.positioning << "/" << c.dataRules;
        if (c.message) {
            EXPECT_EQ(m_prompt.lastShown(), s(c.message));
            // A refused save stays in edit and puts the inspector on the offending field.
            EXPECT_EQ(rules().inspector().currentField(), s(c.row));
            EXPECT_FALSE(rules().isBrowsing());
            // Discards the refused insert, so only the final case reaches the table.
            rules().cancelChanges();
        }
    }
    // Only the last case was stored; line and column were brought up to 1, and the count followed.
    const auto stored = rulesOf(parser);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].integer("Row"), 1);
    EXPECT_EQ(stored[0].integer("Col"), 1);
    // The parser row's HasItems and the window title both follow the stored rule count.
    EXPECT_EQ(rows("EMailParsers").front().integer("HasItems"), 1);
    EXPECT_EQ(rules().windowTitle(), s("1 EMail Parser Rules"));
}

TEST_F(TBuildEmailParserFormTest, PositioningSwitchesTheLineRuleAndTheRowsThatApply) {
    const int parser = addParser("PayBridge");
    addRule(parser, {{"Token", "Name:"}, {"DataItem", "LastName"}});
    editorFor(parser);
    // Editing must be on for the picks below to change the cursor.
    rules().editRecord();
    // With Positioning 1 from addRule, Token is the only one of these four editors enabled.
    EXPECT_FALSE(editor("Row")->isEnabled());
    EXPECT_TRUE(editor("Token")->isEnabled());
    EXPECT_FALSE(editor("UntilFound")->isEnabled());
    EXPECT_FALSE(editor("CopyChars")->isEnabled());

    pick(editor("Positioning"), 3); // "Match # - End of Line" with "Until End of Line"
    // Picking a positioning moves DataRules with it: 3 for 3, and 2 again when Positioning goes
    // back to 2.
    EXPECT_EQ(cursor().value("DataRules").toInt(), 3);
    pick(editor("Positioning"), 2); // and back
    EXPECT_EQ(cursor().value("DataRules").toInt(), 2);

    // Positioning 4 enables Row and relabels the inspector's third row, column 0, as "Offset
    // Line". Positioning 0 restores "Line" and disables Token.
    pick(editor("Positioning"), 4);
    EXPECT_TRUE(editor("Row")->isEnabled());
    EXPECT_EQ(rules().inspector().item(2, 0)->text(), s("Offset Line"));
    pick(editor("Positioning"), 0);
    EXPECT_EQ(rules().inspector().item(2, 0)->text(), s("Line"));
    EXPECT_FALSE(editor("Token")->isEnabled());

    // DataRules 1 needs an end marker, so UntilFound and ForwardCopy become editable.
    pick(editor("DataRules"), 1);
    EXPECT_TRUE(editor("UntilFound")->isEnabled());
    EXPECT_TRUE(editor("ForwardCopy")->isEnabled());
    pick(editor("DataRules"), 6); // an address rule names itself and fills its own fields
    EXPECT_EQ(cursor().value("DataItem").toString(), s("City, State Zip Country"));
    EXPECT_FALSE(editor("ForwardCopy")->isEnabled());
    // Leaving the address rule clears the name it filled in.
    pick(editor("DataRules"), 2);
    EXPECT_TRUE(cursor().isNull("DataItem"));
}

TEST_F(TBuildEmailParserFormTest, AFieldNameServesOneRulePerGroupAndCancelGivesItBack) {
    const int parser = addParser("PayBridge");
    addRule(parser, {{"Token", "Name:"}, {"DataItem", "LastName"}});
    addRule(parser, {{"Token", "Mail:"}, {"DataItem", "EMail"}});
    editorFor(parser);
    goToRule("EMail");
    rules().editRecord();
    m_prompt.clear();
    // Another rule in this group already has LastName, so the take is refused with a prompt and
    // DataItem keeps its value.
    rules().takeDataItem(Source::User, "LastName");
    EXPECT_EQ(m_prompt.lastShown(), s("LastName is already being used in this group"));
    EXPECT_EQ(cursor().value("DataItem").toString(), s("EMail"));
    rules().takeDataItem(Source::Registrations, "EMail"); // the same name in another group
    // The group chosen is stored in DataItemTable, here 1 for Registrations.
    EXPECT_EQ(cursor().value("DataItemTable").toInt(), 1);
    rules().takeDataItem(Source::User, "Phone");
    // Cancelling drops the Phone taken in the edit, and the stored rule still reads EMail.
    rules().cancelChanges();
    EXPECT_EQ(rulesOf(parser)[1].text("DataItem"), s("EMail"));

    // Phone is free again, and the rule's own name came back to it.
    goToRule("LastName");
    rules().editRecord();
    m_prompt.clear();
    // No prompt here, so the cancelled take of Phone left no claim on the name.
    rules().takeDataItem(Source::User, "Phone");
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    rules().takeDataItem(Source::User, "EMail");
    EXPECT_EQ(m_prompt.lastShown(), s("EMail is already being used in this group"));
    ASSERT_TRUE(rules().saveChanges());

    // A deleted rule's name is free.
    m_prompt.setNextAnswer(Answer::Yes);
    goToRule("EMail");
    rules().deleteRecord();
    EXPECT_EQ(m_prompt.lastShown(), s("Delete EMail?"));
    // Deleting one of the two rules brings HasItems down to 1.
    EXPECT_EQ(rows("EMailParsers").front().integer("HasItems"), 1);
    rules().addRecord();
    m_prompt.clear();
    rules().takeDataItem(Source::User, "EMail");
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(TBuildEmailParserFormTest, ATokenEndingInABlankKeepsItThroughTheMarker) {
    const int parser = addParser("PayBridge");
    editorFor(parser);
    rules().addRecord();
    rules().takeDataItem(Source::User, "LastName");
    // Types into the Token editor as keystrokes, leaving a trailing blank.
    type(editor("Token"), "Total ");
    ASSERT_TRUE(rules().saveChanges());
    // The stored token gets a marker character after the trailing blank, while the editor shows
    // the text without it.
    EXPECT_EQ(rulesOf(parser)[0].text("Token"), s("Total ") + QChar(0xFF));
    EXPECT_EQ(rules().inspector().editorText("Token"), s("Total "));

    // Copy starts a new rule like this one but without its field.
    rules().copyRule();
    EXPECT_EQ(cursor().state(), tv::CursorState::Insert);
    EXPECT_TRUE(cursor().isNull("DataItem"));
    // The copy takes the stored token with its marker, not the edited text.
    EXPECT_EQ(cursor().value("Token").toString(), s("Total ") + QChar(0xFF));
    rules().cancelChanges();
}

TEST_F(TBuildEmailParserFormTest, ReplaceAsksAndReportsAndABadFileKeepsTheRules) {
    // The imported parser starts with 12 rules, the count every step below expects to keep or
    // replace.
    const int parser = importParser("parsers/PayBridge.EMP");
    editorFor(parser);
    QTemporaryDir dir;
    const QString broken = dir.filePath("Broken.PIT");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Positioning\xC3\xBE"
               "DataItem\r\n12\xC3\xBE"
               "City\r\n");
    file.close();

    // Answering No to the confirmation leaves all 12 rules.
    m_prompt.setNextAnswer(Answer::No);
    rules().replaceRulesFrom(testData("parsers/SoftMart.pit"));
    EXPECT_EQ(m_prompt.lastShown(), s("Replace all of these Rules?"));
    EXPECT_EQ(rulesOf(parser).size(), 12u);

    m_prompt.setNextAnswer(Answer::Yes);
    // The answer is Yes, but the bad file is refused before anything is removed, so the count
    // stays 12.
    rules().replaceRulesFrom(broken);
    EXPECT_EQ(m_prompt.lastShown(), s("line 2: Positioning 12 is outside 0 to 6"));
    EXPECT_EQ(rulesOf(parser).size(), 12u);

    m_prompt.setNextAnswer(Answer::Yes);
    rules().replaceRulesFrom(testData("parsers/SoftMart.pit"));
    // The report gives the old and new counts; HasItems and the title then follow the new 8.
    EXPECT_EQ(m_prompt.lastShown(), s("12 Parser Rule(s) replaced with 8 Updated Rule(s)"));
    EXPECT_EQ(rulesOf(parser).size(), 8u);
    EXPECT_EQ(rows("EMailParsers").front().integer("HasItems"), 8);
    EXPECT_EQ(rules().windowTitle(), s("8 EMail Parser Rules"));
}

TEST_F(TBuildEmailParserFormTest, ClosingDuringAnEditAsksToSave) {
    const int parser = addParser("PayBridge");
    addRule(parser, {{"Token", "Name:"}, {"DataItem", "LastName"}});
    editorFor(parser);
    rules().editRecord();
    clearText(editor("Token"));
    type(editor("Token"), "Surname:");
    m_prompt.setNextAnswer(Answer::No);
    // Closing the dialog while a rule is edited prompts to save, and No discards the typed token.
    m_editor->reject();
    EXPECT_EQ(m_prompt.lastShown(), s("Save Changes?"));
    EXPECT_FALSE(m_editor->isVisible());
    EXPECT_EQ(rulesOf(parser)[0].text("Token"), s("Name:"));
}

TEST_F(TBuildEmailParserFormTest, TheTestBenchMarksChangedValuesAndFlagsASampleThatLostItsLastName) {
    const int parser = importParser("parsers/SoftMart.EMP");
    editorFor(parser);
    // Queues the file that the sample dialog of addFromFile will be given.
    m_prompt.setNextFile(testData("mail/softmart-order.eml"));
    m_editor->samples().addFromFile();
    ASSERT_EQ(m_editor->samples().list().count(), 1);
    // The bench has one column per sample and one row per OrderField.
    auto& values = m_editor->values();
    ASSERT_EQ(values.columnCount(), 1);
    // Baseline value under the saved rules, compared again after cancel.
    const QString lastName = values.valueText(0, OrderField::LastName);
    EXPECT_FALSE(lastName.isEmpty());
    EXPECT_FALSE(values.isFlagged(0));
    EXPECT_FALSE(values.isChanged(0, OrderField::LastName));

    goToRule("LastName");
    rules().editRecord();
    clearText(editor("Token"));
    type(editor("Token"), "Surname:");
    // The bench reruns on each edit, without a save. Only the LastName cell is marked changed, and
    // the sample is flagged because LastName came out empty.
    EXPECT_TRUE(values.isChanged(0, OrderField::LastName));
    EXPECT_FALSE(values.isChanged(0, OrderField::ProductID));
    EXPECT_TRUE(values.isFlagged(0));
    // item(row, column) takes the OrderField as the row and the sample as the column.
    EXPECT_EQ(values.item(int(OrderField::LastName), 0)->background().color(),
              tv::SampleValuesTable::kMissingColor);

    // Cancel restores the saved rule, and with it the old value and an unflagged sample.
    rules().cancelChanges();
    EXPECT_FALSE(values.isChanged(0, OrderField::LastName));
    EXPECT_FALSE(values.isFlagged(0));
    EXPECT_EQ(values.valueText(0, OrderField::LastName), lastName);

    // Saved, the change is the new saved state: no longer marked, still flagged. (The rule ends
    // at a blank, which the editor refuses; it gets a visible end first.)
    goToRule("LastName");
    rules().editRecord();
    clearText(editor("Token"));
    type(editor("Token"), "Surname:");
    clearText(editor("UntilFound"));
    type(editor("UntilFound"), ">");
    // The last prompt is streamed so a refused save shows its reason.
    ASSERT_TRUE(rules().saveChanges()) << m_prompt.lastShown().toStdString();
    EXPECT_FALSE(values.isChanged(0, OrderField::LastName));
    EXPECT_TRUE(values.isFlagged(0));

    // The samples are stored with the parser and come back with the editor.
    m_editor.reset();
    editorFor(parser);
    EXPECT_EQ(m_editor->values().columnCount(), 1);
    EXPECT_EQ(m_editor->values().horizontalHeaderItem(0)->text(), s("softmart-order.eml"));
    // Yes confirms the removal, which also deletes the stored sample, as loadSamples shows.
    m_prompt.setNextAnswer(Answer::Yes);
    m_editor->samples().removeCurrent();
    EXPECT_EQ(m_editor->values().columnCount(), 0);
    EXPECT_TRUE(tv::loadSamples(db(), parser).empty());
}

} // namespace
