/*
 * Stores a record through its table's store and turns a unique-key violation into the caller's
 * refusal, made only when one occurs; every other engine error propagates.
 */
#include "core/data/UniqueSave.h"

#include "core/base/DbError.h"
#include "core/data/TableStore.h"

namespace tv {

std::optional<Refusal> saveUnique(const Database& db, Record& record, bool isNew,
                                  const std::function<Refusal()>& duplicate) {
    const TableStore store(db, record.def());
    try {
        if (isNew)
            store.insert(record);
        else
            store.update(record);
    } catch (const DbError& e) {
        if (!e.isKeyViolation())
            throw;
        return duplicate();
    }
    return std::nullopt;
}

} // namespace tv
