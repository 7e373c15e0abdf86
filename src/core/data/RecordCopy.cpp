/*
 * Copies every field that is neither AutoInc nor the name from the source into the cursor's
 * pending insert. It then sets the name to the prefixed old name.
 */
#include "core/data/RecordCopy.h"

#include "core/data/Cursor.h"

namespace tv {

void fillAsCopy(Cursor& inserting, const Record& source, const QString& nameField) {
    for (const FieldDef& field : inserting.def().fields) {
        if (field.type != FieldType::AutoInc && field.name != nameField)
            inserting.setValue(field.name, source.value(field.name));
    }
    const FieldDef* name = inserting.def().field(nameField);
    QString copied = QStringLiteral("(copy) ") + source.text(nameField);
    // With size 8, "(copy) Widget" is cut to "(copy) W". A size of 0 leaves the name whole.
    if (name && name->size > 0)
        copied.truncate(name->size);
    inserting.setValue(nameField, copied);
}

} // namespace tv
