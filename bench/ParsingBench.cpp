// Recognises and parses 10,000 order mails with a 12-rule parser (among a few others),
// from the stored body text to the filled order values, and prints mails per second.
// The baseline in the same run is a bare scan for the twelve tokens in every mail.
#include "core/orders/OrderDefaults.h"
#include "core/parsing/ParserSelection.h"
#include "core/parsing/ParsingEngine.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

using namespace tv;

namespace {

// Ten thousand mails are built once, and each round parses all of them.
constexpr int kMails = 10'000;
constexpr int kRounds = 7;
// The engine must beat this rate in mails per second, and the printed verdict compares the best
// round against it.
constexpr double kGoal = 50'000;

// These are the stored columns the parsing path reads: the sender and subject choose the parser,
// the body is parsed, and the date goes to the order defaults.
struct StoredMail {
    QString senderAddress, subject, body;
    QDate date;
};

// The list must not be empty, since bounded(n) yields 0 to n-1.
QString pick(QRandomGenerator& random, const QStringList& list) {
    return list[int(random.bounded(list.size()))];
}

// Seed 7 makes each run build the same mail values. Mail i fixes its order number 100000+i, the
// date 2024-01-01 plus i%365 days, product SW-100+i%20, version 3.(i%9), quantity 1+i%3 and price
// 19.95+i%50. For i = 0 that is order 100000 of 01/01/2024, SW-100, version 3.0, quantity 1 at
// 19.95 USD.
std::vector<StoredMail> orderMails() {
    QRandomGenerator random(7);
    const QStringList last{"Smith", "Keller", "Nguyen", "O'Brien", "Garcia", "Rossi", "Johansson", "Dubois"};
    const QStringList first{"John", "Anna", "Minh", "Sean", "Lucia", "Marco", "Erik", "Claire"};
    const QStringList streets{"12 Main Street", "5 Harbour Road", "77 Elm Avenue", "1600 Lake Drive"};
    const QStringList cities{"Springfield, IL", "Portland, OR", "Austin, TX", "Madison, WI"};
    std::vector<StoredMail> mails;
    mails.reserve(kMails);
    for (int i = 0; i < kMails; ++i) {
        // About half the mails get an Apt line. It carries its own indent and newline, so when it
        // is empty the street line is followed straight by the city line.
        const QString apartment =
            random.bounded(2) ? QStringLiteral("                Apt %1\n").arg(i % 40) : QString();
        // Each single-argument arg fills the lowest-numbered marker left, %1 to %6, and the last
        // call fills %7, %8 and %9 at once.
        QString body =
            QStringLiteral("Dear vendor,\n\na new order was placed for one of your products.\n\n"
                           "Order number:   %1\nOrder date:     %2\nProduct ID:     SW-%3\n"
                           "Product:        Widget Studio 3.%4\nQuantity:       %5\n"
                           "Price:          %6 USD\n\nRegistration name\n"
                           "Last name:      %7\nFirst name:     %8\nE-mail:         %9\n")
                .arg(100000 + i)
                .arg(QDate(2024, 1, 1).addDays(i % 365).toString(QStringLiteral("MM/dd/yyyy")))
                .arg(100 + i % 20)
                .arg(i % 9)
                .arg(1 + i % 3)
                .arg(QString::number(19.95 + i % 50, 'f', 2))
                .arg(pick(random, last), pick(random, first), QStringLiteral("buyer%1@example.org").arg(i));
        // The ship-to block puts the street, the optional apartment, the city and a zip of 10000
        // to 99998 on lines of their own, then the country, which is the same text main passes as
        // the default country.
        body += QStringLiteral("Phone:          555-%1\n\nShip to:        %2\n%3                %4\n"
                               "                %5\n                U.S.A.\n\nRegistration code: WS3-%6\n\n"
                               "Thank you for selling with PayBridge.\n")
                    .arg(1000 + i % 9000)
                    .arg(pick(random, streets), apartment, pick(random, cities))
                    .arg(10000 + i % 89999)
                    .arg(QString::number(random.generate(), 36).toUpper());
        // The sender and subject are those of the PayBridge parser, which matches its subject only
        // in part, so the order-number suffix does not stop the match.
        mails.push_back({QStringLiteral("orders@paybridge.example"),
                         QStringLiteral("PayBridge Order Notification #%1").arg(100000 + i), body,
                         QDate(2024, 1, 1).addDays(i % 365)});
    }
    return mails;
}

// The value sits col characters past the token. In the generated body each col equals the spaces
// after its token, e.g. 7 after "Quantity:".
ParserRule offsetRule(const char* token, int col, int dataRules, const char* item, int group) {
    return {.positioning = int(Positioning::MatchOffset),
            .dataRules = dataRules,
            .col = col,
            .token = token,
            .dataItem = item,
            .dataItemTable = group};
}

std::vector<EmailParser> parsers() {
    const int toLineEnd = int(DataRule::UntilEndOfLine);
    EmailParser payBridge{.parserNum = 3,
                          .description = "PayBridge Orders",
                          .subject = "PayBridge Order Notification",
                          .partialMatch = true,
                          .hasItems = 12,
                          .fromEmail = "orders@paybridge.example"};
    // There are twelve rules, as hasItems states. The rules on "Product ID:" and "Registration
    // code: " carry the spaces in the token instead of an offset. The e-mail rule ignores case
    // because the body writes "E-mail:", and the price stops before " USD", giving e.g. 19.95.
    payBridge.rules = {
        {.positioning = int(Positioning::Match),
         .dataRules = toLineEnd,
         .token = "Product ID:     ",
         .dataItem = "ProductID",
         .dataItemTable = 1},
        offsetRule("Quantity:", 7, toLineEnd, "Quantity", 1),
        {.positioning = int(Positioning::MatchOffset),
         .dataRules = int(DataRule::UntilFound),
         .col = 10,
         .token = "Price:",
         .untilFound = " USD",
         .dataItem = "Price",
         .dataItemTable = 1},
        offsetRule("Order date:", 5, toLineEnd, "DateBought", 1),
        offsetRule("Last name:", 6, toLineEnd, "LastName", 0),
        offsetRule("First name:", 5, toLineEnd, "FirstName", 0),
        {.positioning = int(Positioning::MatchOffset),
         .dataRules = toLineEnd,
         .col = 9,
         .token = "e-mail:",
         .dataItem = "EMail",
         .matchCaseSensitive = false},
        offsetRule("Phone:", 10, toLineEnd, "Phone", 0),
        offsetRule("Ship to:", 8, int(DataRule::FullAddressType1), "Full Address (Type 1)", 0),
        {.positioning = int(Positioning::Match),
         .dataRules = toLineEnd,
         .token = "Registration code: ",
         .dataItem = "RegistrationID",
         .dataItemTable = 2},
        offsetRule("Product:", 8, toLineEnd, "VersionBought", 1),
        {.positioning = int(Positioning::MatchEndOfLine),
         .dataRules = int(DataRule::UntilBeginOfLine),
         .token = "Order number:",
         .dataItem = "UserNotes",
         .dataItemTable = 1},
    };
    // Two parsers without rules come first. Neither one's subject appears in the generated
    // subjects, and the second names another sender.
    return {
        EmailParser{.parserNum = 1,
                    .description = "Any sender",
                    .subject = "Order Confirmation",
                    .partialMatch = true},
        EmailParser{.parserNum = 2,
                    .description = "SoftMart",
                    .subject = "SoftMart Sale",
                    .fromEmail = "noreply@softmart.example"},
        payBridge,
    };
}

double mailsPerSecond(const std::function<int()>& run) {
    double best = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const int done = run();
        best = std::max(best, done / (timer.nsecsElapsed() / 1e9));
    }
    return best;
}

} // namespace

int main() {
    const std::vector<StoredMail> mails = orderMails();
    const std::vector<EmailParser> all = parsers();
    const QString defaultCountry = QStringLiteral("U.S.A.");

    int filled = 0;
    const double engine = mailsPerSecond([&] {
        int parsed = 0;
        for (const StoredMail& mail : mails) {
            const EmailParser* parser = selectParser(all, mail.senderAddress, mail.subject);
            // Mails that get no parser are skipped and not counted as parsed.
            if (!parser)
                continue;
            OrderValues values = runParser(*parser, MailText::fromBody(mail.body));
            // The defaults get the mail's date and read dates month first, as the bodies write
            // them.
            applyOrderDefaults(values, {mail.date, defaultCountry, DateOrder::MonthDayYear});
            // Counting the mails with a Zip gives the exit code a value that depends on the parse.
            filled = values.isFilled(OrderField::Zip) ? filled + 1 : filled;
            ++parsed;
        }
        return parsed;
    });

    qsizetype found = 0;
    // The baseline runs one indexOf per rule token of the PayBridge parser, the last in the list.
    const double scan = mailsPerSecond([&] {
        for (const StoredMail& mail : mails) {
            for (const ParserRule& rule : all.back().rules)
                found += mail.body.indexOf(rule.token);
        }
        // Every mail counts as done, so the two rates compare per mail.
        return kMails;
    });

    std::printf("parsing engine: %.0f mails/s over %d mails, 12 rules (goal > %.0f: %s)\n", engine, kMails,
                kGoal, engine > kGoal ? "met" : "NOT met");
    std::printf("bare token scan: %.0f mails/s; engine/scan ratio %.2f\n", scan, engine / scan);
    // The exit code is 1 if no parse filled a Zip or the summed scan offsets are zero. The
    // case-sensitive indexOf never finds "e-mail:" in these bodies, so that token adds -1 per
    // mail.
    return filled > 0 && found != 0 ? 0 : 1;
}
