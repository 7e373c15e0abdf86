/*
 * Holds a mail's text as one string plus the start offset of every line, built once in the
 * constructor. lineOf() maps an offset back to its line by binary search over those starts. The
 * factory functions turn every line break into a single LF, or render HTML to plain text first,
 * before splitting.
 */
#include "core/parsing/MailText.h"

#include "core/mail/MailMessage.h"
#include "core/mail/StoredBody.h"

#include <QTextDocument>
#include <algorithm>

namespace tv {

MailText::MailText(const QStringList& lines) : m_text(lines.join(QLatin1Char('\n'))) {
    m_lineStarts.reserve(size_t(std::max<qsizetype>(lines.size(), 1)));
    // Each line starts one past the previous line's break: lines "ab" and "c" give starts 0 and 3.
    int start = 0;
    for (const QString& line : lines) {
        m_lineStarts.push_back(start);
        start += int(line.size()) + 1;
    }
    // An empty list still yields one empty line, so lineCount() is at least 1.
    if (m_lineStarts.empty())
        m_lineStarts.push_back(0);
}

MailText MailText::fromBody(const QString& body) {
    QString unified = body;
    // CRLF must become LF before lone CRs are replaced, or each CRLF would turn into two breaks.
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return MailText(unified.split(QLatin1Char('\n')));
}

MailText MailText::fromHtml(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return fromBody(document.toPlainText());
}

MailText MailText::fromStoredBody(const QString& body, const QString& contentType) {
    return StoredBody::isFormatted(contentType) ? fromHtml(body) : fromBody(body);
}

MailText MailText::fromMessage(const MailMessage& message) {
    return fromStoredBody(StoredBody(message).text(), message.contentType());
}

int MailText::lineOf(int pos) const {
    const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), pos);
    return int(after - m_lineStarts.begin()) - 1;
}

int MailText::lineEnd(int line) const {
    // A line's end is the next line's start minus one, which is where its break sits.
    return line + 1 < lineCount() ? m_lineStarts[size_t(line) + 1] - 1 : size();
}

QStringView MailText::line(int line) const {
    return QStringView(m_text).mid(lineStart(line), lineLength(line));
}

} // namespace tv
