#include "core/mail/out/MailNotes.h"

#include "core/data/TableStore.h"

namespace tv {

std::vector<MailNote> mailNotes(const Database& db) {
    std::vector<MailNote> notes;
    for (const Record& note : TableStore(db, "EMailNotes").select({}, QStringLiteral("Description")))
        notes.push_back({note.text(QStringLiteral("Description")), note.text(QStringLiteral("Subject")),
                         note.text(QStringLiteral("Text"))});
    return notes;
}

} // namespace tv
