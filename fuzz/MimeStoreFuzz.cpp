// A retrieved mail parsed and stored, attachments and all, as retrieval does it.
#include "FuzzSupport.h"
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/mail/MailMessage.h"
#include "core/mail/in/MailStorer.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tv::fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tv;
    static const TableStore emails(fuzz::database(), schema::table(QStringLiteral("EMails")));
    static const QString attachments = fuzz::workFolder() + QStringLiteral("/Attachments");
    static const MailStorer storer(emails, attachments, true, QDate(2024, 1, 5), [](const QString&) {});
    static int uniqueId = 0;

    const QByteArray raw = fuzz::bytes(data, size);
    MailMessage message;
    message.parse(raw);
    QDir().mkpath(attachments);
    // Every mail has a new id, so storing must succeed; a throw is a finding.
    if (!storer.store(message, raw, QString::number(++uniqueId), raw.size(), 1))
        fuzz::finding("a new mail was refused");
    fuzz::emptyTables({"EMails"});
    QDir(attachments).removeRecursively();
    return 0;
}
