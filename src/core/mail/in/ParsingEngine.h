#pragma once

#include "mail/in/EmailParser.h"
#include "mail/in/MailText.h"
#include "mail/in/OrderValues.h"

namespace tv {

// Runs one rule over a mail text and stores what it yields; a rule that finds nothing is
// skipped and leaves the values as they were. Address rules fill several fields at once.
void applyRule(const ParserRule& rule, const MailText& text, OrderValues& values);

// Every rule of the parser in order; a later rule filling the same field wins.
OrderValues runParser(const EmailParser& parser, const MailText& text);

} // namespace tv
