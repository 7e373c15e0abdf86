// A customer import file: either stored whole or refused with a message.
#include "FuzzSupport.h"
#include "core/customers/UserImport.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    const QString path = fuzz::writeWorkFile(QStringLiteral("customers.txt"), fuzz::bytes(data, size));
    UserImport import(fuzz::database());
    // An empty result means the file was imported; otherwise it holds the refusal.
    const auto refusal = import.run(path);
    const bool imported = !refusal;
    const qint64 stored = TableStore(fuzz::database(), schema::table(QStringLiteral("Users"))).count();
    // All or nothing: an import must store exactly the count it reports, and a refusal must leave
    // the Users table empty.
    if (imported ? stored != import.importedCount() : stored != 0)
        fuzz::finding("the import stored part of a file or reported the wrong count");
    if (refusal && refusal->message.isEmpty())
        fuzz::finding("a refused import without a message");
    // Clearing Users keeps the next input's count from including these rows.
    fuzz::emptyTables({"Users"});
    return 0;
}
