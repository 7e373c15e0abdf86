#include "mail/in/RetrievalOnline.h"

#include "data/Schema.h"
#include "data/TableStore.h"
#include "mail/MailEndpoint.h"
#include "mail/in/Pop3Client.h"
#include "mail/out/sending/OnlineCheck.h"

namespace tv {

bool retrievalServerReachable(const Database& db, int seconds) {
    for (const Record& account : TableStore(db, schema::table(QStringLiteral("Pop3")))
                                     .select({}, QStringLiteral("Pop3TableIndex1"))) {
        if (!account.flag(QStringLiteral("CheckEmail")))
            continue;
        MailEndpoint endpoint;
        const int port = account.integer(QStringLiteral("Port"));
        endpoint.port = port > 0 ? port : Pop3Client::DefaultPort;
        endpoint.setHostText(account.text(QStringLiteral("Server")));
        return canReachServer(endpoint.host, endpoint.port, seconds);
    }
    return true;
}

} // namespace tv
