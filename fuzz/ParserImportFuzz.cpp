// A parser exchange file pair (".EMP", then a line "#PIT#", then ".PIT") imported and run over
// fixed order mails. The rules are also run as the file states them, unchecked, since a
// hand-edited database may hold any number.
#include "FuzzSupport.h"
#include "core/data/Database.h"
#include "core/orders/OrderDefaults.h"
#include "core/parsing/ExchangeFile.h"
#include "core/parsing/ParserImport.h"
#include "core/parsing/ParserLoader.h"
#include "core/parsing/ParserSelection.h"
#include "core/parsing/ParsingEngine.h"

#include <QFile>

namespace {

using namespace tv;

// Reads the two fixed order mails from the test data folder; a file that cannot be opened is
// reported as a finding.
std::vector<MailText> orderMails() {
    std::vector<MailText> mails;
    for (const char* name : {"paybridge-order.eml", "softmart-order.eml"}) {
        QFile file(QStringLiteral(TALLYVANE_TEST_DATA "/mail/") + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly))
            fuzz::finding("cannot read the order mails");
        const QString all = QString::fromLatin1(file.readAll());
        // The body starts after the first blank line. With no "\n\n", indexOf gives -1, so the
        // body starts at the second character.
        mails.push_back(MailText::fromBody(all.mid(all.indexOf(QLatin1String("\n\n")) + 2)));
    }
    return mails;
}

// Runs the parser over each mail. It fills defaults with a fixed date and country, using the
// parser's date order or month-day-year when that does not resolve. It then looks the values up in
// the shared fuzz database.
void run(const EmailParser& parser, const std::vector<MailText>& mails) {
    for (const MailText& mail : mails) {
        OrderValues values = runParser(parser, mail);
        applyOrderDefaults(values, {QDate(2004, 1, 5), QStringLiteral("U.S.A."),
                                    resolvedDateOrder(parser.dateOrder, DateOrder::MonthDayYear)});
        lookUpCodeRecord(fuzz::database(), values);
    }
}

// The rules as the file states them, without the import's checks.
EmailParser uncheckedRules(const ExchangeFile& file) {
    // Each file row becomes one rule. A number the file does not give becomes 0 and a missing flag
    // false, so out-of-range values reach the engine as written.
    EmailParser parser;
    for (int row = 0; row < file.rowCount(); ++row) {
        auto number = [&](const char* name) { return file.integer(row, QLatin1String(name)).value_or(0); };
        auto flag = [&](const char* name) { return file.boolean(row, QLatin1String(name)).value_or(false); };
        parser.rules.push_back({number("Positioning"), number("DataRules"), number("Row"), number("Col"),
                                number("Match"), withoutEndMarker(file.text(row, QStringLiteral("Token"))),
                                withoutEndMarker(file.text(row, QStringLiteral("UntilFound"))),
                                number("CopyChars"), file.text(row, QStringLiteral("DataItem")),
                                number("DataItemTable"), flag("ForwardCopy"), flag("MatchCaseSensitive"),
                                flag("MatchWholeWords"), flag("UntilFoundCaseSensitive"),
                                flag("UntilFoundWholeWords")});
    }
    return parser;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the mails are read once per process and shared by every input.
    static const std::vector<MailText> mails = orderMails();
    const QByteArray input = fuzz::bytes(data, size);
    // The separator splits the input into the parser part and the rule part; split is -1 when it
    // is absent.
    const qsizetype split = input.indexOf("\n#PIT#\n");
    const QString parserFile = fuzz::writeWorkFile(QStringLiteral("Fuzz.EMP"), input.left(split));
    // Without the separator the parser file comes alone.
    const QString ruleFile = fuzz::writeWorkFile(QStringLiteral("Fuzz.PIT"), input.mid(split + 7));
    // With split at -1, mid(6) has written stray bytes to the rule file, so the file is removed
    // before the import can see it.
    if (split < 0)
        QFile::remove(ruleFile);

    // The parser file is imported into the shared database and read back, so only what the import
    // accepted is loaded.
    importParserFiles(fuzz::database(), {parserFile});
    const std::vector<EmailParser> parsers = loadParsers(fuzz::database());
    // Selection runs with a fixed sender and subject over whatever parsers loaded.
    selectParser(parsers, QStringLiteral("orders@paybridge.example"), QStringLiteral("PayBridge Order"));
    for (const EmailParser& parser : parsers)
        run(parser, mails);
    if (split >= 0) {
        try {
            // A rule file ExchangeFile cannot read throws ExchangeFile::Error, which is expected
            // for random bytes and ignored.
            run(uncheckedRules(ExchangeFile::read(ruleFile)), mails);
        } catch (const ExchangeFile::Error&) {
        }
    }
    // Clears both parser tables so the next input starts with no parsers.
    fuzz::emptyTables({"EMailParsers", "EMailParserItems"});
    return 0;
}
