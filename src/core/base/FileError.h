#pragma once

#include <QString>
#include <stdexcept>

namespace tv {

// A file or folder that could not be read, written, created or moved; the message names it
// and says why.
class FileError : public std::runtime_error {
  public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

  private:
    QString m_message;
};

} // namespace tv
