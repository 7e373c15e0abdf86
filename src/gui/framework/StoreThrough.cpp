/*
 * Hands the cursor's record to a use case; when it stores, leaves edit state and moves to the
 * stored row's id.
 */
#include "gui/framework/StoreThrough.h"

#include "core/data/Cursor.h"

namespace tv {

std::optional<Refusal> storeThrough(Cursor& cursor, const UseCase& save) {
    Record record = cursor.record();
    if (std::optional<Refusal> refusal = save(record, cursor.state() == CursorState::Insert))
        return refusal;
    cursor.cancel();
    cursor.gotoRowId(record.rowId());
    return std::nullopt;
}

} // namespace tv
