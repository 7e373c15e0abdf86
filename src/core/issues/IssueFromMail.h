#pragma once

#include "core/data/Database.h"
#include "core/data/Record.h"
#include "core/issues/IssueKind.h"

namespace tv {

class Settings;

// Files a received mail as a bug or a request of a product: the subject becomes the
// description, the text the report, the saved attachments stay listed, and the sender is the
// customer of that address or else a non-customer with the sender's name and address.
namespace IssueFromMail {

struct Choice {
    IssueKind kind = IssueKind::Bug;
    int productIndex = 0;
    QVariant affectedVersion; // bugs only
};

// Stores the issue and returns its number; throws DbError when the engine refuses it.
int file(Database& db, const Settings& settings, const Record& mail, const Choice& choice);

} // namespace IssueFromMail

} // namespace tv
