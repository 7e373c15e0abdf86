#pragma once

#include "core/parsing/EmailParser.h"

#include <QStringView>

namespace tv {

// The parser that recognises a mail by its sender address and subject, or null.
// Parsers naming the sender are the candidates; when none does and some parser names no
// sender, every parser is. Candidates are tried by sender address (empty first, case
// ignored), then by parser number; the first whose subject test passes wins.
const EmailParser* selectParser(const std::vector<EmailParser>& parsers, QStringView senderAddress,
                                QStringView subject);

} // namespace tv
