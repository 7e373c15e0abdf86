#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;

namespace tv {

class MailPartSource;

struct MailAttachment {
    // An attachment to send, or one whose bytes are at hand.
    MailAttachment(QString fileName, QByteArray content, QByteArray charset = {});
    // A received attachment: decoded from the mail only when asked, as it may be large.
    MailAttachment(QString fileName, std::shared_ptr<const MailPartSource> source, QByteArray charset);

    QString fileName;   // as the mail names it; may hold anything, never use it as a path
    QByteArray charset; // the declared charset of a text part; empty when none

    QByteArray content() const;
    // Writes the content in pieces, so a large one is never whole in memory; false when the
    // device refused a write.
    bool writeTo(QIODevice& device) const;

  private:
    QByteArray m_content;
    std::shared_ptr<const MailPartSource> m_source;
};

// One inline text of a received mail, in the order the mail gives them.
struct MailBodyPart {
    bool html = false;
    QString text;
};

struct MailAddress {
    QString name;
    QString address;

    bool operator==(const MailAddress&) const = default;
};

// The one message object both mail clients share: filled by parsing a retrieved mail, or
// filled field by field and encoded for sending.
class MailMessage {
  public:
    MailMessage();

    void reset();

    // After retrieval (a whole mail, or only its headers).
    void parse(const QByteArray& raw);
    QString header(const QString& name) const; // empty when absent
    QString senderName() const { return m_sender.name; }
    QString senderAddress() const { return m_sender.address; }
    QString subject() const { return m_subject; }
    QStringList bodyLines() const;                     // the plain text body
    const QString& htmlBody() const { return m_html; } // the HTML texts, when the mail has any
    // The inline texts: every one of a mixed mail, the plain one of alternatives (else the
    // first); a multipart mail whose parts cannot be told apart gives its whole body as text.
    const std::vector<MailBodyPart>& bodyParts() const { return m_bodyParts; }
    QString contentType() const { return m_contentType; } // top level, lower case: "multipart/mixed"
    std::vector<MailAttachment>& attachments() { return m_attachments; }
    const std::vector<MailAttachment>& attachments() const { return m_attachments; }

    // Before sending.
    void setSender(const QString& name, const QString& address) { m_sender = {name, address}; }
    void addRecipient(const QString& name, const QString& address) {
        m_recipients.push_back({name, address});
    }
    const std::vector<MailAddress>& recipients() const { return m_recipients; }
    void setSubject(const QString& subject) { m_subject = subject; }
    void setBodyLines(const QStringList& lines);
    void setContentType(const QString& type) { m_contentType = type; } // "text/plain" or "text/html"
    void clearAttachments() { m_attachments.clear(); }
    // Reads the file now; throws std::runtime_error with the reason when it cannot be read.
    void addAttachmentFile(const QString& path);

    // The message in Internet form with CRLF line ends and UTF-8 headers where needed.
    QByteArray toMime() const;

  private:
    std::vector<std::pair<QString, QString>> m_headers; // name, decoded value
    MailAddress m_sender;
    std::vector<MailAddress> m_recipients;
    QString m_subject;
    QString m_text; // lines joined with LF
    QString m_html;
    std::vector<MailBodyPart> m_bodyParts;
    QString m_contentType;
    std::vector<MailAttachment> m_attachments;
};

} // namespace tv
