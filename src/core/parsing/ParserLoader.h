#pragma once

#include "core/parsing/EmailParser.h"

#include <optional>

namespace tv {

class Database;
class Record;

// Every parser with its rules (in creation order), read once so that mails can be
// recognised and parsed without touching the database.
std::vector<EmailParser> loadParsers(const Database& db);

// One parser with its rules; nothing when there is no such parser. A rule being edited (a record
// of EMailParserItems) stands in for the stored rule with its row id, or comes last when new.
std::optional<EmailParser> loadParser(const Database& db, int parserNum, const Record* editedRule = nullptr);

// A rule as the engine uses it, from a record of EMailParserItems (stored or being edited).
ParserRule parserRuleFrom(const Record& rule);

} // namespace tv
