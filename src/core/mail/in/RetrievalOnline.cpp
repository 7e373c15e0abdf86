/*
 * Walks the POP3 accounts in the order of index Pop3TableIndex1 and tests whether the server of
 * the first account with CheckEmail set can be reached. The endpoint is built from that account's
 * server text and port. Only that one account is tried; the ones after it are never looked at.
 */
#include "core/mail/in/RetrievalOnline.h"

#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/MailEndpoint.h"
#include "core/mail/OnlineCheck.h"
#include "core/mail/in/Pop3Client.h"

namespace tv {

bool retrievalServerReachable(const Database& db, int seconds) {
    for (const Record& account :
         TableStore(db, schema::table(tables::Pop3)).select({}, QStringLiteral("Pop3TableIndex1"))) {
        if (!account.flag(fields::Pop3::CheckEmail))
            continue;
        MailEndpoint endpoint;
        const int port = account.integer(fields::Pop3::Port);
        // A stored port of 0 or less means the POP3 default of 110.
        endpoint.port = port > 0 ? port : Pop3Client::DefaultPort;
        endpoint.setHostText(account.text(fields::Pop3::Server));
        return canReachServer(endpoint.host, endpoint.port, seconds);
    }
    return true;
}

} // namespace tv
