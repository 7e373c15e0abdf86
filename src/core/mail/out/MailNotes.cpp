/*
 * Asks the table store for every e-mail note (an empty filter) ordered by Description, and copies
 * each row's description, subject and rich text into a MailNote.
 */
#include "core/mail/out/MailNotes.h"

#include "core/data/FieldNames.h"
#include "core/data/TableStore.h"

namespace tv {

std::vector<MailNote> mailNotes(const Database& db) {
    std::vector<MailNote> notes;
    for (const Record& note : TableStore(db, tables::EMailNotes).select({}, QStringLiteral("Description")))
        notes.push_back({note.text(fields::EMailNotes::Description), note.text(fields::EMailNotes::Subject),
                         note.text(fields::EMailNotes::Text)});
    return notes;
}

} // namespace tv
