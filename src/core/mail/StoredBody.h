#pragma once

#include <QString>
#include <QTextDocument>
#include <memory>

namespace tv {

class MailMessage;
struct MailAttachment;

// The body a retrieved mail is stored with. Its form follows the mail's MIME type alone, so
// that whoever reads it back knows the form from the stored type: HTML and multipart mails
// are stored as formatted text (the rich-text form the mail window shows), every other mail
// as its text lines. Plain texts come first, joined; HTML texts and attached HTML pages are
// converted and appended.
class StoredBody {
  public:
    explicit StoredBody(const MailMessage& message);

    static bool isFormatted(const QString& contentType);
    // An attached page (.htm, .html) belongs to the body, not to the saved files.
    static bool isHtmlPage(const MailAttachment& part);

    bool isFormatted() const { return m_document != nullptr; }
    QString text() const;

  private:
    void appendHtml(const QString& html);

    QString m_plain;
    std::unique_ptr<QTextDocument> m_document;
};

} // namespace tv
