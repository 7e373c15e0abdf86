#pragma once

namespace tv {

class Database;

// Copies every rule of one parser to another, in order; a rule that cannot be stored is left
// out. The target's rule count becomes the number copied, which is returned.
int copyParserRules(Database& db, int fromParserNum, int toParserNum);

// Deletes a parser with its rules and samples, as one change. Throws DbError.
void deleteParser(Database& db, int parserNum);

} // namespace tv
