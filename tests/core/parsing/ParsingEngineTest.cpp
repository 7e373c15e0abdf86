/*
 * Drives applyRule and runParser over a fixed six-line mail and checks what lands in OrderValues.
 * extract points every rule at the last-name field and turns an unfilled field into "(skipped)",
 * so an empty yield differs from none. One table walks the positioning and copy modes, and a
 * second feeds extreme integers into the numeric fields. The remaining tests cover data item
 * groups, the e-mail field's line-break cut, the order in which rules overwrite each other, and
 * the address copy rules.
 */
#include "core/parsing/ParsingEngine.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>
#include <limits>

namespace tv {
namespace {

// Positioning codes are plain ints because ParserRule keeps positioning as an int, which lets the
// hostile table pass values outside these codes.
constexpr int LineAndCol = 0, Match = 1, MatchBegin = 2, MatchEnd = 3, Offset = 4, BeginOffset = 5,
              EndOffset = 6;
// Copy modes for dataRules, whose direction is set separately by forwardCopy. The address tests
// pass the values 4 to 7 bare.
constexpr int Chars = 0, UntilFound = 1, ToLineEnd = 2, ToLineBegin = 3;

// The trailing comments count lines from 0, but a line/col rule counts from 1, so row 3 is "Price:
// 29.95 USD". The cross-line cases show the lines joined with "\n".
const QStringList kMail{
    "Order Notification",                         // 0
    "Username: jsmith  Name: John Smith (buyer)", // 1
    "Price: 29.95 USD",                           // 2
    "USD Total: 5",                               // 3
    "ababab X",                                   // 4
    "email: JOHN@EXAMPLE.COM",                    // 5
};

// What one rule yields into the last-name field; "(skipped)" when it yields nothing.
QString extract(ParserRule rule, const QStringList& lines = kMail) {
    // Every rule targets LastName in group 0, so cases differ only in how they position and copy.
    rule.dataItem = QStringLiteral("LastName");
    rule.dataItemTable = 0;
    OrderValues values;
    applyRule(rule, MailText(lines), values);
    // isFilled, not an empty text, separates a rule that yielded "" from one that yielded nothing.
    return values.isFilled(OrderField::LastName) ? values.text(OrderField::LastName)
                                                 : QStringLiteral("(skipped)");
}

struct RuleCase {
    const char* what;
    ParserRule rule;
    const char* expected;
};

// Lets gtest name a failing parameter by its label instead of dumping the struct's bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.what;
}

// Offset moves the cursor from the token's end, BeginOffset from the matched line's start and
// EndOffset from its end. "Price: " ends at index 7, so column 3 lands on 10 and two characters
// give "95". One row down with no column gives the whole next line. Row -1 with column 2 from
// "Total: " (ending at 11) starts at 13 on the price line, giving "USD". With ToLineBegin, an
// Offset rule yields the text before the token while the cursor stays in the matched line, and
// yields nothing once it leaves.
class CopyRules : public testing::TestWithParam<RuleCase> {};

// Occurrences are searched one character apart, so "abab" is found at 0 and again at 2 in "ababab
// X", leaving " X". Case-blind "name: " first hits inside "Username: ", giving "jsmith"; with
// whole words it skips to "Name: " and gives "John". MatchBegin puts the cursor at the line's
// start. MatchEnd with ToLineBegin yields the text before the token, and nothing when the token
// opens the line.
TEST_P(CopyRules, YieldTheExpectedText) {
    EXPECT_EQ(extract(GetParam().rule), QString::fromUtf8(GetParam().expected)) << GetParam().what;
}

// Columns count from 1. In the 16-character "Price: 29.95 USD", column 8 is the '2', column 17
// sits just past the end and yields "", and column 18 yields nothing. A back copy from a line/col
// cursor includes the cursor: column 12 is the last '5', so five back give "29.95". After a match,
// the cursor sits just past the token for forward copies, but a back copy ends before the matched
// text. Three back from "Total" in "USD Total: 5" give "SD ".
INSTANTIATE_TEST_SUITE_P(
    ParsingEngine, CopyRules,
    testing::Values(
        // Line and column.
        RuleCase{"line/col to line end",
                 {.positioning = LineAndCol, .dataRules = ToLineEnd, .row = 3, .col = 8},
                 "29.95 USD"},
        RuleCase{"line/col one past the line end gives an empty value",
                 {.positioning = LineAndCol, .dataRules = ToLineEnd, .row = 3, .col = 17},
                 ""},
        RuleCase{"line/col two past the line end",
                 {.positioning = LineAndCol, .dataRules = ToLineEnd, .row = 3, .col = 18},
                 "(skipped)"},
        RuleCase{"line below the text",
                 {.positioning = LineAndCol, .dataRules = ToLineEnd, .row = 7, .col = 1},
                 "(skipped)"},
        RuleCase{"line/col to line begin, through the cursor",
                 {.positioning = LineAndCol, .dataRules = ToLineBegin, .row = 3, .col = 5},
                 "Price"},
        RuleCase{"line/col characters back end with the cursor",
                 {.positioning = LineAndCol,
                  .dataRules = Chars,
                  .row = 3,
                  .col = 12,
                  .copyChars = 5,
                  .forwardCopy = false},
                 "29.95"},
        RuleCase{"line/col until found back, through the cursor",
                 {.positioning = LineAndCol,
                  .dataRules = UntilFound,
                  .row = 3,
                  .col = 12,
                  .untilFound = ": ",
                  .forwardCopy = false},
                 "29.95"},
        // Occurrences.
        RuleCase{"match just after the token",
                 {.positioning = Match, .dataRules = ToLineEnd, .token = "Price: "},
                 "29.95 USD"},
        RuleCase{"a token found once, second occurrence asked",
                 {.positioning = Match, .dataRules = ToLineEnd, .match = 2, .token = "Price"},
                 "(skipped)"},
        RuleCase{"occurrences overlap",
                 {.positioning = Match, .dataRules = ToLineEnd, .match = 2, .token = "abab"},
                 " X"},
        RuleCase{"case sensitive token not found",
                 {.positioning = Match, .dataRules = ToLineEnd, .token = "EMAIL: "},
                 "(skipped)"},
        RuleCase{
            "case ignored",
            {.positioning = Match, .dataRules = ToLineEnd, .token = "EMAIL: ", .matchCaseSensitive = false},
            "JOHN@EXAMPLE.COM"},
        RuleCase{"part of a word matches without whole words",
                 {.positioning = Match,
                  .dataRules = Chars,
                  .token = "name: ",
                  .copyChars = 6,
                  .matchCaseSensitive = false},
                 "jsmith"},
        RuleCase{"whole words skip the match inside Username",
                 {.positioning = Match,
                  .dataRules = Chars,
                  .token = "name: ",
                  .copyChars = 4,
                  .matchCaseSensitive = false,
                  .matchWholeWords = true},
                 "John"},
        // Copies.
        RuleCase{"until found forward",
                 {.positioning = Match, .dataRules = UntilFound, .token = "Name: ", .untilFound = " ("},
                 "John Smith"},
        RuleCase{"until found forward without the end text",
                 {.positioning = Match, .dataRules = UntilFound, .token = "Name: ", .untilFound = "<"},
                 "(skipped)"},
        RuleCase{"until found back stops before the matched text",
                 {.positioning = Match,
                  .dataRules = UntilFound,
                  .token = " (buyer)",
                  .untilFound = "Name: ",
                  .forwardCopy = false},
                 "John Smith"},
        RuleCase{"characters back from the matched text",
                 {.positioning = Match,
                  .dataRules = Chars,
                  .token = "Total",
                  .copyChars = 3,
                  .forwardCopy = false},
                 "SD "},
        RuleCase{"characters run across a line break and stop at the text's end",
                 {.positioning = Match, .dataRules = Chars, .token = "USD", .copyChars = 5},
                 "\nUSD "},
        RuleCase{"characters past the end are cut",
                 {.positioning = Match, .dataRules = Chars, .token = "ababab ", .copyChars = 3},
                 "X\ne"},
        RuleCase{"begin of line: the whole line",
                 {.positioning = MatchBegin, .dataRules = ToLineEnd, .token = "29.95"},
                 "Price: 29.95 USD"},
        RuleCase{"end of line back to its begin: the part before the token",
                 {.positioning = MatchEnd, .dataRules = ToLineBegin, .token = "USD"},
                 "Price: 29.95 "},
        RuleCase{"a token that starts its line leaves nothing before it",
                 {.positioning = MatchEnd, .dataRules = ToLineBegin, .token = "Price"},
                 "(skipped)"},
        RuleCase{"end of line, until found back up to the cursor",
                 {.positioning = MatchEnd,
                  .dataRules = UntilFound,
                  .token = "Price",
                  .untilFound = "29.95",
                  .forwardCopy = false},
                 " USD"},
        // Offsets.
        RuleCase{"offset one line down starts that line",
                 {.positioning = Offset, .dataRules = ToLineEnd, .row = 1, .token = "Price: "},
                 "USD Total: 5"},
        RuleCase{"offset column within the line",
                 {.positioning = Offset, .dataRules = Chars, .col = 3, .token = "Price: ", .copyChars = 2},
                 "95"},
        RuleCase{"offset line and column keeps the base column",
                 {.positioning = Offset, .dataRules = ToLineEnd, .row = -1, .col = 2, .token = "Total: "},
                 "USD"},
        RuleCase{"offset column outside the line",
                 {.positioning = Offset, .dataRules = ToLineEnd, .col = 20, .token = "Price: "},
                 "(skipped)"},
        RuleCase{"offset above the first line",
                 {.positioning = Offset, .dataRules = ToLineEnd, .row = -3, .token = "Price: "},
                 "(skipped)"},
        RuleCase{"begin line offset",
                 {.positioning = BeginOffset, .dataRules = ToLineEnd, .col = 7, .token = "USD"},
                 "29.95 USD"},
        RuleCase{"end line offset, characters back include the cursor",
                 {.positioning = EndOffset,
                  .dataRules = Chars,
                  .col = -5,
                  .token = "Price",
                  .copyChars = 5,
                  .forwardCopy = false},
                 "29.95"},
        RuleCase{"offset cursor in the matched line: before the token",
                 {.positioning = Offset, .dataRules = ToLineBegin, .col = -2, .token = "USD"},
                 "Price: 29.95 "},
        RuleCase{"offset cursor left the matched line",
                 {.positioning = Offset, .dataRules = ToLineBegin, .row = 1, .token = "USD"},
                 "(skipped)"}));

// A hand-edited database or a hostile exchange file may hold any number in a rule: the engine
// neither overflows nor reads outside the text, and a copy that runs past the text ends there.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Out-of-range rows, columns, match numbers, positioning codes and data rules yield nothing. Copy
// lengths are clamped instead. kMax forward runs to the text's end. kMax back from row 1, column 5
// stops at the text's start, giving "Order", and from "der" gives "Or". A negative length in
// either direction yields a filled empty value.
INSTANTIATE_TEST_SUITE_P(
    HostileNumbers, CopyRules,
    testing::Values(
        RuleCase{"positioning far below the coded values",
                 {.positioning = kMin, .dataRules = ToLineEnd, .token = "Price: "},
                 "(skipped)"},
        RuleCase{"positioning far above the coded values",
                 {.positioning = kMax, .dataRules = ToLineEnd, .token = "Price: "},
                 "(skipped)"},
        RuleCase{
            "unknown data rule", {.positioning = Match, .dataRules = kMin, .token = "Price: "}, "(skipped)"},
        RuleCase{"line/col at the largest line and column",
                 {.positioning = LineAndCol, .dataRules = ToLineEnd, .row = kMax, .col = kMax},
                 "(skipped)"},
        RuleCase{"line/col at the smallest line and column",
                 {.positioning = LineAndCol, .dataRules = ToLineEnd, .row = kMin, .col = kMin},
                 "(skipped)"},
        RuleCase{"offset lines past either end",
                 {.positioning = Offset, .dataRules = ToLineEnd, .row = kMax, .token = "Total: "},
                 "(skipped)"},
        RuleCase{"offset lines before the start",
                 {.positioning = BeginOffset, .dataRules = ToLineEnd, .row = kMin, .token = "Total: "},
                 "(skipped)"},
        RuleCase{"offset column past the text without the line check",
                 {.positioning = BeginOffset, .dataRules = ToLineEnd, .col = kMax, .token = "Total: "},
                 "(skipped)"},
        RuleCase{"offset column before the text without the line check",
                 {.positioning = EndOffset, .dataRules = ToLineEnd, .col = kMin, .token = "Total: "},
                 "(skipped)"},
        RuleCase{"offset line and column both at the limits",
                 {.positioning = EndOffset,
                  .dataRules = ToLineEnd,
                  .row = -1,
                  .col = kMax - 1,
                  .token = "Total: "},
                 "(skipped)"},
        RuleCase{"huge match number",
                 {.positioning = Match, .dataRules = ToLineEnd, .match = kMax, .token = "ab"},
                 "(skipped)"},
        RuleCase{"negative match number",
                 {.positioning = Match, .dataRules = ToLineEnd, .match = kMin, .token = "ab"},
                 "(skipped)"},
        RuleCase{"huge forward copy runs to the end of the text",
                 {.positioning = Match, .dataRules = Chars, .token = "X\nemail", .copyChars = kMax},
                 ": JOHN@EXAMPLE.COM"},
        RuleCase{"huge back copy from the cursor starts at the text's start",
                 {.positioning = LineAndCol,
                  .dataRules = Chars,
                  .row = 1,
                  .col = 5,
                  .copyChars = kMax,
                  .forwardCopy = false},
                 "Order"},
        RuleCase{"huge back copy from the matched text",
                 {.positioning = Match,
                  .dataRules = Chars,
                  .token = "der",
                  .copyChars = kMax,
                  .forwardCopy = false},
                 "Or"},
        RuleCase{"negative forward copy is empty",
                 {.positioning = Match, .dataRules = Chars, .token = "Price: ", .copyChars = kMin},
                 ""},
        RuleCase{"negative back copy is empty",
                 {.positioning = Match,
                  .dataRules = Chars,
                  .token = "Total",
                  .copyChars = kMin,
                  .forwardCopy = false},
                 ""}));

// Group kMin fills nothing. The address rule fills address fields with no data item of its own.
// "EXAMPLE.COM" ends the last line at index 23, and column -1 puts the cursor on its final 'M'.
TEST(ParsingEngine, HostileDataItemGroupsAndAddressRulesFillNothingOutside) {
    OrderValues values;
    applyRule({.positioning = Match,
               .dataRules = ToLineEnd,
               .token = "Price: ",
               .dataItem = "Price",
               .dataItemTable = kMin},
              MailText(kMail), values);
    // An address rule placed on the last line reads lines past the text as empty.
    applyRule({.positioning = EndOffset, .dataRules = 4, .row = 0, .col = -1, .token = "EXAMPLE.COM"},
              MailText(kMail), values);
    EXPECT_FALSE(values.isFilled(OrderField::Price));
    EXPECT_EQ(values.text(OrderField::Address1), QLatin1String("M"));
    EXPECT_EQ(values.text(OrderField::Country), QString());
}

TEST(ParsingEngine, TheOrderEMailIsCutAtTheFirstLineBreak) {
    OrderValues values;
    // set cuts the e-mail at its first '\r' or '\n', so the Bcc line after the CRLF is dropped.
    values.set(OrderField::EMail, "john@example.com\r\nBcc: everyone@example.com");
    EXPECT_EQ(values.text(OrderField::EMail), QLatin1String("john@example.com"));
    // A break in the first position leaves an empty text, yet the field still counts as filled.
    values.set(OrderField::EMail, "\nanna@example.com");
    EXPECT_EQ(values.text(OrderField::EMail), QString());
    EXPECT_TRUE(values.isFilled(OrderField::EMail));
    // Other fields keep their line breaks: a copy may run across lines.
    values.set(OrderField::Address1, "a\rb");
    EXPECT_EQ(values.text(OrderField::Address1), QLatin1String("a\rb"));

    // Through a rule whose copy runs across a line break.
    OrderValues parsed;
    // The 50-character copy runs on into "\nRcpt: ..." up to the text's end, and the cut in set
    // keeps only the address.
    applyRule(
        {.positioning = Match, .dataRules = Chars, .token = "email: ", .copyChars = 50, .dataItem = "EMail"},
        MailText({"email: JOHN@EXAMPLE.COM", "Rcpt: other@example.com"}), parsed);
    EXPECT_EQ(parsed.text(OrderField::EMail), QLatin1String("JOHN@EXAMPLE.COM"));
}

TEST(ParsingEngine, TheLaterRuleWinsAndValuesAreNotTrimmed) {
    EmailParser parser;
    parser.rules = {
        {.positioning = Match,
         .dataRules = ToLineEnd,
         .token = "Price:",
         .dataItem = "Price",
         .dataItemTable = 1},
        {.positioning = Match,
         .dataRules = UntilFound,
         .token = "Price:",
         .untilFound = "USD",
         .dataItem = "Price",
         .dataItemTable = 1},
        {.positioning = Match,
         .dataRules = ToLineEnd,
         .token = "Total:",
         .dataItem = "Quantity",
         .dataItemTable = 1},
        // The registration group's EMail has no review field.
        {.positioning = Match,
         .dataRules = ToLineEnd,
         .token = "email: ",
         .dataItem = "EMail",
         .dataItemTable = 1},
        // The shop's order number, in the registration group like the date bought.
        {.positioning = Match,
         .dataRules = UntilFound,
         .token = "Username: ",
         .untilFound = " ",
         .dataItem = "orderNUMBER",
         .dataItemTable = 1},
    };
    // Rules apply in list order, each replacing the last. The ToLineEnd price " 29.95 USD" gives
    // way to the UntilFound " 29.95 ", whose blanks stay because the token leaves them out.
    // quantity() still reads " 5" as 5. "orderNUMBER" shows the data item is matched without case,
    // and EMail in group 1 fills nothing.
    const OrderValues values = runParser(parser, MailText(kMail));
    EXPECT_EQ(values.text(OrderField::OrderNumber), QLatin1String("jsmith"));
    EXPECT_EQ(values.text(OrderField::Price), QLatin1String(" 29.95 "));
    EXPECT_EQ(values.text(OrderField::Quantity), QLatin1String(" 5"));
    EXPECT_EQ(values.quantity(), 5);
    EXPECT_FALSE(values.isFilled(OrderField::EMail));
}

struct Address {
    QString address1, address2, city, state, zip, country;
};

// Applies one address rule after "Ship to: " and marks fields the rule left alone as "(unset)" so
// they differ from empty ones.
Address addressFrom(int dataRules, const QStringList& lines) {
    OrderValues values;
    applyRule({.positioning = Match, .dataRules = dataRules, .token = "Ship to: "}, MailText(lines), values);
    auto at = [&](OrderField f) { return values.isFilled(f) ? values.text(f) : QStringLiteral("(unset)"); };
    return {at(OrderField::Address1), at(OrderField::Address2), at(OrderField::City),
            at(OrderField::State),    at(OrderField::Zip),      at(OrderField::Country)};
}

void expectAddress(const Address& got, const Address& want) {
    EXPECT_EQ(got.address1, want.address1);
    EXPECT_EQ(got.address2, want.address2);
    EXPECT_EQ(got.city, want.city);
    EXPECT_EQ(got.state, want.state);
    EXPECT_EQ(got.zip, want.zip);
    EXPECT_EQ(got.country, want.country);
}

// Data rule 4 reads the block at the cursor column, 9, one line per field: street, second line,
// "City, ST" split at the comma, zip, and country.
TEST(ParsingEngine, FullAddressType1ReadsTheBlockFromTheCursorColumn) {
    expectAddress(addressFrom(4, {"Ship to: 12 Main Street", "         Apt 4", "         Springfield, IL",
                                  "         62704", "         USA"}),
                  {"12 Main Street", "Apt 4", "Springfield", "IL", "62704", "USA"});
    // Without the apartment line the fields come from one line higher and address 2 is left alone.
    expectAddress(addressFrom(4, {"Ship to: 12 Main Street", "         Springfield, IL", "         62704",
                                  "         USA", ""}),
                  {"12 Main Street", "(unset)", "Springfield", "IL", "62704", "USA"});
}

// Data rule 5 reads the city line as a city, an optional ", ST" and a zip, so "Lyon 69001" leaves
// the state empty and "TX " keeps its blank. Data rule 6 takes city, state, zip and country from
// the cursor line alone. Data rule 7 leaves the country to the zip, so "10001 USA" lands in Zip.
TEST(ParsingEngine, FullAddressType2AndTheCityLines) {
    expectAddress(
        addressFrom(5, {"Ship to: 1 Rue Haute", "         Bat. B", "         Lyon 69001", "         France"}),
        {"1 Rue Haute", "Bat. B", "Lyon", "", "69001", "France"});
    // Lines past the end of the text count as empty.
    expectAddress(addressFrom(5, {"Ship to: 9 Elm Road", "         Austin, TX 73301-0001"}),
                  {"9 Elm Road", "(unset)", "Austin", "TX ", "73301-0001", ""});
    expectAddress(addressFrom(6, {"Ship to: Springfield, IL 62704 USA"}),
                  {"(unset)", "(unset)", "Springfield", "IL ", "62704", "USA"});
    expectAddress(addressFrom(6, {"Ship to: Paris"}), {"(unset)", "(unset)", "Paris", "", "", ""});
    expectAddress(addressFrom(7, {"Ship to: New York, NY 10001 USA"}),
                  {"(unset)", "(unset)", "New York", "NY ", "10001 USA", "(unset)"});
}

} // namespace
} // namespace tv
