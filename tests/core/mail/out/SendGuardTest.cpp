/*
 * Tests SendGuard::question, which builds a warning from mail texts and from fields the merge left
 * empty, using the delimiters read from the settings. Each case sets both delimiters before
 * asking. Every token appears once, in first-seen order. Tokens of another delimiter pair are
 * ignored, and so is delimited text that is empty or holds a space. Empty fields are wrapped in
 * the current delimiters.
 */
#include "core/mail/out/sending/SendGuard.h"

#include "core/base/Settings.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

// What the guard asks about: words between the delimiters of the settings, each once, and
// fields the merge left empty; nothing when the setting is off.
TEST(SendGuardTest, AsksAboutTokensThatStillStand) {
    struct Case {
        const char* start;
        const char* end;
        QStringList texts;
        QStringList emptyFields;
        QString question;
    };
    // %1 takes the tokens joined with ", ".
    const QString ask = QStringLiteral("This mail still holds unmerged fields: %1 Send anyway?");
    const std::vector<Case> cases = {
        {"[", "]", {"Dear [FirstName],", "code [RegistrationID] for [FirstName]"}, {},
         ask.arg("[FirstName], [RegistrationID]")},
        {"[", "]", {"Prices [in USD] and [ ] and [] stay; a[b c]d too"}, {}, {}},
        {"[", "]", {"Thanks"}, {"RegistrationID"}, ask.arg("[RegistrationID]")},
        {"{", "}", {"Dear {FirstName} [LastName]"}, {}, ask.arg("{FirstName}")},
        {"(", ")", {"Hello (FirstName) (see below)"}, {}, ask.arg("(FirstName)")},
    };
    test::TestHome home;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join('|').toStdString());
        home.settings().setText(SettingKey::ReplyStartDelimiter, c.start);
        home.settings().setText(SettingKey::ReplyEndDelimiter, c.end);
        EXPECT_EQ(SendGuard::question(home.settings(), c.texts, c.emptyFields), c.question);
    }
    home.settings().setBool(SettingKey::WarnUnmergedFields, false);
    EXPECT_EQ(SendGuard::question(home.settings(), {"Dear (FirstName)"}), QString());
}

} // namespace
