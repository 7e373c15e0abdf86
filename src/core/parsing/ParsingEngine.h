#pragma once

#include "core/parsing/EmailParser.h"
#include "core/parsing/MailText.h"
#include "core/parsing/OrderValues.h"

namespace tv {

// Runs one rule over a mail text and stores what it yields; a rule that finds nothing is
// skipped and leaves the values as they were. Address rules fill several fields at once.
void applyRule(const ParserRule& rule, const MailText& text, OrderValues& values);

// Every rule of the parser in order; a later rule filling the same field wins.
OrderValues runParser(const EmailParser& parser, const MailText& text);

} // namespace tv
