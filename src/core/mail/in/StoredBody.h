#pragma once

#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <memory>

namespace tv {

// The body a retrieved mail is stored with: its text lines as they are, or, as soon as HTML
// is involved, formatted text (the rich-text form the mail window shows).
class StoredBody {
  public:
    void setLines(const QStringList& lines);
    void setHtml(const QString& html);
    void appendHtml(const QString& html); // turns a plain body into formatted text first

    bool isFormatted() const { return m_document != nullptr; }
    QString text() const;

  private:
    QString m_plain;
    std::unique_ptr<QTextDocument> m_document;
};

} // namespace tv
