#pragma once

#include <QVariantList>

namespace tv {

class Cursor;

namespace IssueSearch {

// The first row of the cursor's rows, in its index's order, whose leading index values are at
// or after these (an issue number, a priority, after the product); 0 when there is none.
qint64 firstAtOrAfter(const Cursor& cursor, const QVariantList& leading);

} // namespace IssueSearch

} // namespace tv
