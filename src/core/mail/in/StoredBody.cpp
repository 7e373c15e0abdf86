/*
 * Holds a body as joined plain lines until HTML is set or appended; from then on it is a
 * QTextDocument. text() gives that document's HTML when there is one, else the plain text.
 * setLines() drops the document, so plain text wins again.
 */
#include "mail/in/StoredBody.h"

#include <QTextCursor>

namespace tv {

void StoredBody::setLines(const QStringList& lines) {
    m_document.reset();
    m_plain = lines.join(QLatin1Char('\n'));
}

void StoredBody::setHtml(const QString& html) {
    m_document = std::make_unique<QTextDocument>();
    m_document->setHtml(html);
}

void StoredBody::appendHtml(const QString& html) {
    if (!m_document) {
        m_document = std::make_unique<QTextDocument>();
        m_document->setPlainText(m_plain);
    }
    QTextCursor cursor(m_document.get());
    cursor.movePosition(QTextCursor::End);
    // A new block keeps appended HTML off the line of earlier content. An empty document gets no
    // block, so it gains no leading blank line.
    if (!m_document->isEmpty())
        cursor.insertBlock();
    cursor.insertHtml(html);
}

QString StoredBody::text() const {
    return m_document ? m_document->toHtml() : m_plain;
}

} // namespace tv
