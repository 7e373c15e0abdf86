/*
 * Builds the body a retrieved mail is stored with, in one of two forms chosen by the content type.
 * Non-HTML parts are joined with line feeds first. Then HTML parts, and then attachments named as
 * HTML pages, go through appendHtml. If the form is formatted, they are added to a QTextDocument
 * and text() returns its HTML; otherwise each is reduced to its shown text and added to the plain
 * lines.
 */
#include "core/mail/StoredBody.h"

#include "core/mail/AttachmentFolder.h"
#include "core/mail/MailCharset.h"
#include "core/mail/MailMessage.h"

#include <QFileInfo>
#include <QTextCursor>

namespace tv {

StoredBody::StoredBody(const MailMessage& message) {
    if (isFormatted(message.contentType()))
        m_document = std::make_unique<QTextDocument>();
    QStringList plain;
    for (const MailBodyPart& part : message.bodyParts()) {
        if (!part.html)
            plain << part.text;
    }
    m_plain = plain.join(QLatin1Char('\n'));
    // Left empty when there are no plain parts, so the first HTML text then sets the whole
    // document rather than being appended.
    if (m_document && !m_plain.isEmpty())
        m_document->setPlainText(m_plain);
    for (const MailBodyPart& part : message.bodyParts()) {
        if (part.html)
            appendHtml(part.text);
    }
    for (const MailAttachment& part : message.attachments()) {
        if (isHtmlPage(part))
            appendHtml(decodeMailText(part.content(), part.charset));
    }
}

bool StoredBody::isFormatted(const QString& contentType) {
    // Any multipart type counts, so a multipart/mixed mail holding only plain parts is still
    // stored formatted.
    return contentType.contains(QLatin1String("html"), Qt::CaseInsensitive) ||
           contentType.startsWith(QLatin1String("multipart/"), Qt::CaseInsensitive);
}

bool StoredBody::isHtmlPage(const MailAttachment& part) {
    // The suffix is taken from the name the attachment folder would use, in upper case:
    // "Page.Html" and "x/page.htm" both match.
    const QString extension = QFileInfo(AttachmentFolder::safeName(part.fileName)).suffix().toUpper();
    return extension == QLatin1String("HTM") || extension == QLatin1String("HTML");
}

void StoredBody::appendHtml(const QString& html) {
    if (!m_document) {
        // A plain mail keeps plain lines: a page attached to it adds the text it shows.
        QTextDocument page;
        page.setHtml(html);
        // A throwaway document turns the page into its shown text; a line feed separates it from
        // earlier text unless nothing came before.
        m_plain += (m_plain.isEmpty() ? QString() : QStringLiteral("\n")) + page.toPlainText();
        return;
    }
    if (m_document->isEmpty()) {
        m_document->setHtml(html);
        return;
    }
    QTextCursor cursor(m_document.get());
    cursor.movePosition(QTextCursor::End);
    // A new block keeps each appended page from running into the last paragraph.
    cursor.insertBlock();
    cursor.insertHtml(html);
}

QString StoredBody::text() const {
    return m_document ? m_document->toHtml() : m_plain;
}

} // namespace tv
