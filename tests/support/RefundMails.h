#pragma once

#include "core/data/Database.h"

#include <QDateTime>

namespace tv::test {

// A refund notice of the SoftMart shop (see addSoftMartShop), read by the SoftMart Refund
// parser of tests/data/parsers; lines the notice leaves out are not written.
struct RefundMail {
    QString email = QStringLiteral("anna.keller@example.de");
    QString product = QStringLiteral("SW-100");
    QString code;
    int orderNumber = 5521;
    QDateTime date{QDate(2005, 1, 10), QTime(9, 0)};

    QString subject() const;
    QString body() const;
    QByteArray raw() const;
};

// Adds the refund parser to the shop's parsers.
void addSoftMartRefundParser(Database& db);

// Stores the notice in the In mailbox as retrieval would; returns its UniqueID.
QString storeRefundMail(const Database& db, const RefundMail& mail);

} // namespace tv::test
