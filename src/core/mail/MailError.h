#pragma once

#include <QString>
#include <stdexcept>

namespace tv {

// A failed mail operation. Callers tell a server that refused (its reply line is the text)
// from a connection that could not be made or broke (the network layer's message), and both
// from a value the client would not send, such as an address holding a line break.
class MailError : public std::runtime_error {
  public:
    enum class Kind { ServerRefusal, Connection, InvalidInput };

    MailError(Kind kind, const QString& text)
        : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text) {}

    Kind kind() const { return m_kind; }
    bool isConnection() const { return m_kind == Kind::Connection; }
    const QString& text() const { return m_text; }

  private:
    Kind m_kind;
    QString m_text;
};

} // namespace tv
