/*
 * Switches an existing product to signed keys after attaching a home cipher, built from the
 * folder's Tallyvane.key, to the database file.
 */
#include "support/SignedKeyShop.h"

#include "core/catalog/ProductRules.h"
#include "core/data/CodeTexts.h"
#include "core/data/HomeCipher.h"
#include "core/data/TableStore.h"

#include <QDir>
#include <stdexcept>

namespace tv::test {

Record useSignedKeys(Database& db, const QString& keyFolder, const QString& productNum, int edition) {
    HomeCipher::attach(db.filePath(), PasswordCipher(QDir(keyFolder).filePath(QStringLiteral("Tallyvane.key"))));
    // Selects at most one record: when several share the ProductNum the first one returned is
    // used, and when none does std::logic_error is thrown.
    auto found = TableStore(db, QStringLiteral("Products")).select(Filter::equals("ProductNum", productNum), {}, 1);
    if (found.empty())
        throw std::logic_error("no such product");
    Record product = found.front();
    product.setValue("CodeSource", codes::signedKeys);
    product.setValue("KeyEdition", edition);
    if (ProductRules::save(db, product, false))
        throw std::logic_error("product save refused");
    return product;
}

} // namespace tv::test
