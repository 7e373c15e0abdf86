/*
 * Builds and reads the "name <address>" forms of mail recipients. make, of and ofCustomer build
 * the shown text. addressOf and nameOf pull loose parts back out of typed text. parseMailbox
 * applies stricter rules: it checks the name with displayName and the address with isAddress, and
 * it refuses line breaks.
 */
#include "core/mail/out/RecipientText.h"

namespace tv::RecipientText {

namespace {

// Takes the text between the first open character and the next close after it. For nameOf both are
// the double quote, so "\"Ann\" <a@b>" gives Ann.
QString between(const QString& text, QChar open, QChar close) {
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(close, start + 1);
    return end < 0 ? QString() : text.mid(start + 1, end - start - 1);
}

// One bare address as SMTP carries it: a local part and a domain, nothing that would end the
// address or the header early.
bool isAddress(const QString& address) {
    // The last "@" must have at least one character before it and one after it.
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0 || at == address.size() - 1)
        return false;
    for (const QChar c : address) {
        if (c.isSpace() || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('"') ||
            c == QLatin1Char(',') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// The name before "<address>": bare, or quoted with backslash escapes.
std::optional<QString> displayName(const QString& text) {
    if (!text.startsWith(QLatin1Char('"'))) {
        // Specials in a bare name would make it unclear where the address is: quote them.
        for (const QChar c : {QLatin1Char('"'), QLatin1Char('<'), QLatin1Char('>')}) {
            if (text.contains(c))
                return std::nullopt;
        }
        return text;
    }
    QString name;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            name += text.at(++i);
        } else if (c == QLatin1Char('"')) {
            // The closing quote must be the last character: "\"Ann\" x" is refused.
            return i == text.size() - 1 ? std::optional<QString>(name) : std::nullopt;
        } else {
            name += c;
        }
    }
    return std::nullopt; // no closing quote
}

} // namespace

QString make(const QString& name, const QString& address) {
    return QStringLiteral("\"%1\" <%2>").arg(name, address);
}

QString of(const MailAddress& recipient) {
    return make(recipient.name, recipient.address);
}

MailAddress ofCustomer(const QString& firstName, const QString& lastName, const QString& address) {
    return {firstName + QLatin1Char(' ') + lastName, address};
}

QString addressOf(const QString& text) {
    return between(text, QLatin1Char('<'), QLatin1Char('>')).trimmed();
}

QString nameOf(const QString& text) {
    return between(text, QLatin1Char('"'), QLatin1Char('"')).trimmed();
}

MailAddress ofField(const QString& text, const std::optional<MailAddress>& shown) {
    // Compares against the exact shown form, so any edit to the field drops the stored parts and
    // the typed text is read instead.
    if (shown && text == of(*shown))
        return *shown;
    return {nameOf(text), addressOf(text)};
}

std::optional<MailAddress> parseMailbox(const QString& text) {
    const QString trimmed = text.trimmed();
    // Line breaks are refused up front, so neither part can carry one into a header.
    if (holdsLineBreak(trimmed))
        return std::nullopt;
    MailAddress mailbox;
    if (trimmed.endsWith(QLatin1Char('>'))) {
        // The last "<" starts the address; everything before it is the name, and displayName
        // checks it.
        const qsizetype open = trimmed.lastIndexOf(QLatin1Char('<'));
        if (open < 0)
            return std::nullopt;
        const std::optional<QString> name = displayName(trimmed.left(open).trimmed());
        if (!name)
            return std::nullopt;
        // Drops the "<" and the final ">": "Ann <a@b>" gives name Ann and address a@b.
        mailbox = {name->trimmed(), trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed()};
    } else {
        mailbox.address = trimmed;
    }
    if (!isAddress(mailbox.address))
        return std::nullopt;
    return mailbox;
}

bool holdsLineBreak(const QString& value) {
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

} // namespace tv::RecipientText
