#include "mail/out/RecipientText.h"

namespace tv::RecipientText {

namespace {

QString between(const QString& text, QChar open, QChar close) {
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(close, start + 1);
    return end < 0 ? QString() : text.mid(start + 1, end - start - 1);
}

} // namespace

QString make(const QString& name, const QString& address) {
    return QStringLiteral("\"%1\" <%2>").arg(name, address);
}

QString ofCustomer(const QString& firstName, const QString& lastName, const QString& address) {
    return make(firstName + QLatin1Char(' ') + lastName, address);
}

QString addressOf(const QString& text) {
    return between(text, QLatin1Char('<'), QLatin1Char('>')).trimmed();
}

QString nameOf(const QString& text) {
    return between(text, QLatin1Char('"'), QLatin1Char('"')).trimmed();
}

} // namespace tv::RecipientText
