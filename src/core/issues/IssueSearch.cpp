#include "core/issues/IssueSearch.h"

#include "core/data/Cursor.h"
#include "core/data/SqlNames.h"

#include <limits>

namespace tv {

qint64 IssueSearch::firstAtOrAfter(const Cursor& cursor, const QVariantList& leading) {
    // The key beyond the leading values is the most extreme against the order, so that the
    // rows equal in the leading values count as after it.
    const bool descending = cursor.index().descending;
    const qint64 extreme = descending ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    QVariantList key = leading;
    while (key.size() < cursor.index().fields.size())
        key << extreme;
    key << (descending ? extreme : qint64(0)); // the row id
    QVariantList params;
    QString where = cursor.scopeSql(params);
    where += QStringLiteral(" AND ") + cursor.order().after(key, params);
    auto st = cursor.database().prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                                            .arg(sql::quoted(cursor.def().name), where, cursor.order().orderBy()));
    st.bindAll(params);
    return st.step() ? st.columnInt(0) : 0;
}

} // namespace tv
