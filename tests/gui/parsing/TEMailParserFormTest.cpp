/*
 * Drives the parser list window over EMailParsers and its rule and sample tables. It checks
 * required fields and duplicate names on save, the guard on opening the rule editor, copying with
 * rules, deleting with rules and samples, and importing and exporting parser files. Rows are
 * mostly set up directly through the fixture, and setCaptionToRecordCount is called before the
 * window is used. Results are checked through the prompts recorded by m_prompt and the rows read
 * back from the database.
 */
#include "gui/parsing/TEMailParserForm.h"

#include "ParserWindowsFixture.h"
#include "core/parsing/ParserLoader.h"
#include "gui/framework/RecordView.h"
#include "gui/parsing/TBuildEmailParserForm.h"
#include "support_gui/ModalHelper.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using tv::TEMailParserForm;
using tv::test::s;
using tv::test::testData;
using Answer = tv::PromptService::Answer;

class TEMailParserFormTest : public tv::test::ParserWindowsFixture {
  protected:
    // Opens the parser window through the fixture under its registered name.
    TEMailParserForm& parsers() { return open<TEMailParserForm>("TEMailParserForm"); }
    QWidget* editor(const char* field) { return parsers().inspector().editor(s(field)); }
    // A refused save shows the required-field prompt and moves the inspector to that field. The
    // test calls this before each required field is filled, so Description is checked before
    // Subject.
    void expectRequired(const char* field) {
        EXPECT_FALSE(parsers().saveChanges());
        EXPECT_EQ(m_prompt.lastShown(), s("This field is required"));
        EXPECT_EQ(parsers().inspector().currentField(), s(field));
    }
};

TEST_F(TEMailParserFormTest, SaveAsksForDescriptionThenSubjectAndRefusesADuplicate) {
    EXPECT_EQ(parsers().windowTitle(), s("0 EMail Parsers"));
    parsers().addRecord();
    // Both required fields are marked while empty, and typing into Description clears its mark.
    EXPECT_TRUE(parsers().inspector().isMarked("Description"));
    EXPECT_TRUE(parsers().inspector().isMarked("Subject"));
    expectRequired("Description");
    type(editor("Description"), "SoftMart");
    EXPECT_FALSE(parsers().inspector().isMarked("Description"));
    expectRequired("Subject");
    type(editor("Subject"), "Sale");
    // The mails' date order starts as the short date format's, and is a pick of four.
    EXPECT_EQ(parsers().inspector().editorText("DateOrder"), s("Short Date Format"));
    // Entry 2 displays as "Month-Day-Year" and is stored as the integer 2.
    pick(editor("DateOrder"), 2);
    EXPECT_EQ(parsers().inspector().editorText("DateOrder"), s("Month-Day-Year"));
    ASSERT_TRUE(parsers().saveChanges());
    EXPECT_EQ(rows("EMailParsers").front().value("DateOrder"), QVariant(2));
    EXPECT_EQ(parsers().windowTitle(), s("1 EMail Parsers"));
    // The saved parser has no FromEmail, so the home counts it among parsers without a sender.
    EXPECT_EQ(m_home.data().parsersWithoutSender(), 1);
    // With no rules, the HasItems editor reads "None".
    EXPECT_EQ(parsers().inspector().editorText("HasItems"), s("None"));

    parsers().addRecord();
    // A description that differs only in case is refused with a single prompt.
    type(editor("Description"), "softmart");
    type(editor("Subject"), "Sale");
    m_prompt.clear();
    EXPECT_FALSE(parsers().saveChanges());
    EXPECT_EQ(m_prompt.shown().size(), 1);
    EXPECT_FALSE(parsers().isBrowsing()); // the record stays in edit
    parsers().cancelChanges();
    EXPECT_EQ(rows("EMailParsers").size(), 1u);
}

TEST_F(TEMailParserFormTest, TheRulesCommandNeedsASavedParser) {
    struct Case {
        bool addParser;
        bool startNew;
        const char* message;
    };
    // Cases share state. The first runs with no parser at all; the second adds a saved parser and
    // then starts an unsaved new record.
    for (const Case& c : {Case{false, false, "You need an Email Parser Record before doing this"},
                          Case{true, true, "Save a New Record before doing this"}}) {
        if (c.addParser)
            addParser("PayBridge");
        parsers().setCaptionToRecordCount();
        if (c.startNew)
            parsers().addRecord();
        m_prompt.clear();
        parsers().openRules();
        EXPECT_EQ(m_prompt.lastShown(), s(c.message));
        parsers().cancelChanges();
    }
    // With a saved parser the rule editor opens, modal.
    parsers().setCaptionToRecordCount();
    bool opened = false;
    // withModal runs the first lambda on the rule editor once the second lambda opens it modally.
    // reject() closes it so that openRules returns.
    tv::test::withModal<tv::TBuildEmailParserForm>(
        [&](tv::TBuildEmailParserForm& rules) {
            opened = true;
            EXPECT_EQ(rules.windowTitle(), s("0 EMail Parser Rules"));
            rules.reject();
        },
        [&] { parsers().openRules(); });
    EXPECT_TRUE(opened);
}

TEST_F(TEMailParserFormTest, CopyTakesTheRulesAlongAndAClashCopiesNothing) {
    const int original = importParser("parsers/PayBridge.EMP");
    const QString description = rows("EMailParsers").front().text("Description");
    parsers().setCaptionToRecordCount();
    // The copy's description gets a "(copy) " prefix, and its rules, HasItems of 12 and FromEmail
    // match the original.
    parsers().copyParser();
    ASSERT_EQ(rows("EMailParsers").size(), 2u);
    const auto copies = rows("EMailParsers", tv::Filter::equals("Description", "(copy) " + description));
    ASSERT_EQ(copies.size(), 1u);
    const int copy = copies.front().integer("ParserNum");
    EXPECT_EQ(rulesOf(copy).size(), rulesOf(original).size());
    EXPECT_EQ(copies.front().integer("HasItems"), 12);
    EXPECT_EQ(copies.front().text("FromEmail"), rows("EMailParsers").front().text("FromEmail"));

    // Copying the original again would make the same name: the storage error shows and nothing is added.
    parsers().cursor().locate({"ParserNum"}, {original});
    m_prompt.clear();
    parsers().copyParser();
    EXPECT_EQ(m_prompt.shown().size(), 1);
    EXPECT_TRUE(parsers().isBrowsing());
    EXPECT_EQ(rows("EMailParsers").size(), 2u);
    // 24 rules means the original's 12 plus the first copy's 12, with none from the refused copy.
    EXPECT_EQ(rows("EMailParserItems").size(), 24u);
}

TEST_F(TEMailParserFormTest, DeleteAsksAndTakesTheRulesAndSamplesAlong) {
    const int parser = importParser("parsers/PayBridge.EMP");
    // A sample row is added so the delete can be seen to remove samples as well.
    addRow("EMailParserSamples", {{"ParserNum", parser}, {"Description", "order.eml"}, {"Body", "Total: 5"}});
    parsers().setCaptionToRecordCount();
    m_prompt.setNextAnswer(Answer::No);
    parsers().deleteRecord();
    // The confirmation names the parser's description, and No leaves the parser in place.
    EXPECT_EQ(m_prompt.lastShown(), s("Delete PayBridge Orders?"));
    EXPECT_EQ(rows("EMailParsers").size(), 1u);

    m_prompt.setNextAnswer(Answer::Yes);
    parsers().deleteRecord();
    EXPECT_TRUE(rows("EMailParsers").empty());
    EXPECT_TRUE(rows("EMailParserItems").empty());
    EXPECT_TRUE(rows("EMailParserSamples").empty());
    EXPECT_EQ(parsers().windowTitle(), s("0 EMail Parsers"));
}

TEST_F(TEMailParserFormTest, ImportReportsWhatCameInAndABadFileChangesNothing) {
    QTemporaryDir dir;
    // Writes bytes to a file in the temporary folder and returns its full path.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(s(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // A folder named like a parser file cannot be read, for any user.
    const QString unreadable = dir.filePath("Folder.EMP");
    QDir().mkpath(unreadable);
    struct Case {
        QString file;
        QStringList messages;
        size_t parsersAfter;
    };
    // Cases run in order against the rows left by earlier ones. The first import succeeds and the
    // second is a duplicate. The parser without a rule file adds a row silently. The empty,
    // description-less and unreadable files add nothing and show no message.
    const Case cases[] = {
        {testData("parsers/PayBridge.EMP"), {"1 Email Parser(s) imported"}, 1},
        {testData("parsers/PayBridge.EMP"),
         {"duplicate Parser, can't import " + testData("parsers/PayBridge.EMP")},
         1},
        {testData("parsers/Orphan.EMP"), {}, 2}, // no rule file: the parser comes, no import is counted
        {write("Empty.EMP", ""), {}, 2},
        {write("NoDescription.EMP", "Subject\r\nOrder\r\n"), {}, 2},
        {unreadable, {}, 2},
    };
    parsers();
    for (const Case& c : cases) {
        const auto rulesBefore = rows("EMailParserItems");
        m_prompt.clear();
        m_prompt.setNextFile(c.file);
        parsers().importParsers();
        // Only the prompts after the first shown entry are compared with the expected messages.
        EXPECT_EQ(m_prompt.shown().mid(1), c.messages) << c.file.toStdString();
        EXPECT_EQ(rows("EMailParsers").size(), c.parsersAfter) << c.file.toStdString();
        // A silent or duplicate import must leave the rule table unchanged.
        if (c.messages.isEmpty() || c.messages.front().startsWith("duplicate")) {
            EXPECT_EQ(rows("EMailParserItems").size(), rulesBefore.size()) << c.file.toStdString();
        }
    }
    EXPECT_EQ(parsers().windowTitle(), s("2 EMail Parsers"));
    // Of the two parsers now stored, one has no sender.
    EXPECT_EQ(m_home.data().parsersWithoutSender(), 1);
}

TEST_F(TEMailParserFormTest, ExportWritesTheParserAndItsRulesBesideIt) {
    const int parser = importParser("parsers/SoftMart.EMP");
    parsers().setCaptionToRecordCount();
    QTemporaryDir dir;
    const QString file = dir.filePath("SoftMart.EMP");
    m_prompt.setNextFile(file);
    parsers().exportParser();
    // The rules file is written beside the parser file, with the same base name and a .PIT
    // extension.
    EXPECT_EQ(m_prompt.lastShown(),
              s("Email Parser exported to %1 and its rules to %2").arg(file, dir.filePath("SoftMart.PIT")));

    // A snapshot is taken before the delete, so the reimport can be compared rule by rule, in
    // order, on token, end marker and data item.
    const auto before = tv::loadParser(db(), parser);
    m_prompt.setNextAnswer(Answer::Yes);
    parsers().deleteRecord();
    m_prompt.setNextFile(file);
    parsers().importParsers();
    EXPECT_EQ(m_prompt.lastShown(), s("1 Email Parser(s) imported"));
    const auto again = tv::loadParsers(db());
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0].rules.size(), before->rules.size());
    for (size_t i = 0; i < again[0].rules.size(); ++i) {
        EXPECT_EQ(again[0].rules[i].token, before->rules[i].token);
        EXPECT_EQ(again[0].rules[i].untilFound, before->rules[i].untilFound);
        EXPECT_EQ(again[0].rules[i].dataItem, before->rules[i].dataItem);
    }
}

} // namespace
