/*
 * Inserts one POP3 account row built from a MailEndpoint and returns the row's key.
 */
#include "Pop3Account.h"

#include "core/data/DataModule.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

namespace tv::test {

int addPop3Account(DataModule& data, const QString& description, const MailEndpoint& server, int policy,
                   bool parsersOnly) {
    TableStore store(data.database(), schema::table(QStringLiteral("Pop3")));
    Record r = store.newRecord();
    r.setValue(QStringLiteral("Description"), description);
    r.setValue(QStringLiteral("Server"), QStringLiteral("%1:%2").arg(server.host).arg(server.port));
    r.setValue(QStringLiteral("UserID"), server.user);
    r.setValue(QStringLiteral("Password"), data.passwords().encrypt(server.password));
    r.setValue(QStringLiteral("DeleteFromServer"), policy);
    r.setValue(QStringLiteral("CheckEmail"), true);
    r.setValue(QStringLiteral("RetrieveMatchParserOnly"), parsersOnly);
    // The MailSecurity value is stored as its integer.
    r.setValue(QStringLiteral("Security"), int(server.security));
    r.setValue(QStringLiteral("CAFile"), server.caFile);
    store.insert(r);
    // PopNum is read back from r after the insert, so the test gets whatever key the insert wrote
    // into the record.
    return r.integer(QStringLiteral("PopNum"));
}

} // namespace tv::test
