#pragma once

#include <QString>
#include <stdexcept>

namespace tv {

// An error of the table engine. A key violation is told apart because callers
// report duplicates with their own words; every other error shows the engine's text.
class DbError : public std::runtime_error {
  public:
    enum class Kind { KeyViolation, Engine };

    DbError(Kind kind, const QString& message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message) {}

    Kind kind() const { return m_kind; }
    bool isKeyViolation() const { return m_kind == Kind::KeyViolation; }
    const QString& message() const { return m_message; }

  private:
    Kind m_kind;
    QString m_message;
};

} // namespace tv
