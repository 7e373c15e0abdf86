/*
 * Tests the merge of field tokens in a QTextDocument and the field values drawn from a customer, a
 * registration, a code record and version texts. A table of cases runs each body through
 * tv::mergeDocument. The lookup comes from MergeFieldValues built over a fresh copy of the fixture
 * sources, which a case may alter first. Each case checks the outcome kind, the stop position and
 * the merged text. Other tests check the outcome messages, that a merged value keeps its token's
 * format but turns black, and that MergeFieldValues::load takes customer and code from an upgrade
 * while the other fields stay those of the registration.
 */
#include "core/mail/out/MergeEngine.h"

#include "core/base/DateFormats.h"
#include "core/data/Schema.h"
#include "core/mail/out/MergeFieldValues.h"
#include "support/TestDatabase.h"
#include "support/Utf8Text.h"

#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

using tv::MergeDelimiters;
using tv::MergeFieldValues;
using tv::MergeOutcome;
using Kind = MergeOutcome::Kind;

using tv::test::s;

// Builds a Record shaped by the schema of the named table and sets each given field on it.
tv::Record record(const char* table, const QVariantMap& values) {
    tv::Record r(tv::schema::table(s(table)));
    for (auto it = values.begin(); it != values.end(); ++it)
        r.setValue(it.key(), it.value());
    return r;
}

// Ann Smith bought two copies of version 2.1 with code ABC-123.
MergeFieldValues::Sources annSmith() {
    MergeFieldValues::Sources sources;
    // UserNum 7 links all three records. Users and Registrations both hold EMail; the "customer
    // fields win" case expects the Users address, not the registration's HTML.
    sources.user = record("Users", {{s("UserNum"), 7},
                                    {s("LastName"), s("Smith")},
                                    {s("FirstName"), s("Ann")},
                                    {s("EMail"), s("ann@example.com")},
                                    {s("Fraud"), false}});
    // With the US-English DateFormats of the test, DateBought merges as 03/14/2026. Price 20.0
    // merges as "20", with no trailing decimals.
    sources.registration = record("Registrations", {{s("RegNum"), 3},
                                                    {s("UserNum"), 7},
                                                    {s("ProductID"), s("TV1")},
                                                    {s("Quantity"), 2},
                                                    {s("Price"), 20.0},
                                                    {s("FeeAmount"), 1.5},
                                                    {s("NetIncome"), 18.25},
                                                    {s("DateBought"), QDate(2026, 3, 14)},
                                                    {s("ProductIDNum"), 11},
                                                    {s("EMail"), s("<p>Order text</p>")},
                                                    {s("UserNotes"), s("line one\nline two")}});
    sources.code = record("ProductIDs",
                          {{s("ProductIDNum"), 11}, {s("RegistrationID"), s("ABC-123")}, {s("UserNum"), 7}});
    // Version texts are plain name-to-text pairs rather than a record.
    sources.versionTexts = {{s("CurrVersion"), s("2.1")}, {s("VersionBought"), s("2.0")}};
    return sources;
}

// One row of the table test. A position of -1 is what outcomes without a stop point are expected
// to carry. A default MergeDelimiters is the square-bracket pair the other cases use. change runs
// on the sources before they are moved into MergeFieldValues. decimal is the currency decimal
// separator passed to it.
struct MergeCase {
    const char* name;
    const char* body;
    const char* merged;
    Kind kind;
    int position = -1;
    MergeDelimiters delimiters = {};
    std::function<void(MergeFieldValues::Sources&)> change = {};
    QChar decimal = QLatin1Char('.');
};

TEST(MergeEngine, MergesEveryFieldSourceAndStopsWhereThePartSays) {
    const MergeDelimiters braces{QLatin1Char('{'), QLatin1Char('}')};
    // Positions are offsets into the partly merged text. For example, "Hi Ann, " has 8 characters,
    // so the '[' of [Nope] sits at 8. Likewise "Hi Ann and " puts the unterminated '[' at 11.
    // [Fraud] false merges as "False". [InstallPassword] is a known field with no value, so it
    // merges to nothing.
    const MergeCase cases[] = {
        {"no token", "Thank you.", "Thank you.", Kind::NoTokens},
        {"names in any case", "[FirstName] [firstname] [FIRSTNAME]", "Ann Ann Ann", Kind::Complete},
        {"customer fields win", "[EMail] [UserNum] [Fraud]", "ann@example.com 7 False", Kind::Complete},
        {"registration fields", "[Quantity] x [Price] fee [FeeAmount] net [NetIncome] on [DateBought]",
         "2 x 20 fee 1.5 net 18.25 on 03/14/2026", Kind::Complete},
        {"version texts", "[CurrVersion]/[VersionBought]", "2.1/2.0", Kind::Complete},
        {"memo keeps its lines", "[UserNotes]", "line one\nline two", Kind::Complete},
        {"code fields", "Code: [RegistrationID] [InstallPassword].", "Code: ABC-123 .", Kind::Complete},
        {"null field leaves nothing", "[FirstName][Address2][LastName]", "AnnSmith", Kind::Complete},
        {"no code record merges empty",
         "Code:[RegistrationID]",
         "Code:",
         Kind::Complete,
         -1,
         {},
         [](auto& sources) { sources.code.reset(); }},
        {"money with the default currency's decimal",
         "[FeeAmount]",
         "1,5",
         Kind::Complete,
         -1,
         {},
         {},
         QLatin1Char(',')},
        {"unknown field stops with earlier tokens merged", "Hi [FirstName], [Nope] [LastName]",
         "Hi Ann, [Nope] [LastName]", Kind::UnknownField, 8},
        {"delimiter in the text that is no field", "Hi [FirstName] [in USD] [LastName]",
         "Hi Ann [in USD] [LastName]", Kind::UnknownField, 7},
        {"missing end", "Hi [FirstName] and [LastName", "Hi Ann and [LastName", Kind::MissingEnd, 11},
        {"delimiters from the settings", "{FirstName} [FirstName]", "Ann [FirstName]", Kind::Complete, -1,
         braces},
        {"lone start delimiter of other pair",
         "a < b",
         "a < b",
         Kind::MissingEnd,
         2,
         {QLatin1Char('<'), QLatin1Char('>')}},
        // Customer data never acts as a template: a value holding delimiters merges as it stands.
        {"value with a lone start delimiter",
         "[Address1] code [RegistrationID]",
         "Bob [VIP code ABC-123",
         Kind::Complete,
         -1,
         {},
         [](auto& sources) { sources.user->setValue(s("Address1"), s("Bob [VIP")); }},
        {"value naming a field",
         "[FirstName]/[LastName]",
         "[RegistrationID]/Smith",
         Kind::Complete,
         -1,
         {},
         [](auto& sources) { sources.user->setValue(s("FirstName"), s("[RegistrationID]")); }},
    };
    // The US-English locale fixes the month/day/year order expected for DateBought.
    const tv::DateFormats dates(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh fixture, so one case's change never reaches the next.
        auto sources = annSmith();
        if (c.change)
            c.change(sources);
        // The sources are moved in here, so any change must already have run.
        const MergeFieldValues values(std::move(sources), dates, c.decimal);
        QTextDocument document;
        document.setPlainText(s(c.body));
        // The lookup captures values by reference; values outlives the call.
        const MergeOutcome outcome = tv::mergeDocument(
            document, c.delimiters, [&](const QString& name) { return values.valueText(name); });
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.position, c.position);
        EXPECT_EQ(document.toPlainText().toStdString(), c.merged);
    }
}

TEST(MergeEngine, MessagesNameTheDelimiters) {
    QTextDocument document;
    document.setPlainText(s("Dear {FirstName"));
    // A lookup that knows no field, so every token counts as unknown.
    const auto none = [](const QString&) { return std::optional<QString>(); };
    // The missing-end message quotes both delimiters of the pair that was passed.
    EXPECT_EQ(tv::mergeDocument(document, {QLatin1Char('{'), QLatin1Char('}')}, none).message,
              s("Missing an ending \"}\" to go with this beginning \"{\""));
    document.setPlainText(s("[x]"));
    // Default delimiters: "[x]" is an unknown field, while "x" has no token at all.
    EXPECT_EQ(tv::mergeDocument(document, {}, none).message, s("This Token not found"));
    document.setPlainText(s("x"));
    EXPECT_EQ(tv::mergeDocument(document, {}, none).message, s("No Tokens Found"));
}

TEST(MergeEngine, ValueTakesTheTokensFormatInBlack) {
    QTextDocument document;
    // The token sits inside bold and red formatting; the comma after it is outside both.
    document.setHtml(s("<p>Dear <b><span style=\"color:#ff0000\">[FirstName]</span></b>,</p>"));
    const auto ann = [](const QString&) { return std::optional<QString>(s("Ann")); };
    ASSERT_EQ(tv::mergeDocument(document, {}, ann).kind, Kind::Complete);
    EXPECT_EQ(document.toPlainText(), s("Dear Ann,"));
    QTextCursor cursor(&document);
    // A cursor's charFormat is that of the character before it. "Dear " is 5 characters, so
    // position 6 reads the format of "A".
    cursor.setPosition(6); // after the "A"
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    // The red of the token is replaced by black, while the bold is kept.
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::black));
    // Position 9 reads the comma at index 8 of "Dear Ann,".
    cursor.setPosition(9); // the comma keeps its own format
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
}

// Ann owns the registration with the old code and version 3.0. Bob owns the upgrade of that
// registration with the new code and a price of 10.
TEST(MergeFieldValues, UpgradeGivesCustomerAndCodeTheRestIsTheRegistrations) {
    tv::test::TestDatabase db;
    // Reads an integer field from a record that db.add returned, such as a key number the test did
    // not supply.
    const auto number = [](const tv::Record& r, const char* field) { return r.integer(s(field)); };
    const tv::Record ann = db.add(s("Users"), {{s("LastName"), s("Smith")}, {s("FirstName"), s("Ann")}});
    const tv::Record bob = db.add(s("Users"), {{s("LastName"), s("Jones")}, {s("FirstName"), s("Bob")}});
    const tv::Record oldCode =
        db.add(s("ProductIDs"), {{s("ProductNum"), s("TV1")}, {s("RegistrationID"), s("OLD")}});
    const tv::Record newCode =
        db.add(s("ProductIDs"), {{s("ProductNum"), s("TV1")}, {s("RegistrationID"), s("NEW")}});
    // Only CurrVersionNum links to a version row, so VersionBought is expected to merge as an
    // empty string rather than as an unknown field.
    const tv::Record version = db.add(s("Versions"), {{s("ProductIndex"), 1}, {s("Version"), s("3.0")}});
    const tv::Record registration =
        db.add(s("Registrations"), {{s("UserNum"), number(ann, "UserNum")},
                                    {s("ProductID"), s("TV1")},
                                    {s("Price"), 40.0},
                                    {s("ProductIDNum"), number(oldCode, "ProductIDNum")},
                                    {s("CurrVersionNum"), number(version, "VersionNum")}});
    const int regNum = number(registration, "RegNum");
    const tv::Record upgrade = db.add(s("Upgrades"), {{s("RegNum"), regNum},
                                                      {s("UserNum"), number(bob, "UserNum")},
                                                      {s("Price"), 10.0},
                                                      {s("ProductIDNum"), number(newCode, "ProductIDNum")}});
    const tv::DateFormats dates(QLocale(QLocale::English, QLocale::UnitedStates));
    // Loads the sources again on every call and dereferences them without checking. "?" marks an
    // unknown field, which keeps it apart from an empty value.
    const auto text = [&](std::optional<int> upgradeNum, const char* field) {
        auto sources = MergeFieldValues::load(db.db(), regNum, upgradeNum);
        return MergeFieldValues(std::move(*sources), dates, QLatin1Char('.'))
            .valueText(s(field))
            .value_or(s("?"));
    };
    EXPECT_EQ(text(std::nullopt, "FirstName"), s("Ann"));
    EXPECT_EQ(text(std::nullopt, "RegistrationID"), s("OLD"));
    EXPECT_EQ(text(std::nullopt, "CurrVersion"), s("3.0"));
    EXPECT_EQ(text(std::nullopt, "VersionBought"), s(""));
    const int upgradeNum = number(upgrade, "UpgradeNum");
    EXPECT_EQ(text(upgradeNum, "FirstName"), s("Bob"));
    EXPECT_EQ(text(upgradeNum, "RegistrationID"), s("NEW"));
    // Price stays the registration's 40, not the upgrade's 10.
    EXPECT_EQ(text(upgradeNum, "Price"), s("40"));
    // load returns an empty result for a registration number or an upgrade number that has no row.
    EXPECT_FALSE(MergeFieldValues::load(db.db(), regNum + 1, std::nullopt));
    EXPECT_FALSE(MergeFieldValues::load(db.db(), regNum, upgradeNum + 1));
}

} // namespace
