/*
 * Tests the outgoing mail side. SendToList picks customers from a test database by product,
 * version or explicit ids, and gives their positions in its listing. RecipientText turns names and
 * addresses into field text and back, and refuses unclear mailboxes. ListMailing expands one mail
 * into one per recipient and lists those not handled. ComposeDraft builds replies and support
 * mails from an account's settings. SendToListTest fills one customer set in its constructor, and
 * each test reads it through a new SendToList.
 */
#include "core/mail/out/ListMailing.h"

#include "core/mail/out/ComposeDraft.h"
#include "core/mail/out/RecipientText.h"
#include "core/mail/out/SendToList.h"
#include "support/CustomerFixture.h"
#include "support/TestDatabase.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::test;

namespace {

// Expected recipients are built through RecipientText::ofCustomer, which takes the first name
// before the last. addCustomer below takes the last name first.
MailAddress r(const char* first, const char* last, const char* address) {
    return RecipientText::ofCustomer(QString::fromUtf8(first), QString::fromUtf8(last),
                                     QString::fromUtf8(address));
}

// Two products; customers with and without the right to mail, registrations at several
// versions, and one customer reaching a version only through an upgrade.
class SendToListTest : public testing::Test {
  protected:
    // Customer row ids follow the order of the addCustomer calls, 1 for Ann through 8 for the
    // second "ann". The position tests rely on this.
    SendToListTest() {
        const Database& d = db.db();
        const int widget = addProduct(d, "W1", "Widget");
        const int gadget = addProduct(d, "G1", "Gadget");
        v10 = addVersion(d, widget, "1.0");
        v20 = addVersion(d, widget, "2.0");
        v21 = addVersion(d, widget, "2.1");
        addVersion(d, gadget, "1.0");
        const int ann = addCustomer(d, {"Adams", "Ann", "ann@example.org"});
        addRegistration(d, ann, "W1", v20, v10);
        addRegistration(d, ann, "w1", v20, v20); // a second registration, product number in other case
        const int bob = addCustomer(d, {"Baker", "Bob", "bob@example.org"});
        const int bobsReg = addRegistration(d, bob, "W1", v10, v10);
        addUpgrade(d, bobsReg, bob, v21);
        addRegistration(d, addCustomer(d, {"Clark", "Cy", "cy@example.org", true, true}), "W1", v20);
        addRegistration(d, addCustomer(d, {"Dunn", "Di", "di@example.org", false, true, true}), "W1", v20);
        addRegistration(d, addCustomer(d, {"Evans", "Eve", "eve@example.org", true, false, true}), "W1", v20);
        addRegistration(d, addCustomer(d, {"Fox", "Flo", "flo@example.org"}), "G1");
        // Gus has only blanks for an address. He is never a recipient, yet he still has a position
        // in the listing.
        addRegistration(d, addCustomer(d, {"Gray", "Gus", "  "}), "W1", v20); // no address at all
        // The same name and address as Ann's, letter case aside: one entry when both are picked.
        addRegistration(d, addCustomer(d, {"adams", "ann", "ANN@example.org"}), "G1");
    }

    TestDatabase db;
    int v10 = 0, v20 = 0, v21 = 0;
};

TEST_F(SendToListTest, EachModePicksItsCustomersOnceInNameOrder) {
    const SendToList list(db.db());
    const MailAddress ann = r("Ann", "Adams", "ann@example.org");
    const MailAddress bob = r("Bob", "Baker", "bob@example.org");
    const MailAddress cy = r("Cy", "Clark", "cy@example.org");
    const MailAddress eve = r("Eve", "Evans", "eve@example.org");
    const MailAddress flo = r("Flo", "Fox", "flo@example.org");
    const MailAddress ann2 = r("ann", "adams", "ANN@example.org");
    struct Case {
        const char* name;
        SendToChoice choice;
        std::vector<MailAddress> expected;
    };
    // In "product", Ann appears once despite two W1 registrations, one written "w1". Gus is
    // dropped for his blank address, and Di is in none of the results. "picked users" asks for 2,
    // 4 and 3, but with neither flag set only Bob may be picked.
    const std::vector<Case> cases = {
        {"product", {PickMode::Product, false, false, {}, {"W1"}, {}}, {ann, bob}},
        {"product with no solicits", {PickMode::Product, false, true, {}, {"W1"}, {}}, {ann, bob, cy}},
        {"product with frauds", {PickMode::Product, true, false, {}, {"W1"}, {}}, {ann, bob, eve}},
        {"product with both", {PickMode::Product, true, true, {}, {"W1"}, {}}, {ann, bob, cy, eve}},
        {"two products", {PickMode::Product, false, false, {}, {"W1", "G1"}, {}}, {ann, bob, flo}},
        {"current version by upgrade", {PickMode::CurrentVersion, false, false, {}, {"W1"}, {"2.1"}}, {bob}},
        {"current version", {PickMode::CurrentVersion, false, false, {}, {"W1"}, {"2.0", "1.0"}}, {ann, bob}},
        {"version texts match exactly", {PickMode::CurrentVersion, false, false, {}, {"W1"}, {"2.0 "}}, {}},
        {"version bought", {PickMode::VersionBought, false, false, {}, {"W1"}, {"1.0"}}, {ann, bob}},
        {"all users in list order", {PickMode::AllUsers, false, false, {}, {}, {}}, {ann, ann2, bob, flo}},
        {"picked users", {PickMode::PickUsers, false, false, {2, 4, 3}, {}, {}}, {bob}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.recipients(c.choice), c.expected);
    }
}

// Where customers stand in the Send To listing, whether counted one by one or numbered all at
// once (many asked); those who may not be picked, or do not exist, are left out.
TEST_F(SendToListTest, PositionsFollowTheListingOrder) {
    const SendToList list(db.db());
    // Ids 1 to 8 are every customer. "many" adds 99 to 101, which do not exist and must simply be
    // missing from the result.
    const std::vector<qint64> few = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<qint64> many = few;
    many.insert(many.end(), {99, 100, 101});
    struct Case {
        const char* name;
        bool frauds, noSolicits;
        QHash<qint64, int> expected;
    };
    // Ann (1) and ann (8) share a name, letter case aside: the lower number comes first.
    const std::vector<Case> cases = {
        {"may be picked", false, false, {{1, 0}, {8, 1}, {2, 2}, {6, 3}, {7, 4}}},
        {"frauds and no solicits let in", true, true, {{1, 0}, {8, 1}, {2, 2}, {3, 3}, {5, 4}, {6, 5}, {7, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.positionsOf(few, c.frauds, c.noSolicits), c.expected);
        EXPECT_EQ(list.positionsOf(many, c.frauds, c.noSolicits), c.expected);
        // A single id gets the same position it has when all are asked, for example Bob (2) at
        // position 2 in both cases.
        EXPECT_EQ(list.positionsOf({2}, c.frauds, c.noSolicits), (QHash<qint64, int>{{2, c.expected[2]}}));
    }
    // Di (4) gets no position even when both flags are set.
    EXPECT_TRUE(list.positionsOf({4}, true, true).isEmpty());
}

TEST_F(SendToListTest, VersionsAreListedHighestFirst) {
    const SendToList list(db.db());
    // The name lookup ignores letter case: "widget" finds the product added as "Widget".
    const std::optional<SendToProduct> widget = list.productNamed("widget");
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->productNum, "W1");
    // The versions were added as 1.0, 2.0, 2.1 and come back highest first. Gadget's 1.0 is not
    // among them because the lookup is by product index.
    EXPECT_EQ(list.versions(widget->productIndex), QStringList({"2.1", "2.0", "1.0"}));
    EXPECT_FALSE(list.productNamed("Nothing"));
}

TEST(RecipientTextTest, NamesAndAddressesAreReadOutOfTheText) {
    struct Case {
        QString text, name, address;
    };
    // Only a bracketed address is read out: a bare address gives an empty one, and so does an
    // unclosed bracket. Spaces inside the quotes and brackets are trimmed. A summary line gives
    // neither part.
    const std::vector<Case> cases = {
        {"\"Ann Adams\" <ann@example.org>", "Ann Adams", "ann@example.org"},
        {"ann@example.org", "", ""},
        {"<ann@example.org>", "", "ann@example.org"},
        {"\"Ann\" <ann@example.org", "Ann", ""},
        {"\" Adams\" < ann@example.org >", "Adams", "ann@example.org"},
        {"Users based on Product (3 Records)", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(RecipientText::nameOf(c.text), c.name);
        EXPECT_EQ(RecipientText::addressOf(c.text), c.address);
    }
}

// A recipient given on the command line: a plain address or a name with the address in angle
// brackets; anything that leaves the address unclear is refused.
TEST(RecipientTextTest, AMailboxIsAnAddressOrANameWithItsAddress) {
    struct Case {
        QString text;
        std::optional<MailAddress> parsed;
    };
    // Refused cases: two bracketed addresses, text after a quoted name, an unclosed quote, a line
    // break that could start another header, no "@" or no domain, empty brackets, and a list.
    // Backslash escapes inside quotes are undone, and a comma and brackets inside quotes stay part
    // of the name.
    const std::vector<Case> cases = {
        {" jane@example.com ", MailAddress{"", "jane@example.com"}},
        {"Jane Doe <jane@example.com>", MailAddress{"Jane Doe", "jane@example.com"}},
        {"\"Jane Doe\" <jane@example.com>", MailAddress{"Jane Doe", "jane@example.com"}},
        {"\"Doe, Jane \\\"JD\\\" <x>\" <jane@example.com>",
         MailAddress{"Doe, Jane \"JD\" <x>", "jane@example.com"}},
        {"<jane@example.com>", MailAddress{"", "jane@example.com"}},
        {"Eve <evil@example.com> <jane@example.com>", std::nullopt},
        {"\"Jane\" Doe <jane@example.com>", std::nullopt},
        {"\"Jane <jane@example.com>", std::nullopt},
        {"jane@example.com\r\nBcc: x@evil.example", std::nullopt},
        {"Jane <jane@example.com\n>", std::nullopt},
        {"jane", std::nullopt},
        {"jane@", std::nullopt},
        {"Jane <>", std::nullopt},
        {"a@b.c, d@e.f", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(RecipientText::parseMailbox(c.text), c.parsed);
    }
}

// The compose window's fields give back the parts they were filled with while they show them:
// a name holding "<" never becomes the address. Typed over, the typed text counts.
TEST(RecipientTextTest, AFieldGivesBackThePartsItShows) {
    const MailAddress eve{"Eve <attacker@evil.example>", "eve@example.org"};
    // The field text built from parts whose name holds an address in angle brackets.
    const QString shown = RecipientText::of(eve);
    // Read back as text alone, that field would yield the bracketed address from the name.
    EXPECT_EQ(RecipientText::addressOf(shown), "attacker@evil.example"); // why the parts are kept
    // Given the same text it was built from, ofField returns the kept parts instead of parsing the
    // text.
    EXPECT_EQ(RecipientText::ofField(shown, eve), eve);
    // Text that differs from what the parts show is parsed, so typed-over text wins.
    EXPECT_EQ(RecipientText::ofField("\"Ann\" <ann@example.org>", eve),
              (MailAddress{"Ann", "ann@example.org"}));
    // With no kept parts at all, the text is always parsed.
    EXPECT_EQ(RecipientText::ofField("\"Ann\" <ann@example.org>", std::nullopt),
              (MailAddress{"Ann", "ann@example.org"}));
}

TEST(ListMailingTest, EveryRecipientGetsTheSameMailAndTheUntriedAreListed) {
    // The shape's recipient fields are empty. mailsTo fills them per recipient and copies
    // everything else, attachments included.
    OutgoingMail shape{"Shop", "shop@example.com", {}, {}, "News", "<p>Hi</p>", {"/tmp/a.pdf"}};
    const std::vector<OutgoingMail> mails = ListMailing::mailsTo(
        {r("Ann", "Adams", "ann@example.org"), r("Bob", "Baker", "bob@example.org")}, shape);
    ASSERT_EQ(mails.size(), 2u);
    // The recipient name is "First Last", as ofCustomer put it together.
    EXPECT_EQ(mails[1].toName, "Bob Baker");
    EXPECT_EQ(mails[1].toAddress, "bob@example.org");
    EXPECT_EQ(mails[1].subject, "News");
    EXPECT_EQ(mails[1].attachments, QStringList{"/tmp/a.pdf"});

    SendOutcome outcome;
    outcome.handled = 1;
    // handled counts mails from the front. With 1 of 2 handled, the list is a count line followed
    // by one "TO:" line for each mail after the handled ones.
    EXPECT_EQ(ListMailing::unsentLines(outcome, mails),
              QStringList({"1 of 2 Email(s) were not sent", "TO:Bob Baker bob@example.org"}));
    outcome.handled = 2;
    EXPECT_TRUE(ListMailing::unsentLines(outcome, mails).isEmpty());
    outcome = {};
    outcome.stopped = true; // refused before anything went: its own message says so
    // A stopped send with nothing handled gives no list at all rather than listing every mail.
    EXPECT_TRUE(ListMailing::unsentLines(outcome, mails).isEmpty());
}

// An answer quotes every line of the original when the account asks for it, else starts empty.
TEST(ComposeDraftTest, AnAnswerQuotesTheOriginalAsTheAccountSays) {
    TestDatabase db;
    db.add("SMTP", {{"Description", "Shop"},
                    {"Name", "Åsa"},
                    {"Address", "sales@example.com"},
                    {"CopyOrigOnReply", true},
                    {"ReplyDelimeter", "|"}});
    const qint64 mail = db.add("EMails", {{"Sender", "Jörg Buyer"},
                                          {"SenderAddress", "joerg@example.org"},
                                          {"Subject", "Licence"},
                                          {"Body", "<p>Line one</p><p>Line <b>two</b></p>"},
                                          {"MailBox", 2}})
                            .rowId();
    // The account is found by its description regardless of case: "shop" matches "Shop".
    ComposeDraft draft = ComposeDraft::reply(db.db(), "shop", mail);
    EXPECT_EQ(draft.to, (MailAddress{QString::fromUtf8("Jörg Buyer"), "joerg@example.org"}));
    EXPECT_EQ(draft.from, (MailAddress{QString::fromUtf8("Åsa"), "sales@example.com"}));
    EXPECT_EQ(draft.subject, "Re: Licence");
    QTextDocument text;
    text.setHtml(draft.text);
    // Each HTML paragraph becomes one quoted line with the account's delimiter in front, under an
    // "Original Message" line, and the markup is removed.
    EXPECT_EQ(text.toPlainText(), "Original Message\n|Line one\n|Line two");

    TableStore accounts = db.store("SMTP");
    Record account = accounts.select().front();
    account.setValue("CopyOrigOnReply", false);
    // The changed setting is written back, so the next reply reads it from the database.
    accounts.update(account);
    draft = ComposeDraft::reply(db.db(), "Shop", mail);
    EXPECT_TRUE(draft.text.isEmpty());
    EXPECT_EQ(draft.subject, "Re: Licence");

    // A support draft takes its recipient as given, puts the version text into a fixed subject and
    // starts with no text.
    draft = ComposeDraft::support(db.db(), "Shop", {"Maker", "help@example.com"}, "Version 1.5");
    EXPECT_EQ(draft.to, (MailAddress{"Maker", "help@example.com"}));
    EXPECT_EQ(draft.subject, "Tallyvane Version 1.5 Technical Support");
    EXPECT_TRUE(draft.text.isEmpty());
}

} // namespace
