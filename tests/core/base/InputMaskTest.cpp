/*
 * Tests InputMask, which checks text against a picture. The picture elements are: '#' a digit, '&'
 * a letter, '*N{...}' a repeat, '[...]' an optional part, '{a,b}' alternatives, and ';' which
 * escapes the next character. Each case states whether the whole text matches, and whether it
 * could still be completed to a match (acceptsPrefix). conform upper-cases text that fits, and
 * malformed pictures are refused at construction.
 */
#include "core/base/InputMask.h"

#include <gtest/gtest.h>

using tv::InputMask;

namespace {

// matches: the whole text fits the picture. prefix: more typing could still make it fit.
struct MaskCase {
    const char* picture;
    const char* text;
    bool matches;
    bool prefix;
};

class InputMaskCases : public testing::TestWithParam<MaskCase> {};

// Both answers are checked for every case, because they differ on unfinished input such as
// "12345-67". That text is not a match, yet two more digits would complete it.
TEST_P(InputMaskCases, MatchesWholeTextsAndPrefixes) {
    const MaskCase c = GetParam();
    const InputMask mask{QString::fromUtf8(c.picture)};
    EXPECT_EQ(mask.matches(QString::fromUtf8(c.text)), c.matches) << c.picture << " / " << c.text;
    EXPECT_EQ(mask.acceptsPrefix(QString::fromUtf8(c.text)), c.prefix) << c.picture << " / " << c.text;
}

// Trace of "123-4567" on the phone picture. The first alternative needs '('. The second takes
// "123-", then needs three digits and '-', but finds "4567". The third needs a blank. No branch
// can continue, so it is neither a match nor a prefix.
INSTANTIATE_TEST_SUITE_P(
    Pictures, InputMaskCases,
    testing::Values(
        // repeats and optional tails
        MaskCase{"*5{#}[-*4#]", "12345", true, true}, MaskCase{"*5{#}[-*4#]", "12345-6789", true, true},
        MaskCase{"*5{#}[-*4#]", "12345-67", false, true}, MaskCase{"*5{#}[-*4#]", "1234", false, true},
        MaskCase{"*5{#}[-*4#]", "123456", false, false}, MaskCase{"*5{#}[-*4#]", "12a45", false, false},
        // alternatives, the first of which starts like the second
        MaskCase{"{(*3{#}) ,*3{#}-, }*3{#}-*4{#}[ x#[#][#][#]]", "(555) 123-4567", true, true},
        MaskCase{"{(*3{#}) ,*3{#}-, }*3{#}-*4{#}[ x#[#][#][#]]", "555-123-4567", true, true},
        MaskCase{"{(*3{#}) ,*3{#}-, }*3{#}-*4{#}[ x#[#][#][#]]", " 123-4567 x12", true, true},
        MaskCase{"{(*3{#}) ,*3{#}-, }*3{#}-*4{#}[ x#[#][#][#]]", "555-123-4567 x", false, true},
        MaskCase{"{(*3{#}) ,*3{#}-, }*3{#}-*4{#}[ x#[#][#][#]]", "123-4567", false, false},
        MaskCase{"{(*3{#}) ,*3{#}-, }*3{#}-*4{#}[ x#[#][#][#]]", "555-123-4567 x12345", false, false},
        // prices with an escaped comma as decimal separator, and any-count repeats
        MaskCase{"[#][#][#][#][.[#][#]]", "9999.99", true, true},
        MaskCase{"[#][#][#][#][.[#][#]]", "12", true, true},
        MaskCase{"[#][#][#][#][.[#][#]]", "99999", false, false},
        MaskCase{"[#][#][#][#][;,[#][#]]", "12,5", true, true},
        MaskCase{"[#][#][#][#][;,[#][#]]", "12.5", false, false}, MaskCase{"*#", "", true, true},
        MaskCase{"*#", "0042", true, true}, MaskCase{"*#x", "12", false, true},
        MaskCase{"*3{&#}", "k1a2b3", true, true}, MaskCase{"*3{&#}", "K1A 2B3", false, false}));

// Upper-casing applies only when the text fits the picture: "k1 a" does not fit, so it comes back
// unchanged.
TEST(InputMask, ConformAppliesTheUpperCaseItems) {
    EXPECT_EQ(InputMask(QStringLiteral("*3{&#}")).conform(QStringLiteral("k1a2b3")),
              QStringLiteral("K1A2B3"));
    EXPECT_EQ(InputMask(QStringLiteral("!?")).conform(QStringLiteral("ab")), QStringLiteral("Ab"));
    EXPECT_EQ(InputMask(QStringLiteral("*3{&#}")).conform(QStringLiteral("k1 a")), QStringLiteral("k1 a"));
}

// Each bad picture leaves a construct open or dangling: an unclosed '[' or '{', a stray ']', '*'
// with nothing to repeat, or ';' with nothing to escape.
TEST(InputMask, EmptyPictureAcceptsEverythingAndMalformedOnesAreRefused) {
    EXPECT_TRUE(InputMask().matches(QStringLiteral("any text")));
    for (const char* bad : {"[#", "{#,#", "#]", "*", "a;"})
        EXPECT_THROW(InputMask(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}

} // namespace
