/*
 * Holds two commands. import-parsers loads parser files into the database. parse runs parser
 * selection and the parsing engine on one mail, taken from a mail file or from a stored mail by
 * UniqueID. parse gathers a MailInput, picks a parser by sender and subject, runs its rules over
 * the mail text and then applies defaults: the mail's date, the default country setting and a
 * resolved date order. It prints "Parser=" and then one Name=value line per filled order field.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/MailDate.h"
#include "core/orders/MailOrder.h"
#include "core/orders/OrderDefaults.h"
#include "core/parsing/MailText.h"
#include "core/parsing/ParserImport.h"
#include "core/parsing/ParserLoader.h"
#include "core/parsing/ParserSelection.h"
#include "core/parsing/ParsingEngine.h"

#include <QFile>

namespace tv::cli {
namespace {

// Exit codes of parse besides 0: no parser matched, or the chosen parser has no rules.
constexpr int kNoParser = 3;
constexpr int kNoRules = 4;

int importParsers(Context& context) {
    if (context.args.isEmpty())
        throw UsageError("no parser file given");
    OpenedHome opened(context);
    const ParserImportResult result = importParserFiles(opened.data().database(), context.args);
    for (const QString& message : result.messages)
        context.out << message << '\n';
    for (const QString& file : result.passedOver)
        context.err << file << '\n';
    // Exit is 1 when any duplicate was reported or any file was passed over. The passed-over file
    // names go to standard error.
    return result.duplicates == 0 && result.passedOver.isEmpty() ? 0 : 1;
}

// The parts of a mail the engine reads.
struct MailInput {
    QString senderAddress;
    QString subject;
    QDate date;
    MailText text;
};

MailMessage parsedMail(const QByteArray& raw) {
    MailMessage message;
    message.parse(raw);
    return message;
}

// Only a mail not marked deleted matches, with UniqueID compared case-insensitively. A miss
// throws, so no MailInput is ever built empty.
MailInput storedMail(Database& db, const QString& uniqueId) {
    const TableStore mails(db, schema::table(tables::EMails));
    const auto found = mails.select(Filter::equalsNoCase(fields::EMails::UniqueID, uniqueId) &&
                                        Filter::equals(fields::EMails::Deleted, false),
                                    {}, 1);
    if (found.empty())
        throw std::runtime_error(
            QStringLiteral("No stored mail with UniqueID %1").arg(uniqueId).toStdString());
    const Record& mail = found.front();
    return {mail.text(fields::EMails::SenderAddress), mail.text(fields::EMails::Subject),
            mail.value(fields::EMails::Date).toDateTime().date(), storedMailText(mail)};
}

// An unreadable file throws. A Date header that is missing or does not parse falls back to today's
// date.
MailInput mailFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString(StringRes::CannotReadFile).arg(path, file.errorString()).toStdString());
    const MailMessage message = parsedMail(file.readAll());
    const auto date = parseMailDate(message.header(QStringLiteral("Date")));
    return {message.senderAddress(), message.subject(), date ? date->date() : QDate::currentDate(),
            MailText::fromMessage(message)};
}

// Dates print in ISO form. Newlines in text fields print as a literal "\n", so each field stays on
// one output line.
QString valueText(const OrderValues& values, OrderField field) {
    switch (field) {
    case OrderField::DateBought:
        return values.dateBought.toString(Qt::ISODate);
    case OrderField::Quantity:
        return QString::number(values.quantity());
    default:
        return values.text(field).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    }
}

int parse(Context& context) {
    const QString uniqueId = takeOption(context.args, QStringLiteral("--stored"));
    // Requires exactly one source: --stored with no positional argument, or one positional
    // argument without --stored. Both or neither compare equal and are refused.
    if (uniqueId.isEmpty() == (context.args.size() != 1))
        throw UsageError("give either a mail file or --stored UNIQUEID");
    OpenedHome opened(context);
    Database& db = opened.data().database();
    const MailInput mail = uniqueId.isEmpty() ? mailFile(context.args.first()) : storedMail(db, uniqueId);

    const std::vector<EmailParser> parsers = loadParsers(db);
    const EmailParser* parser = selectParser(parsers, mail.senderAddress, mail.subject);
    // The Parser= line is always printed, left empty when nothing matched, before exiting with
    // kNoParser.
    context.out << "Parser=" << (parser ? parser->description : QString()) << '\n';
    if (!parser)
        return kNoParser;
    if (parser->rules.empty()) {
        context.err << QString(StringRes::NoRulesDefined).arg(parser->description) << '\n';
        return kNoRules;
    }
    OrderValues values = runParser(*parser, mail.text);
    const DateOrder shortOrder = shortFormatDateOrder(opened.data().dateFormats().shortFormat());
    const OrderDefaults defaults{mail.date, opened.settings().textValue(SettingKey::DefaultCountry),
                                 resolvedDateOrder(parser->dateOrder, shortOrder)};
    applyOrderDefaults(values, defaults);
    // A refusal is only reported: the filled fields are still printed and the exit is 0.
    if (const std::optional<Refusal> refusal = unreadOrderRefusal(values))
        context.err << refusal->message << '\n';
    for (int f = 0; f < kOrderFieldCount; ++f) {
        const auto field = OrderField(f);
        // The purchase date counts as filled when it is a valid date. Every other field goes by
        // isFilled.
        const bool filled =
            field == OrderField::DateBought ? values.dateBought.isValid() : values.isFilled(field);
        if (filled)
            context.out << orderFieldName(field) << '=' << valueText(values, field) << '\n';
    }
    return 0;
}

const Registration importRegistration(QStringLiteral("import-parsers"),
                                      QStringLiteral("import-parsers FILE.EMP..."), importParsers);
const Registration parseRegistration(QStringLiteral("parse"),
                                     QStringLiteral("parse FILE.eml | parse --stored UNIQUEID"), parse);

} // namespace
} // namespace tv::cli
