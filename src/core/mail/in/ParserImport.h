#pragma once

#include <QStringList>

namespace tv {

class Database;

struct ParserImportResult {
    int imported = 0;       // files whose parser and rules both came in
    int duplicates = 0;     // files refused for a description already taken
    QStringList messages;   // to show the user, in order
    QStringList passedOver; // files left out for another reason, with that reason
};

// Imports parser exchange files (".EMP"), each with the rules in the ".PIT" file of the same
// name beside it. The rules go to the newest parser of the file, whose rule count becomes the
// number of rules stored. A file whose description is already taken brings in nothing.
ParserImportResult importParserFiles(Database& db, const QStringList& parserFiles);

} // namespace tv
