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

struct RulesReplaced {
    int oldCount = 0;
    int newCount = 0;
};

// Replaces every rule of the parser with those of a rule file (".PIT"); its rule count becomes
// their number. The file is read whole before anything changes and the change is one
// transaction, so a file that cannot be read or stored leaves the old rules as they were.
// Throws ExchangeFile::Error or DbError.
RulesReplaced replaceParserRules(Database& db, int parserNum, const QString& ruleFile);

} // namespace tv
