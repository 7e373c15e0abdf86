#include "core/mail/MailCharset.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

TEST(MailCharsetTest, DeclaredCharsetsAreHonouredAndUndeclaredEightBitFallsBack) {
    struct Case {
        QByteArray bytes;
        QByteArray charset;
        QString text;
    };
    const std::vector<Case> cases{
        {"plain ascii", "", "plain ascii"},
        {"M\xc3\xbcller", "", "Müller"},              // valid UTF-8
        {"M\xfcller \x80", "", "Müller €"},           // else windows-1252
        {"M\xfcller", "x-no-such-charset", "Müller"}, // unknown: the same fallback
        {"M\xc3\xbcller", "unknown-8bit", "Müller"},
        {"M\xc3\xbcller", "us-ascii", "Müller"},             // 8-bit is not ASCII
        {"\x93quoted\x94 \xe9", "ISO-8859-1", "“quoted” é"}, // what Latin-1 senders mean
        {"M\xc3\xbcller", "iso-8859-1", "MÃ¼ller"},          // declared wins over a guess
        {"\xf0\xd2\xc9\xd7\xc5\xd4", "koi8-r", "Привет"},
        {"\x93\x8c\x8b\x9e", " Shift_JIS ", "東京"},
        {"ab\x82", "shift_jis", "ab\uFFFD"},   // cut-off sequence at the end
        {"a\xffz", "shift_jis", "a\uFFFDz"},   // an undefined byte does not end the text
        {"M\xfcller", "utf-8", "M\uFFFDller"}, // declared UTF-8 stays UTF-8
        {"+AGQ-", "utf-7", "d"},               // 7-bit charsets are converted too
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeMailText(c.bytes, c.charset), c.text)
            << c.bytes.constData() << " " << c.charset.constData();
}

TEST(MailCharsetTest, TheFirstByteThatIsNotUtf8IsFound) {
    const std::vector<std::pair<QByteArray, qsizetype>> cases{
        {"", -1},
        {"Gr\xc3\xbc\xc3\x9f"
         "e \xf0\x9f\x98\x80",
         -1},
        {"Gr\xfc\xdf"
         "e",
         2},                      // Latin-1
        {"ab\xc3", 2},            // cut off at the end
        {"a\xe2\x82z", 1},        // cut off in the middle
        {"a\xc0\xaf", 1},         // overlong "/"
        {"a\xed\xa0\x80", 1},     // a surrogate
        {"a\xf4\x90\x80\x80", 1}, // past U+10FFFF
        {"ok\x80", 2},            // a lone continuation byte
    };
    for (const auto& [bytes, offset] : cases)
        EXPECT_EQ(invalidUtf8Offset(bytes), offset) << bytes.toHex().constData();
}

} // namespace
