/*
 * Checks that MergeStencil, built once from a stored template, delimiters and a signature, gives
 * either no result or exactly the text of the whole merge path. That path loads the template as
 * rich text, merges it, takes its stored form and appends the signature. Every signature, template
 * and value set is crossed. A second test pins which value sets the stencil takes itself, and the
 * others cover the delimiters set in the settings and templates that do not merge.
 */
#include "core/mail/out/MergeStencil.h"

#include "core/mail/out/MailBody.h"
#include "core/mail/out/RichText.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using tv::MergeDelimiters;
using tv::MergeLookup;
using tv::MergeStencil;

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// What a queued reply's text is without a stencil: the template laid out, merged, stored and
// signed.
QString wholeMerge(const QString& stored, MergeDelimiters delimiters, const MergeLookup& lookup,
                   const QString& signature = {}) {
    // The outcome of mergeDocument is ignored, so a merge that stops early still yields its partly
    // merged text.
    QTextDocument document;
    tv::RichText::load(document, stored);
    mergeDocument(document, delimiters, lookup);
    return tv::MailBody::withSignature(tv::RichText::storedForm(document), signature);
}

// Signatures: an empty one, an HTML one and a plain two-line one.
const char* const kSignatures[] = {"", "<p>-- <br/>Widget <b>Studio</b></p>", "Plain sig\nsecond line"};

// A field absent from the hash yields nullopt, which the merge treats as an unknown field. The
// hash is captured by copy, so the lookup may outlive its argument.
MergeLookup valuesOf(const QHash<QString, QString>& values) {
    return [values](const QString& field) -> std::optional<QString> {
        const auto found = values.find(field);
        return found == values.end() ? std::nullopt : std::optional<QString>(*found);
    };
}

// Templates: HTML with bold, plain text with newlines, inline colour and italics, lists and
// tables, a template without fields, and adjacent repeated tokens.
const char* const kTemplates[] = {
    "<p>Dear [FirstName] [LastName],</p><p>your key is <b>[RegistrationID]</b>.</p>",
    "Dear [FirstName],\nyour key: [RegistrationID]\n\nThanks",
    "<p><span style=\"color:#ff0000\">[FirstName]</span>[LastName]<i>[RegistrationID]</i></p>",
    "<ul><li>[FirstName]</li><li>x [LastName] y</li></ul><table><tr><td>[RegistrationID]</td></tr></table>",
    "<p>No fields at all</p>",
    "[FirstName][FirstName][LastName]",
};

// Values a stencil takes as they stand, and values that need the whole merge; either way the
// body is the one the whole merge makes.
const QHash<QString, QString> kValueSets[] = {
    {{s("FirstName"), s("Ann")}, {s("LastName"), s("Smith")}, {s("RegistrationID"), s("WS3-0001")}},
    {{s("FirstName"), s("Zoë <b>&amp;</b> \"Jo\"")},
     {s("LastName"), s("O'Brien  Müller ")},
     {s("RegistrationID"), s("日本 [LastName] ✓")}},
    {{s("FirstName"), s("")}, {s("LastName"), s("Smith")}, {s("RegistrationID"), s("K")}},
    {{s("FirstName"), s("line one\nline two")},
     {s("LastName"), s("a\tb")},
     {s("RegistrationID"), s("x\u00a0y")}},
    {{s("FirstName"), s("Ann")}, {s("LastName"), s("   ")}, {s("RegistrationID"), s("\u2028")}},
    {{s("FirstName"), s("Ann")}, {s("LastName"), s("Smith")}}, // RegistrationID unknown: the merge stops
};

// A result is compared only when the stencil gives one. Declining is never a failure here; the
// next test pins when it declines.
TEST(MergeStencil, MakesTheTextOfTheWholeMerge) {
    const MergeDelimiters delimiters;
    for (const char* signature : kSignatures) {
        for (const char* text : kTemplates) {
            const MergeStencil stencil(s(text), delimiters, s(signature));
            for (int set = 0; set < int(std::size(kValueSets)); ++set) {
                const MergeLookup lookup = valuesOf(kValueSets[set]);
                if (const std::optional<QString> merged = stencil.merged(lookup))
                    EXPECT_EQ(*merged, wholeMerge(s(text), delimiters, lookup, s(signature)))
                        << text << " / set " << set << " / " << signature;
            }
        }
    }
}

// The first two value sets stand as they are (markup characters are escaped); the others
// need the whole merge.
TEST(MergeStencil, TakesPlainValuesAndLeavesTheRestToTheWholeMerge) {
    // For the first template, value sets 0 and 1 give a result; sets 2 to 5 give none.
    const MergeStencil stencil(s(kTemplates[0]), MergeDelimiters(), {});
    for (int set = 0; set < int(std::size(kValueSets)); ++set)
        EXPECT_EQ(stencil.merged(valuesOf(kValueSets[set])).has_value(), set < 2) << set;
}

TEST(MergeStencil, FollowsTheDelimitersOfTheSettings) {
    // Under braces, "[kept]" is plain text and stays as it is.
    const QString text = s("<p>Dear {FirstName}, [kept] {RegistrationID}</p>");
    const MergeDelimiters braces{QLatin1Char('{'), QLatin1Char('}')};
    const auto merged = MergeStencil(text, braces, {}).merged(valuesOf(kValueSets[0]));
    ASSERT_TRUE(merged);
    EXPECT_EQ(*merged, wholeMerge(text, braces, valuesOf(kValueSets[0])));
}

TEST(MergeStencil, TemplatesThatDoNotMergeLeaveItToTheWholeMerge) {
    const MergeDelimiters delimiters;
    const MergeLookup lookup = valuesOf(kValueSets[0]);
    // A missing end delimiter, an unknown field, and a template that begins with a private-use
    // character each give no result.
    for (const char* text :
         {"<p>Dear [FirstName</p>", "<p>[NoSuchField] [FirstName]</p>", "\uE000 [FirstName]"})
        EXPECT_FALSE(MergeStencil(s(text), delimiters, {}).merged(lookup)) << text;
    // An empty template is not declined: the stencil gives the same text as the whole merge.
    EXPECT_EQ(MergeStencil(QString(), delimiters, {}).merged(lookup),
              wholeMerge(QString(), delimiters, lookup));
}

} // namespace
