#pragma once

#include <QString>
#include <vector>

namespace tv {

class Database;

// A stored e-mail note: a mail to start from, picked by its description.
struct MailNote {
    QString description;
    QString subject;
    QString text; // rich text
};

// Every note, by description.
std::vector<MailNote> mailNotes(const Database& db);

} // namespace tv
