#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tv {

class MailMessage;

// The text of a mail as the parsing engine sees it: its lines joined by one line-break
// character each, so that a position is an offset into the whole text and also a line
// (0-based) and a column.
class MailText {
  public:
    explicit MailText(const QStringList& lines);
    // Splits at LF, CRLF or CR.
    static MailText fromBody(const QString& body);
    // HTML or formatted text, read as the lines it shows.
    static MailText fromHtml(const QString& html);
    // A stored mail body: formatted text or plain lines, as its stored MIME type says.
    static MailText fromStoredBody(const QString& body, const QString& contentType);
    // A received mail read the way it reads once stored.
    static MailText fromMessage(const MailMessage& message);

    const QString& text() const { return m_text; }
    int size() const { return int(m_text.size()); }
    int lineCount() const { return int(m_lineStarts.size()); }

    // Line that holds a position; a line break belongs to the line it ends.
    int lineOf(int pos) const;
    int lineStart(int line) const { return m_lineStarts[size_t(line)]; }
    // Position of the line's break, or the end of the text for the last line.
    int lineEnd(int line) const;
    int lineLength(int line) const { return lineEnd(line) - lineStart(line); }
    QStringView line(int line) const;

  private:
    QString m_text;
    std::vector<int> m_lineStarts;
};

} // namespace tv
