/*
 * Tests moving parsers through exchange files. exportParser writes a parser file plus a .PIT rule
 * file beside it, importParserFiles reads such files back, replaceParserRules swaps a parser's
 * rules for a rule file, and samples with SampleOutcome compare what a saved and an edited parser
 * fill from a mail. Each test gets a fresh database in a temporary folder, with its tables
 * prepared in SetUp. The helpers read rules in index order and turn them into text, so a round
 * trip can be compared field for field. addAwkwardParser stores values chosen to stress quoting,
 * blanks, end markers and nulls.
 */
#include "core/data/CodeTexts.h"
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "core/parsing/ExchangeFile.h"
#include "core/parsing/ParserExport.h"
#include "core/parsing/ParserImport.h"
#include "core/parsing/ParserLoader.h"
#include "core/parsing/ParserRecords.h"
#include "core/parsing/ParserSamples.h"
#include "core/parsing/SampleOutcome.h"
#include "support/QStringPrinter.h"
#include "support/SmallDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

QString testFile(const char* name) {
    return QStringLiteral(TALLYVANE_TEST_DATA "/") + QString::fromUtf8(name);
}

// A file that cannot be opened reads as empty, so a vanished file shows up as a mismatch against
// the bytes it had before.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ParserExchange : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_db = std::make_unique<Database>(databaseFile(m_dir.path()));
        prepareTables(*m_db);
    }

    TableStore store(const char* table) const {
        return TableStore(*m_db, schema::table(QLatin1String(table)));
    }
    // Rules are read through the named index, so both sides of a comparison list them in the same
    // order.
    std::vector<Record> rulesOf(int parserNum) const {
        return store("EMailParserItems")
            .select(Filter::equals("ParserNum", parserNum), QStringLiteral("EMailParserItemsTableIndex1"));
    }
    int parserNamed(const QString& description) const {
        const auto found = store("EMailParsers").select(Filter::equals("Description", description));
        // 0 means no parser with that description; the round trip asserts against it before using
        // the number.
        return found.empty() ? 0 : found.front().integer("ParserNum");
    }
    // Every stored field of the rules but their numbers, as text, to compare byte for byte.
    QStringList ruleTexts(int parserNum) const {
        QStringList texts;
        for (const Record& rule : rulesOf(parserNum)) {
            QStringList fields;
            for (const FieldDef& field : rule.def().fields) {
                // The two number fields are skipped because a re-import assigns new numbers.
                // Writing <null> keeps a null value apart from an empty text.
                if (field.name != "ParserItem" && field.name != "ParserNum")
                    fields << field.name + "=" + (rule.isNull(field.name) ? "<null>" : rule.text(field.name));
            }
            texts << fields.join('|');
        }
        return texts;
    }
    // A parser with a rule whose texts carry what a file could get wrong: quotes, blanks at
    // both ends with the end marker, non-Latin letters, an empty text beside a null one.
    int addAwkwardParser() {
        // HasItems is set to 2 to match the two rules stored below. The description and subject
        // carry quotes, a leading and trailing blank, and non-Latin letters.
        Record parser = store("EMailParsers").newRecord();
        parser.setValue("Description", "Awkward \"quoted\" ÿ");
        parser.setValue("Subject", " Order: \"№ 5\" ");
        parser.setValue("PartialMatch", true);
        parser.setValue("HasItems", 2);
        parser.setValue("FromEmail", QVariant());
        // A date order other than the ShortFormat default is used, so the round trip has to carry
        // the field.
        parser.setValue("DateOrder", int(DateOrder::YearMonthDay));
        store("EMailParsers").insert(parser);
        const int number = parser.integer("ParserNum");
        // In the first rule, Col sits on the 99999 edge of the accepted range. Its Token ends in
        // blanks followed by the 0xFF end marker, and UntilFound is just two quote characters. The
        // second rule has an empty Token and leaves Match, CopyChars and the flag fields unset, so
        // they stay null.
        for (const QVariantMap& values : {QVariantMap{{"Positioning", 4},
                                                      {"DataRules", 1},
                                                      {"Row", -3},
                                                      {"Col", 99999},
                                                      {"Match", 2},
                                                      {"Token", QString("\"Name\":  ") + QChar(0xFF)},
                                                      {"UntilFound", "\"\""},
                                                      {"CopyChars", 0},
                                                      {"DataItem", "LastName"},
                                                      {"DataItemTable", 0},
                                                      {"ForwardCopy", false},
                                                      {"MatchCaseSensitive", true},
                                                      {"MatchWholeWords", false},
                                                      {"UntilFoundCaseSensitive", false},
                                                      {"UntilFoundWholeWords", true}},
                                          QVariantMap{{"Positioning", 0},
                                                      {"DataRules", 6},
                                                      {"Row", 1},
                                                      {"Col", 1},
                                                      {"Token", ""},
                                                      {"DataItem", "City, State Zip Country"},
                                                      {"DataItemTable", 0}}}) {
            Record rule = store("EMailParserItems").newRecord();
            rule.setValue("ParserNum", number);
            for (auto it = values.begin(); it != values.end(); ++it)
                rule.setValue(it.key(), it.value());
            store("EMailParserItems").insert(rule);
        }
        return number;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};

TEST_F(ParserExchange, ExportedParsersImportAgainWithTheSameRulesByteForByte) {
    importParserFiles(*m_db, {testFile("parsers/PayBridge.EMP"), testFile("parsers/SoftMart.EMP"),
                              testFile("parsers/SoftMartRefund.EMP")});
    // Files written before refund parsers existed hold order parsers.
    EXPECT_EQ(loadParser(*m_db, parserNamed("SoftMart"))->refundKind, codes::noRefund);
    EXPECT_EQ(loadParser(*m_db, parserNamed("SoftMart Refund"))->refundKind, codes::refund);
    // The awkward parser is added after the imports, so the loop covers four parsers, the refund
    // one among them.
    addAwkwardParser();
    QTemporaryDir out;
    for (const EmailParser& parser : loadParsers(*m_db)) {
        const QStringList before = ruleTexts(parser.parserNum);
        const QString file = out.filePath(QString::number(parser.parserNum) + ".EMP");
        // The rule file is expected beside the parser file, with the same base name and .PIT.
        EXPECT_EQ(exportParser(*m_db, parser.parserNum, file),
                  out.filePath(QString::number(parser.parserNum) + ".PIT"));
        // The parser is deleted before re-import, because a duplicate description would make the
        // import refuse the file.
        deleteParser(*m_db, parser.parserNum);
        ASSERT_TRUE(rulesOf(parser.parserNum).empty());

        const auto result = importParserFiles(*m_db, {file});
        EXPECT_EQ(result.imported, 1) << result.passedOver.join('\n').toStdString();
        const int again = parserNamed(parser.description);
        ASSERT_NE(again, 0) << parser.description.toStdString();
        EXPECT_EQ(ruleTexts(again), before) << parser.description.toStdString();
        const auto reread = loadParser(*m_db, again);
        EXPECT_EQ(reread->subject, parser.subject);
        EXPECT_EQ(reread->fromEmail, parser.fromEmail);
        EXPECT_EQ(reread->partialMatch, parser.partialMatch);
        EXPECT_EQ(reread->dateOrder, parser.dateOrder);
        EXPECT_EQ(reread->refundKind, parser.refundKind);
        // hasItems after the import must equal the number of rules read back.
        EXPECT_EQ(reread->hasItems, int(before.size()));
    }
}

TEST_F(ParserExchange, AnExportThatCannotBeWrittenLeavesTheFilesThatWereThere) {
    const int awkward = addAwkwardParser();
    QTemporaryDir out;
    const QString file = out.filePath("Awkward.EMP");
    exportParser(*m_db, awkward, file);
    const QByteArray parserBytes = contentOf(file), ruleBytes = contentOf(out.filePath("Awkward.PIT"));

    // A text the form cannot carry refuses the export before anything is replaced.
    auto rule = rulesOf(awkward).front();
    // The token now holds a line break, which a line-based exchange file cannot carry.
    rule.setValue("Token", "two\nlines");
    store("EMailParserItems").update(rule);
    EXPECT_THROW(exportParser(*m_db, awkward, file), ExchangeFile::Error);
    // Both files keep their earlier bytes, so the refusal came before either one was opened for
    // replacing.
    EXPECT_EQ(contentOf(file), parserBytes);
    EXPECT_EQ(contentOf(out.filePath("Awkward.PIT")), ruleBytes);

    // A folder that does not exist throws ExchangeFile::Error, while an unknown parser number
    // throws std::out_of_range instead.
    EXPECT_THROW(exportParser(*m_db, awkward, out.filePath("missing/folder/X.EMP")), ExchangeFile::Error);
    EXPECT_THROW(exportParser(*m_db, 999, out.filePath("None.EMP")), std::out_of_range);
}

TEST_F(ParserExchange, AFullDiskStopsTheExportAndKeepsTheEarlierFiles) {
    test::SmallDisk disk(64);
    // The test is skipped where SmallDisk cannot provide its small filesystem.
    if (!disk.available())
        GTEST_SKIP() << "no tmpfs here";
    importParserFiles(*m_db, {testFile("parsers/PayBridge.EMP")});
    const int parser = loadParsers(*m_db).front().parserNum;
    const QString file = disk.path() + "/PayBridge.EMP";
    exportParser(*m_db, parser, file);
    const QByteArray ruleBytes = contentOf(disk.path() + "/PayBridge.PIT");
    QFile filler(disk.path() + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    // The filler is written until a write or a flush fails, which leaves the disk with no room.
    while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
    }
    filler.close();
    auto rule = rulesOf(parser).front();
    // A 240-character token makes the new rule file larger than the old one, so the write has to
    // run out of space.
    rule.setValue("Token", QString(240, 'y'));
    store("EMailParserItems").update(rule);
    EXPECT_THROW(exportParser(*m_db, parser, file), ExchangeFile::Error);
    // The earlier rule file must survive unchanged even though the export failed partway.
    EXPECT_EQ(contentOf(disk.path() + "/PayBridge.PIT"), ruleBytes);
}

TEST_F(ParserExchange, ReplacedRulesComeWholeFromAFileOrNotAtAll) {
    importParserFiles(*m_db, {testFile("parsers/PayBridge.EMP")});
    const int parser = loadParsers(*m_db).front().parserNum;
    const QStringList before = ruleTexts(parser);
    QTemporaryDir dir;
    // The lambda returns the full path, so each case below is a path to hand to
    // replaceParserRules.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray sep("\xC3\xBE"); // character 254 in UTF-8
    // The cases are a missing file, an empty file, a Positioning value that is not a number, and
    // Positioning 9, which is above the 0 to 6 range. In the last two, the first rule line is
    // valid and only the second is bad.
    const QString cases[] = {
        dir.filePath("missing.PIT"),
        write("empty.PIT", ""),
        write("notanumber.PIT", "Positioning" + sep + "DataItem\r\n1" + sep + "City\r\nx" + sep + "Zip\r\n"),
        write("outofrange.PIT", "Positioning" + sep + "DataItem\r\n1" + sep + "City\r\n9" + sep + "Zip\r\n"),
    };
    for (const QString& bad : cases) {
        EXPECT_ANY_THROW(replaceParserRules(*m_db, parser, bad)) << bad.toStdString();
        EXPECT_EQ(ruleTexts(parser), before) << bad.toStdString();
        // After each failure the stored count stays at the original 12, together with the rule
        // texts.
        EXPECT_EQ(loadParser(*m_db, parser)->hasItems, 12);
    }

    const RulesReplaced replaced = replaceParserRules(*m_db, parser, testFile("parsers/SoftMart.pit"));
    // The counts give 12 rules before and 8 after, and the rule rows and hasItems must agree with
    // that 8.
    EXPECT_EQ(replaced.oldCount, 12);
    EXPECT_EQ(replaced.newCount, 8);
    EXPECT_EQ(rulesOf(parser).size(), 8u);
    EXPECT_EQ(loadParser(*m_db, parser)->hasItems, 8);
}

TEST_F(ParserExchange, SamplesAreReadAsStoredMailsAndGoWithTheirParser) {
    importParserFiles(*m_db, {testFile("parsers/SoftMart.EMP")});
    const int parser = loadParsers(*m_db).front().parserNum;
    const ParserSample mail = addSampleFile(*m_db, parser, testFile("mail/softmart-order.eml"));
    // A sample takes its file name as its description, and its text starts at the body with no
    // mail headers.
    EXPECT_EQ(mail.description, "softmart-order.eml");
    EXPECT_TRUE(mail.text().text().startsWith("SOFTMART ORDER 5521\n"));
    EXPECT_FALSE(mail.text().text().contains("Subject:"));

    QTemporaryDir dir;
    QFile plain(dir.filePath("order.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("Name: Gr\xFC"
                "n\r\n"); // windows-1252, as an old export may be
    plain.close();
    // The carriage return is dropped and the single 0xFC byte is decoded as ü, so a non-UTF-8 file
    // still reads.
    EXPECT_EQ(addSampleFile(*m_db, parser, plain.fileName()).text().text(), "Name: Grün\n");
    // A missing file throws, and the count of 2 that follows shows the failed add stored nothing.
    EXPECT_THROW(addSampleFile(*m_db, parser, dir.filePath("none.eml")), std::runtime_error);
    EXPECT_EQ(loadSamples(*m_db, parser).size(), 2u);

    // Deleting the parser also removes its samples, leaving the samples table empty.
    deleteParser(*m_db, parser);
    EXPECT_TRUE(loadSamples(*m_db, parser).empty());
    EXPECT_EQ(store("EMailParserSamples").count(), 0);
}

TEST_F(ParserExchange, AnEditedRuleShowsWhichValuesChangedAndWhichKeyValuesItLost) {
    importParserFiles(*m_db, {testFile("parsers/SoftMart.EMP")});
    const int parser = loadParsers(*m_db).front().parserNum;
    const MailText sample = addSampleFile(*m_db, parser, testFile("mail/softmart-order.eml")).text();
    const EmailParser saved = *loadParser(*m_db, parser);

    // Comparing the saved parser with itself must show no changed field and no lost key field.
    const SampleOutcome unchanged(saved, saved, sample);
    for (int field = 0; field < kOrderFieldCount; ++field)
        EXPECT_FALSE(unchanged.changed(OrderField(field)));
    ASSERT_TRUE(unchanged.missingKeyFields().empty());

    // The last-name rule now looks for a token the mail does not hold.
    Record lastName =
        store("EMailParserItems")
            .select(Filter::equals("ParserNum", parser) && Filter::equals("DataItem", "LastName"))
            .front();
    // The record is changed only in memory and never updated in the table. loadParser is handed
    // the record so it uses it as the edited rule.
    lastName.setValue("Token", "Surname:");
    const EmailParser edited = *loadParser(*m_db, parser, &lastName);
    const SampleOutcome outcome(saved, edited, sample);
    EXPECT_TRUE(outcome.changed(OrderField::LastName));
    EXPECT_FALSE(outcome.changed(OrderField::FirstName));
    // The last name was filled before and is empty after the edit, so it is the one key field
    // reported as lost; the other fields stay as they were.
    EXPECT_EQ(outcome.missingKeyFields(), std::vector<OrderField>{OrderField::LastName});
}

} // namespace
} // namespace tv
