/*
 * Checks how parser rules reach the database. saveParserRule stores a rule and raises its parser's
 * HasItems only when told the rule is new. A token ending in a blank gets tv::kParserEndMarker
 * appended, and countParserRules recounts HasItems after a deletion.
 */
#include "core/parsing/ParserRecords.h"

#include "core/parsing/EmailParser.h"
#include "support/QStringPrinter.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using tv::Filter;
using tv::Record;

// The rules window's save: a text ending in a blank keeps it through the end marker, and a new
// rule counts in its parser's HasItems while an edited one does not count again.
TEST(ParserRecords, ARuleIsStoredWithItsEndMarkerAndCountedOnce) {
    tv::test::TestDatabase tables;
    const int parserNum =
        tables.add("EMailParsers", {{"Description", "Shop"}}).integer(QStringLiteral("ParserNum"));
    const auto hasItems = [&] {
        return tables.store("EMailParsers")
            .select(Filter::equals("ParserNum", parserNum))
            .front()
            .integer("HasItems");
    };
    Record rule = tables.store("EMailParserItems").newRecord();
    rule.setValue("ParserNum", parserNum);
    rule.setValue("DataItem", "LastName");
    rule.setValue("Token", "Name: ");
    rule.setValue("UntilFound", "End");
    // Passing true marks the rule as new, which takes HasItems from 0 to 1.
    tv::saveParserRule(tables.db(), rule, true);
    EXPECT_EQ(hasItems(), 1);

    rule.setValue("Token", "Name:");
    // Saved as an edit, the rule is not counted again. "Name:" has no trailing blank, so it is
    // stored as typed, and UntilFound stays as set.
    tv::saveParserRule(tables.db(), rule, false);
    EXPECT_EQ(hasItems(), 1);
    const Record stored = tables.store("EMailParserItems").select().front();
    EXPECT_EQ(stored.text("Token"), "Name:");
    EXPECT_EQ(stored.text("UntilFound"), "End");

    Record second = tables.store("EMailParserItems").newRecord();
    second.setValue("ParserNum", parserNum);
    second.setValue("DataItem", "City");
    second.setValue("Token", "City ");
    tv::saveParserRule(tables.db(), second, true);
    EXPECT_EQ(hasItems(), 2);
    EXPECT_EQ(tables.store("EMailParserItems").read(second.rowId())->text("Token"),
              QStringLiteral("City ") + tv::kParserEndMarker);
    // Element 0 of filledNames is the set of data items that the parser's rules fill.
    EXPECT_EQ(tv::filledNames(tables.db(), parserNum)[0], (QSet<QString>{"LastName", "City"}));

    tables.store("EMailParserItems").remove(second.rowId());
    // countParserRules recounts HasItems from the rows left, so 2 rules minus 1 gives 1.
    tv::countParserRules(tables.db(), parserNum);
    EXPECT_EQ(hasItems(), 1);
}

} // namespace
