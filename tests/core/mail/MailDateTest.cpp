#include "core/mail/in/MailDate.h"

#include "support/QStringPrinter.h"

#include <ctime>
#include <gtest/gtest.h>

namespace tv {
namespace {

struct DateCase {
    const char* text;
    const char* expected; // ISO date and time
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.text;
}

// Read where the clocks change, so that a time the local clock skips would show.
class ReadableDates : public testing::TestWithParam<DateCase> {
  protected:
    void SetUp() override {
        m_zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override {
        if (m_zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zone);
        tzset();
    }
    QByteArray m_zone;
};

TEST_P(ReadableDates, AreReadAsWritten) {
    const auto read = parseMailDate(QString::fromLatin1(GetParam().text));
    ASSERT_TRUE(read.has_value()) << GetParam().text;
    EXPECT_EQ(read->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), QLatin1String(GetParam().expected))
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(MailDate, ReadableDates,
                         testing::Values(DateCase{"Tue, 05 Jan 2004 12:34:56 -0500", "2004-01-05T12:34:56"},
                                         DateCase{"5 Jan 04 9:05:07 +0000", "2004-01-05T09:05:07"},
                                         DateCase{"5 Jan 99 23:59:59 GMT", "1999-01-05T23:59:59"},
                                         DateCase{"Mon Jan  5 12:34:56 2004", "2004-01-05T12:34:56"},
                                         DateCase{"Sun Dec 19 01:02:03 2004", "2004-12-19T01:02:03"},
                                         DateCase{"Wed, 1 dec 2004 7:08:09 +0100 (CET)",
                                                  "2004-12-01T07:08:09"},
                                         DateCase{"12/25/2004 10:00:00", "2004-12-25T10:00:00"},
                                         DateCase{"2004/12/25 10:00:00", "2004-12-25T10:00:00"},
                                         DateCase{"1/25/2004 8:15:00", "2004-01-25T08:15:00"},
                                         DateCase{"1/25/04 8:15:00", "2004-01-25T08:15:00"},
                                         DateCase{"12/25/2004", "2004-12-25T00:00:00"},
                                         DateCase{"Sun, 29 Mar 2026 02:30:00 +0100", "2026-03-29T02:30:00"}));

TEST(MailDate, UnreadableTextsGiveNothing) {
    for (const char* text : {
             "",
             "yesterday at noon",      // neither a month name nor a slash
             "2004-12-25 10:00:00",    // no slash
             "31 Feb 2004 10:00:00",   // impossible date
             "05 Jan 2004 25:00:00",   // impossible time
             "xx Jan 2004 12:34:56",   // a piece that is not a number
             "on 12/25/2004 10:00:00", // the date is not at the start
             "12/25/04 10:00:00",      // a numeric shape not read
         }) {
        EXPECT_FALSE(parseMailDate(QString::fromLatin1(text)).has_value()) << text;
    }
}

} // namespace
} // namespace tv
