/*
 * Tests reading parser files into the database and using the parsers on mails. importParserFiles
 * takes .EMP parser files with their .PIT rule files and reports counts, messages and the files it
 * passed over. loadParsers turns the stored rows into EmailParser values. selectParser, runParser,
 * applyOrderDefaults and lookUpCodeRecord then carry a mail from the choice of parser to filled
 * OrderValues. Helpers write small exchange pairs into the test folder and read fixture mails with
 * just enough header handling. A file refused for a bad rule must leave no rows behind.
 */
#include "core/parsing/ParserImport.h"

#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableSetup.h"
#include "core/data/TableStore.h"
#include "core/mail/in/MailDate.h"
#include "core/orders/OrderDefaults.h"
#include "core/parsing/ParserLoader.h"
#include "core/parsing/ParserSelection.h"
#include "core/parsing/ParsingEngine.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tv {
namespace {

QString parserFile(const char* name) {
    return QStringLiteral(TALLYVANE_TEST_DATA "/parsers/") + name;
}

class ParserImport : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_db = std::make_unique<Database>(databaseFile(m_dir.path()));
        prepareTables(*m_db);
    }

    // Here a default filter is used to count every row of a table.
    std::vector<Record> rows(const char* table, const Filter& filter = {}) const {
        return TableStore(*m_db, schema::table(QLatin1String(table))).select(filter);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};

TEST_F(ParserImport, BringsInParsersWithTheirRulesAndCountsOnlyFilesWithRules) {
    const auto result = importParserFiles(
        *m_db, {parserFile("PayBridge.EMP"), parserFile("SoftMart.EMP"), parserFile("Orphan.EMP")});
    // Three files are given but two are counted, because the file without a rule file adds a
    // parser with no rules.
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.messages, QStringList{"2 Email Parser(s) imported"});
    EXPECT_TRUE(result.passedOver.isEmpty());

    const auto parsers = loadParsers(*m_db);
    ASSERT_EQ(parsers.size(), 3u);
    EXPECT_EQ(parsers[0].description, QLatin1String("PayBridge Orders"));
    EXPECT_EQ(parsers[0].fromEmail, QLatin1String("orders@paybridge.example"));
    EXPECT_TRUE(parsers[0].partialMatch);
    EXPECT_EQ(parsers[0].dateOrder, DateOrder::ShortFormat); // files before the date order
    // The twelve rules read back agree with the stored HasItems of 12.
    EXPECT_EQ(parsers[0].rules.size(), 12u);
    EXPECT_EQ(parsers[0].hasItems, 12);
    EXPECT_EQ(parsers[1].rules.size(), 8u);
    EXPECT_TRUE(parsers[1].fromEmail.isEmpty());
    // Without its rule file the parser stays, without rules.
    EXPECT_EQ(parsers[2].description, QLatin1String("Orphan"));
    EXPECT_TRUE(parsers[2].rules.empty());
    EXPECT_EQ(parsers[2].hasItems, 0);

    // The end marker is kept as stored and dropped for use.
    const auto stored = rows("EMailParserItems", Filter::equals("DataItem", "ProductID") &&
                                                     Filter::equals("ParserNum", parsers[0].parserNum));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text("Token"), QString("Product ID:     ") + QChar(0xFF));
    // The rule in use keeps the trailing blanks but loses the 0xFF end marker that the stored
    // Token still has.
    EXPECT_EQ(parsers[0].rules[0].token, QLatin1String("Product ID:     "));
}

TEST_F(ParserImport, ADuplicateDescriptionBringsInNothingFromThatFile) {
    importParserFiles(*m_db, {parserFile("PayBridge.EMP")});
    const auto again = importParserFiles(*m_db, {parserFile("PayBridge.EMP"), parserFile("Nowhere.EMP")});
    // The second try adds nothing: one parser and its 12 rules remain from the first import.
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.messages, QStringList{"duplicate Parser, can't import " + parserFile("PayBridge.EMP")});
    EXPECT_EQ(again.passedOver.size(), 1);
    EXPECT_EQ(rows("EMailParsers").size(), 1u);
    EXPECT_EQ(rows("EMailParserItems").size(), 12u);
}

// A parser file and its rule file in the test folder; the rules are header plus lines, fields
// separated by character 254, as exchange files are.
QString writeExchangePair(const QTemporaryDir& dir, const QString& name, const QStringList& ruleLines) {
    const QString separator(QChar(0xFE));
    auto write = [&](const QString& fileName, const QStringList& lines) {
        QFile file(dir.filePath(fileName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Lines are joined with CRLF and every '|' becomes the 254 separator, including any '|'
        // that appears inside a value.
        file.write(lines.join("\r\n").replace('|', separator).toUtf8());
        return file.fileName();
    };
    write(name + ".PIT",
          QStringList{"Positioning|DataRules|Row|Col|Match|Token|CopyChars|DataItem|DataItemTable"} +
              ruleLines);
    // The parser file claims HasItems 2 and names this file's base name, and the path returned is
    // the parser file.
    return write(name + ".EMP", {"Description|Subject|PartialMatch|HasItems|FromEmail",
                                 name + "|Order|False|2|orders@example.com"});
}

TEST_F(ParserImport, RuleNumbersOutsideTheEditorsRangeRefuseTheWholeFileNamingTheLine) {
    const QString good = "1|2|0|0|1|Name: |1|LastName|0";
    struct Case {
        const char* line;
        const char* reason;
    };
    // Ranges shown: Positioning 0 to 6, DataRules 0 to 7, Row and Col -99999 to 99999, Match and
    // CopyChars 0 to 99999, DataItemTable 0 to 2. 99999999999 does not fit an int, so it is
    // reported as not a whole number rather than as out of range.
    const Case cases[] = {
        {"7|2|0|0|1|x|1|City|0", "line 3: Positioning 7 is outside 0 to 6"},
        {"-2147483648|2|0|0|1|x|1|City|0", "line 3: Positioning -2147483648 is outside 0 to 6"},
        {"1|8|0|0|1|x|1|City|0", "line 3: DataRules 8 is outside 0 to 7"},
        {"4|2|2147483647|0|1|x|1|City|0", "line 3: Row 2147483647 is outside -99999 to 99999"},
        {"4|2|0|-2147483648|1|x|1|City|0", "line 3: Col -2147483648 is outside -99999 to 99999"},
        {"1|2|0|0|-1|x|1|City|0", "line 3: Match -1 is outside 0 to 99999"},
        {"1|0|0|0|1|x|2147483647|City|0", "line 3: CopyChars 2147483647 is outside 0 to 99999"},
        {"1|0|0|0|1|x|-5|City|0", "line 3: CopyChars -5 is outside 0 to 99999"},
        {"1|2|0|0|1|x|1|City|3", "line 3: DataItemTable 3 is outside 0 to 2"},
        {"1|2|0|0|1|x|1|City|-1", "line 3: DataItemTable -1 is outside 0 to 2"},
        {"1|2|0|0|1|x|99999999999|City|0", "line 3: CopyChars is not a whole number: 99999999999"},
    };
    for (const Case& c : cases) {
        const QString parserFile = writeExchangePair(m_dir, "Hostile", {good, c.line});
        const auto result = importParserFiles(*m_db, {parserFile});
        EXPECT_EQ(result.imported, 0) << c.line;
        EXPECT_EQ(result.passedOver, QStringList{parserFile + ": " + c.reason}) << c.line;
        // Nothing of the file stays behind, so a corrected file imports without a clash.
        EXPECT_TRUE(rows("EMailParsers").empty()) << c.line;
        EXPECT_TRUE(rows("EMailParserItems").empty()) << c.line;
    }

    // Values at both ends of every range are accepted, and the second rule keeps its extreme Row
    // and Match.
    const QString edges = writeExchangePair(
        m_dir, "Edges", {"0|2|99999|1|0|x|99999|City|2", "6|0|-99999|-99999|99999|x|0|Zip|0"});
    EXPECT_EQ(importParserFiles(*m_db, {edges}).imported, 1);
    const auto parsers = loadParsers(*m_db);
    ASSERT_EQ(parsers.size(), 1u);
    ASSERT_EQ(parsers[0].rules.size(), 2u);
    EXPECT_EQ(parsers[0].rules[1].row, -99999);
    EXPECT_EQ(parsers[0].rules[1].match, 99999);
}

// A plain single-part mail, read just far enough for these fixtures.
struct FixtureMail {
    QString senderAddress, subject, date;
    QString body;
};

// The sender is the text inside angle brackets and the subject is everything after its 9-character
// label. Without a blank line, split is -1, so the loop sees every line and the body is the text
// from index 1 onward.
FixtureMail readMail(const char* name) {
    QFile file(QStringLiteral(TALLYVANE_TEST_DATA "/mail/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString all = QString::fromLatin1(file.readAll());
    const qsizetype split = all.indexOf(QLatin1String("\n\n"));
    FixtureMail mail;
    for (const QString& line : all.left(split).split('\n')) {
        if (line.startsWith("From: "))
            mail.senderAddress = QRegularExpression("<(.*)>").match(line).captured(1);
        else if (line.startsWith("Subject: "))
            mail.subject = line.mid(9);
        else if (line.startsWith("Date: "))
            mail.date = line.mid(6);
    }
    mail.body = all.mid(split + 2);
    return mail;
}

TEST_F(ParserImport, OrderMailsAreRecognisedAndParsed) {
    importParserFiles(*m_db, {parserFile("PayBridge.EMP"), parserFile("SoftMart.EMP")});
    Record code = TableStore(*m_db, schema::table("ProductIDs")).newRecord();
    code.setValue("ProductNum", "SW-100");
    code.setValue("RegistrationID", "WS3-7HK2-99QX");
    code.setValue("UserNum", 4); // already given out: still found
    TableStore(*m_db, schema::table("ProductIDs")).insert(code);

    const auto parsers = loadParsers(*m_db);
    // Returns nullopt when no parser matches the sender and subject; otherwise it runs the rules,
    // fills defaults from the mail's date with U.S.A. and month-first order, and then looks up the
    // code record.
    auto parse = [&](const char* name) -> std::optional<OrderValues> {
        const FixtureMail mail = readMail(name);
        const EmailParser* parser = selectParser(parsers, mail.senderAddress, mail.subject);
        if (!parser)
            return std::nullopt;
        OrderValues values = runParser(*parser, MailText::fromBody(mail.body));
        applyOrderDefaults(values, {parseMailDate(mail.date)->date(), "U.S.A.", DateOrder::MonthDayYear});
        lookUpCodeRecord(*m_db, values);
        return values;
    };

    const auto pay = parse("paybridge-order.eml");
    ASSERT_TRUE(pay.has_value());
    const std::pair<OrderField, const char*> payExpected[] = {
        {OrderField::LastName, "Smith"},
        {OrderField::FirstName, "John"},
        {OrderField::Address1, "12 Main Street"},
        {OrderField::Address2, "Apt 4"},
        {OrderField::City, "Springfield"},
        {OrderField::State, "IL"},
        {OrderField::Zip, "62704"},
        {OrderField::Country, "U.S.A."},
        {OrderField::Phone, "555-0100"},
        {OrderField::EMail, "john.smith@example.com"},
        {OrderField::ProductID, "SW-100"},
        {OrderField::Quantity, "1"},
        {OrderField::Price, "29.95"},
        {OrderField::RegistrationID, "WS3-7HK2-99QX"},
    };
    for (const auto& [field, text] : payExpected)
        EXPECT_EQ(pay->text(field), QLatin1String(text)) << orderFieldName(field).toStdString();
    EXPECT_EQ(pay->dateBought, QDate(2003, 12, 12));
    // The lookup links the order to the ProductIDs row inserted above, matched by product and
    // registration code.
    EXPECT_EQ(pay->productIdNum, code.integer("ProductIDNum"));

    const auto soft = parse("softmart-order.eml");
    ASSERT_TRUE(soft.has_value());
    const std::pair<OrderField, const char*> softExpected[] = {
        {OrderField::FirstName, "Anna"},
        {OrderField::LastName, "Keller"},
        {OrderField::EMail, "anna.keller@example.de"},
        {OrderField::Address1, "Hauptstrasse 5"},
        {OrderField::City, "Berlin"},
        {OrderField::State, ""},
        {OrderField::Zip, "10115"},
        {OrderField::Country, "Germany"},
        {OrderField::ProductID, "SW-100"},
        {OrderField::Quantity, "2"},
        {OrderField::Price, "24.50"},
        {OrderField::RegistrationID, "WS3-AAAA-BBBB"},
    };
    for (const auto& [field, text] : softExpected)
        EXPECT_EQ(soft->text(field), QLatin1String(text)) << orderFieldName(field).toStdString();
    EXPECT_FALSE(soft->isFilled(OrderField::Address2));
    EXPECT_EQ(soft->dateBought, QDate(2004, 12, 25)); // from the mail's date
    // No ProductIDs row holds this order's registration code, so no number is set.
    EXPECT_FALSE(soft->productIdNum.has_value());

    // The newsletter matches no parser, so the lambda returns nothing.
    EXPECT_FALSE(parse("softmart-newsletter.eml").has_value());
}

TEST(OrderDefaults, FillTheDateAndCountryOnlyWhenTheRulesLeftThemEmpty) {
    const OrderDefaults dayFirst{QDate(2004, 1, 5), "Germany", DateOrder::DayMonthYear};
    OrderValues empty;
    applyOrderDefaults(empty, dayFirst);
    EXPECT_EQ(empty.dateBought, QDate(2004, 1, 5));
    EXPECT_EQ(empty.text(OrderField::Country), QLatin1String("Germany"));

    OrderValues filled;
    filled.set(OrderField::DateBought, "3.2.04");
    filled.set(OrderField::Country, "Austria");
    applyOrderDefaults(filled, dayFirst);
    // With day-first order, "3.2.04" becomes 3 February 2004 rather than the default date.
    EXPECT_EQ(filled.dateBought, QDate(2004, 2, 3));
    EXPECT_EQ(filled.text(OrderField::Country), QLatin1String("Austria"));

    // An order whose date was read gives no refusal.
    EXPECT_FALSE(unreadOrderRefusal(filled));

    // A date text that does not fit is left empty, not replaced by the mail's date, and an
    // order without review is refused naming the text.
    OrderValues unreadable;
    unreadable.set(OrderField::DateBought, "next Tuesday");
    // An empty country counts as unfilled and receives the default.
    unreadable.set(OrderField::Country, "");
    applyOrderDefaults(unreadable, dayFirst);
    EXPECT_FALSE(unreadable.dateBought.isValid());
    EXPECT_TRUE(unreadable.dateUnreadable());
    EXPECT_TRUE(unreadOrderRefusal(unreadable)->message.contains("\"next Tuesday\""));
    EXPECT_EQ(unreadable.text(OrderField::Country), QLatin1String("Germany"));

    OrderValues blank;
    // A date text of only blanks counts as empty, so it gets the default date and is not flagged
    // as unreadable.
    blank.set(OrderField::DateBought, "  ");
    applyOrderDefaults(blank, dayFirst);
    EXPECT_EQ(blank.dateBought, QDate(2004, 1, 5));
    EXPECT_FALSE(blank.dateUnreadable());
}

} // namespace
} // namespace tv
