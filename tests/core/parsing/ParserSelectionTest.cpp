/*
 * Checks which parser selectParser picks for a sender and a subject. Addresses and subjects are
 * compared without regard to case. When some parser names the sender, only those parsers are
 * candidates; only when none does is every parser tried, the any-sender ones included. A
 * non-partial parser needs the whole subject, while a partial one needs its subject only somewhere
 * inside the mail's. Candidates are tried by address, then by creation order, and the first whose
 * subject passes is returned.
 */
#include "core/parsing/ParserSelection.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

EmailParser parser(int num, const char* description, const char* fromEmail, const char* subject,
                   bool partial) {
    EmailParser p;
    p.parserNum = num;
    p.description = QString::fromLatin1(description);
    p.fromEmail = QString::fromLatin1(fromEmail);
    p.subject = QString::fromLatin1(subject);
    p.partialMatch = partial;
    return p;
}

// Turns a null result into "(none)" so a missing match compares like any other description.
QString chosen(const std::vector<EmailParser>& parsers, const char* sender, const char* subject) {
    const EmailParser* p = selectParser(parsers, QString::fromLatin1(sender), QString::fromLatin1(subject));
    return p ? p->description : QStringLiteral("(none)");
}

// The shop address is named by parsers 1 and 3, so for that sender parser 2 is never tried, even
// when its "order" would match.
TEST(ParserSelection, NamedSenderComesFirstAndAnySenderParsersOnlyStandIn) {
    const std::vector<EmailParser> parsers{
        parser(1, "Shop exact", "orders@shop.example", "New Order", false),
        parser(2, "Any sender", "", "order", true),
        parser(3, "Shop refunds", "ORDERS@shop.example", "Refund", true),
        parser(4, "Other vendor", "sales@vendor.example", "Sale", true),
    };
    struct Case {
        const char* sender;
        const char* subject;
        const char* expected;
    } cases[] = {
        {"Orders@Shop.Example", "new order", "Shop exact"}, // address and subject compared without case
        {"orders@shop.example", "New Order #12",
         "(none)"}, // exact subject needed; any-sender parser not tried
        {"orders@shop.example", "Your refund 77", "Shop refunds"},
        {"someone@else.example", "Your ORDER 5", "Any sender"}, // nobody names the sender
        {"someone@else.example", "Big Sale", "Other vendor"},   // then every parser is a candidate
        {"someone@else.example", "Hello", "(none)"},
    };
    // Streams sender and subject into the failure message so the failing row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(chosen(parsers, c.sender, c.subject), QLatin1String(c.expected))
            << c.sender << " / " << c.subject;
}

TEST(ParserSelection, WithoutAnySenderParserAnUnknownSenderMatchesNothing) {
    const std::vector<EmailParser> parsers{parser(1, "Shop", "orders@shop.example", "Order", true)};
    EXPECT_EQ(chosen(parsers, "other@x.example", "Order 1"), QLatin1String("(none)"));
    EXPECT_EQ(chosen({}, "orders@shop.example", "Order 1"), QLatin1String("(none)"));
}

TEST(ParserSelection, CandidatesAreTriedByAddressThenCreationOrder) {
    const std::vector<EmailParser> parsers{
        parser(7, "Later twin", "a@x.example", "Order", true),
        parser(5, "Earlier twin", "A@X.example", "Order", true),
        parser(9, "Empty partial subject", "", "", true),
    };
    EXPECT_EQ(chosen(parsers, "a@x.example", "Order 1"), QLatin1String("Earlier twin"));
    // An empty subject never passes a partial test, so the named parsers are reached.
    EXPECT_EQ(chosen(parsers, "b@x.example", "Order 1"), QLatin1String("Earlier twin"));
}

} // namespace
} // namespace tv
