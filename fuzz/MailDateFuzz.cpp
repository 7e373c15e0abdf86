// Mail date texts as servers and order forms write them.
#include "FuzzSupport.h"
#include "core/mail/in/MailDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text = tv::fuzz::bytes(data, size);
    tv::parseMailDate(QString::fromUtf8(text));
    tv::parseMailDate(QString::fromLatin1(text));
    return 0;
}
