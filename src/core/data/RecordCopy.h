#pragma once

#include <QString>

namespace tv {

class Cursor;
class Record;

// Fills the record being inserted with a copy of another's fields (its number aside), named
// "(copy) " and the old name, cut to the name field's size. The cut name may clash with an
// existing one; saving then reports the duplicate.
void fillAsCopy(Cursor& inserting, const Record& source, const QString& nameField);

} // namespace tv
