#pragma once

#include "core/base/Choice.h"
#include "core/data/Record.h"

#include <QSet>
#include <QString>
#include <array>

namespace tv {

class Database;

// The parsers by description, as pick-list entries: description and ParserNum.
Choices parserChoices(const Database& db);

// Whether a rule of that DataRules fills a whole address (several fields) rather than one field.
bool isAddressRule(int dataRules);

// The field names the parser's rules fill, per DataItemTable group (0 to 2); address rules
// are left out.
std::array<QSet<QString>, 3> filledNames(const Database& db, int parserNum);

// Stores a rule of a parser as the rules window edits it; a Token or UntilFound text ending
// in a blank keeps it through the end marker. A new rule counts in its parser's HasItems.
// One transaction; the record comes back as stored. Throws DbError.
void saveParserRule(Database& db, Record& rule, bool isNew);

// Counts the parser's rules into its HasItems again, after a rule went.
void countParserRules(const Database& db, int parserNum);

// Copies every rule of one parser to another, in order; a rule that cannot be stored is left
// out. The target's rule count becomes the number copied, which is returned.
int copyParserRules(Database& db, int fromParserNum, int toParserNum);

// Deletes a parser with its rules and samples, as one change. Throws DbError.
void deleteParser(Database& db, int parserNum);

} // namespace tv
