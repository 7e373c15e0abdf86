/*
 * Builds the warning shown before sending. It finds merge tokens left in plain texts with a
 * regular expression made from the configured delimiters, then adds the fields that were merged
 * empty. The distinct list becomes one question text, or empty text when there is nothing to ask.
 */
#include "core/mail/out/sending/SendGuard.h"

#include "core/base/Settings.h"
#include "core/base/StringRes.h"

#include <QRegularExpression>

namespace tv::SendGuard {

QStringList unmergedTokens(const QString& plainText, MergeDelimiters delimiters) {
    // The delimiters are escaped so that characters such as '[' match literally. Because \w+
    // allows only letters, digits and underscores between them, "[Last Name]" is not reported.
    const QString start = QRegularExpression::escape(QString(delimiters.start));
    const QString end = QRegularExpression::escape(QString(delimiters.end));
    const QRegularExpression token(start + QStringLiteral("\\w+") + end);
    QStringList tokens;
    for (const QRegularExpressionMatch& match : token.globalMatch(plainText)) {
        if (!tokens.contains(match.captured()))
            tokens << match.captured();
    }
    return tokens;
}

bool wanted(const Settings& settings) {
    return settings.boolValue(SettingKey::WarnUnmergedFields);
}

QString question(const Settings& settings, const QStringList& plainTexts, const QStringList& emptyFields) {
    if (!wanted(settings))
        return {};
    const MergeDelimiters delimiters = MergeDelimiters::fromSettings(settings);
    QStringList fields;
    for (const QString& text : plainTexts) {
        for (const QString& token : unmergedTokens(text, delimiters)) {
            if (!fields.contains(token))
                fields << token;
        }
    }
    for (const QString& field : emptyFields) {
        // An empty field is written in token form, so "LastName" matches a "[LastName]" already
        // found in a text and is listed once.
        const QString token = delimiters.start + field + delimiters.end;
        if (!fields.contains(token))
            fields << token;
    }
    if (fields.isEmpty())
        return {};
    return QString(StringRes::UnmergedFieldsQuestion).arg(fields.join(QStringLiteral(", ")));
}

} // namespace tv::SendGuard
