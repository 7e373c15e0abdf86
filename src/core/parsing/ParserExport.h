#pragma once

#include <QString>

namespace tv {

class Database;

// Writes one parser to an exchange file (".EMP") and its rules, in the order they apply, to the
// ".PIT" file of the same name beside it, in the form the import reads: importing the pair
// gives the same parser and rules, texts as stored. Throws ExchangeFile::Error when a file cannot
// be written, and std::out_of_range when there is no such parser.
// Returns the rule file's path.
QString exportParser(const Database& db, int parserNum, const QString& parserFile);

} // namespace tv
