#pragma once

#include <QByteArray>
#include <QString>

namespace tv {

// The folder saved mail attachments go to. A name from a mail is reduced to a plain base
// name, so nothing a mail says can place a file outside the folder; a name already taken
// becomes base name + n + extension with the smallest free n.
class AttachmentFolder {
  public:
    explicit AttachmentFolder(const QString& path) : m_path(path) {}

    static QString safeName(const QString& nameFromMail);

    // Saves the content and returns the file name it got inside the folder.
    // Throws std::runtime_error when the file cannot be written.
    QString save(const QString& nameFromMail, const QByteArray& content) const;
    void remove(const QString& savedName) const;

  private:
    QString m_path;
};

} // namespace tv
