#pragma once

#include "core/parsing/MailText.h"

#include <QString>
#include <optional>
#include <vector>

namespace tv {

class Database;
class Record;

// A sample mail kept with a parser, so its rules can be tried while they are edited.
struct ParserSample {
    int sampleNum = 0;
    QString description;
    QString body;        // as a stored mail holds it
    QString contentType; // tells formatted from plain
    MailText text() const { return MailText::fromStoredBody(body, contentType); }
};

// The samples of a parser, oldest first.
std::vector<ParserSample> loadSamples(const Database& db, int parserNum);

// Adds a mail file as a sample: a ".eml" file read as a mail, any other file as plain text.
// Throws std::runtime_error when the file cannot be read, DbError when it cannot be stored.
ParserSample addSampleFile(const Database& db, int parserNum, const QString& path);

// Adds a stored mail (a record of EMails) as a sample of the parser, described by its subject.
// Throws DbError when it cannot be stored.
ParserSample addMailAsSample(const Database& db, int parserNum, const Record& mail);

void removeSample(const Database& db, int sampleNum);

// The samples go with their parser.
void removeSamplesOf(const Database& db, int parserNum);

} // namespace tv
