#pragma once

#include <QString>
#include <vector>

namespace tv {

class Database;

// Whether some email parser recognises a mail by its sender address and subject: parsers
// naming the sender are the candidates, else (when some parser names no sender) all are;
// the subject must equal the parser's (case ignored), or contain it for a partial match.
// The parsers are read once, so that a whole mailbox is tested without further queries.
class ParserMatch {
  public:
    explicit ParserMatch(const Database& db);

    bool isEmpty() const { return m_parsers.empty(); }
    bool recognises(const QString& senderAddress, const QString& subject) const;

  private:
    struct Parser {
        QString subject;
        bool partialMatch = false;
        QString fromEmail;
    };
    std::vector<Parser> m_parsers;
};

} // namespace tv
