#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace tv {

struct MailAttachment;

// The folder saved mail attachments go to. A name from a mail is reduced to a plain base
// name that fits the file system's limit, so nothing a mail says can place a file outside
// the folder; a name already taken becomes base name + n + extension. The next n to try is
// kept per name for the life of the object, so a run with thousands of equal names does not
// probe the same taken names again and again.
class AttachmentFolder {
  public:
    static constexpr int MaxNameBytes = 255; // the usual limit of a file name, in UTF-8

    explicit AttachmentFolder(const QString& path) : m_path(path) {}

    static QString safeName(const QString& nameFromMail, int maxBytes = MaxNameBytes);

    // Saves the attachment under the name it came with and returns the file name it got
    // inside the folder. Throws std::runtime_error with the reason when the file cannot be
    // written; nothing is left behind then.
    QString save(const MailAttachment& part) const;
    // Removes a file this object saved; its number becomes free again.
    void remove(const QString& savedName) const;

  private:
    struct Issued {
        QString name; // the safe name it was saved for
        int number;
    };

    int nameLimit() const;

    QString m_path;
    mutable QHash<QString, int> m_nextNumber; // safe name -> first number to try
    mutable QHash<QString, Issued> m_issued;  // saved file name -> what it was saved as
};

} // namespace tv
