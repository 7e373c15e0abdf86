#pragma once

#include "mail/in/EmailParser.h"

namespace tv {

class Database;

// Every parser with its rules (in creation order), read once so that mails can be
// recognised and parsed without touching the database.
std::vector<EmailParser> loadParsers(const Database& db);

} // namespace tv
