/*
 * Looks up the registration reply templates stored for a product, matching the product number
 * without regard to letter case, and picks one of them. choose walks the list that forProduct
 * returns and takes the first template whose description matches, or simply the first template
 * when no description is given.
 */
#include "core/mail/out/ReplyTemplates.h"

#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv::ReplyTemplates {

std::vector<Record> forProduct(const Database& db, const QString& productNum) {
    return TableStore(db, schema::table(tables::RegistrationReplys))
        .select(Filter::equalsNoCase(fields::RegistrationReplys::ProductNum, productNum),
                QStringLiteral("RegReplysTableIndex1"));
}

std::optional<Record> choose(const Database& db, const QString& productNum, const QString& description) {
    // The vector is a temporary that lives for the whole loop, so a record can be moved out of it
    // and returned.
    for (Record& reply : forProduct(db, productNum)) {
        if (description.isEmpty() ||
            reply.text(fields::RegistrationReplys::Description).compare(description, Qt::CaseInsensitive) ==
                0)
            return std::move(reply);
    }
    return std::nullopt;
}

} // namespace tv::ReplyTemplates
