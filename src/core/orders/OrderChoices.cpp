/*
 * Makes the choices an order takes when its mail leaves them open: the single customer with a
 * given e-mail address, and the product's first free code.
 */
#include "core/orders/OrderChoices.h"

#include "core/catalog/ProductKeys.h"
#include "core/data/FieldNames.h"
#include "core/data/TableStore.h"

namespace tv::OrderChoices {

int customerWithAddress(const Database& db, const QString& address) {
    if (address.trimmed().isEmpty())
        return 0;
    // A limit of two is enough to tell one match from several; a second hit makes the result 0.
    const auto found = TableStore(db, tables::Users)
                           .select(Filter::equalsNoCase(fields::Users::EMail, address.trimmed()), {}, 2);
    return found.size() == 1 ? found.front().integer(fields::Users::UserNum) : 0;
}

std::optional<CodePool::FreeCode> firstFreeCode(const Database& db, const QString& productNum) {
    // An empty product number, or a product that takes signed keys, gives no code; the store
    // issues such keys after the sale.
    if (productNum.isEmpty() || ProductKeys::takesSignedKeys(db, productNum))
        return std::nullopt;
    const auto free = CodePool::freeCodes(db, productNum, 1);
    if (free.empty())
        return std::nullopt;
    return free.front();
}

} // namespace tv::OrderChoices
