/*
 * Reads orders out of stored mails. readMailOrder picks a parser by the mail's sender and subject,
 * runs its rules over the mail's text, then fills in the date bought and country and looks up the
 * code record. storedMailText prefers the kept original, parsed as a whole message, over the
 * stored body; messageIdOf uses it only for the Message-ID. OrderSetup::of gathers from the data
 * module the settings these steps need.
 */
#include "core/orders/MailOrder.h"

#include "core/data/DataModule.h"
#include "core/data/FieldNames.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/RawMail.h"
#include "core/orders/OrderDefaults.h"
#include "core/parsing/ParserSelection.h"
#include "core/parsing/ParsingEngine.h"

namespace tv {

OrderSetup OrderSetup::of(DataModule& data) {
    OrderSetup setup;
    setup.defaultCountry = data.settings().textValue(SettingKey::DefaultCountry);
    setup.shortDateOrder = shortFormatDateOrder(data.dateFormats().shortFormat());
    setup.currency = data.settings().intValue(SettingKey::DefaultCurrency);
    // Read after the currency, since it is that currency's format.
    setup.money = data.currencyFormat(setup.currency);
    setup.chargebackMarksFraud = data.settings().boolValue(SettingKey::ChargebackMarksFraud);
    return setup;
}

MailText storedMailText(const Record& mail, QString* messageId) {
    // A kept original wins; the stored body with its content type is the fallback when none was
    // kept, and messageId is then left untouched.
    if (const std::optional<QByteArray> raw = rawMailOf(mail)) {
        MailMessage message;
        message.parse(*raw);
        if (messageId)
            *messageId = message.header(QStringLiteral("Message-ID")).trimmed();
        return MailText::fromMessage(message);
    }
    return MailText::fromStoredBody(mail.text(fields::EMailParserSamples::Body),
                                    mail.text(fields::EMailParserSamples::ContentType));
}

QString messageIdOf(const Record& mail) {
    QString messageId;
    try {
        // Only the Message-ID is wanted, and the parsed text is dropped; a parse that throws does
        // so before messageId is set, so it stays empty.
        storedMailText(mail, &messageId);
    } catch (const std::exception&) {
        // A damaged original: the order is then told by its number alone.
    }
    return messageId;
}

MailOrder readMailOrder(const Database& db, const Record& mail, const std::vector<EmailParser>& parsers,
                        const OrderSetup& setup) {
    MailOrder order;
    order.parser =
        selectParser(parsers, mail.text(fields::EMails::SenderAddress), mail.text(fields::EMails::Subject));
    // No parser matched: the outcome stays NoParser and the values stay empty.
    if (!order.parser)
        return order;
    // A parser without rules gives NoRules, and the mail's text is never read.
    if (order.parser->rules.empty()) {
        order.outcome = MailOrder::Outcome::NoRules;
        return order;
    }
    order.outcome = MailOrder::Outcome::Values;
    // storedMailText fills order.messageId as it reads the text.
    order.values = runParser(*order.parser, storedMailText(mail, &order.messageId));
    // A missing date bought takes the mail's own date; the parser's date order is resolved against
    // the order of the short date format.
    applyOrderDefaults(order.values,
                       {mail.value(fields::EMails::Date).toDateTime().date(), setup.defaultCountry,
                        resolvedDateOrder(order.parser->dateOrder, setup.shortDateOrder)});
    // Run after the defaults, on the product and code as the rules read them.
    lookUpCodeRecord(db, order.values);
    return order;
}

} // namespace tv
