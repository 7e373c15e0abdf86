#pragma once

#include "core/data/Database.h"

#include <QByteArray>
#include <QDateTime>

namespace tv::test {

// A shop whose order mails the SoftMart parser of tests/data/parsers reads: product SW-100
// (version 3.1, price 24.50) with `freeCodes` free codes "WS3-0001" ...
void addSoftMartShop(Database& db, int freeCodes);

struct OrderMail {
    QString firstName = QStringLiteral("Anna");
    QString lastName = QStringLiteral("Keller");
    QString email = QStringLiteral("anna.keller@example.de");
    QString product = QStringLiteral("SW-100");
    QString price = QStringLiteral("24.50");
    int quantity = 1;
    QString code;      // a "Key:" line when not empty
    QString orderDate; // an "Ordered:" line when not empty
    int orderNumber = 5521;
    QString messageId; // empty: <order-N@softmart.example>
    QString uniqueId;  // empty: order-N
    QDateTime date{QDate(2004, 12, 25), QTime(10, 0)};

    QByteArray raw() const;
    QString body() const;
};

// Stores the mail in the In mailbox as retrieval would (original bytes kept); returns its UniqueID.
QString storeOrderMail(const Database& db, const OrderMail& mail);

// A mail of the SoftMart shop as its server holds it.
QByteArray softMartRaw(const QString& subject, const QDateTime& date, const QString& messageId, const QString& body);

// A mail of the SoftMart shop in the In mailbox of the first account, as retrieval stores it;
// `raw`, when given, is kept as its original.
void storeSoftMartMail(const Database& db, const QString& uniqueId, const QDateTime& date, const QString& subject,
                       const QString& body, const QByteArray& raw = {});

} // namespace tv::test
