#pragma once

#include <QString>
#include <QStringList>

// Coded field values and the captions they show with, each list in one place.
namespace tv::codes {

// Bugs.Priority, Requests.Priority: 1..3.
inline const QStringList priorities = {QStringLiteral("Low"), QStringLiteral("Medium"),
                                       QStringLiteral("High")};
// Pop3.DeleteFromServer: 0..2.
inline const QStringList deleteFromServer = {QStringLiteral("Never"), QStringLiteral("After Retrieved"),
                                             QStringLiteral("After Deleted")};
constexpr int deleteAfterRetrieved = 1;
// Pop3.Security, SMTP.Security: 0..2 (MailSecurity).
inline const QStringList mailSecurities = {QStringLiteral("Plain"), QStringLiteral("STARTTLS"),
                                           QStringLiteral("TLS")};
// SMTP.ReplyDelimeter: the characters offered, in this order.
inline const QStringList replyDelimiters = {">", "<", "#", "|", "\\", "/", "_",
                                            "-", "=", "+", "*", "^",  "~", "`"};
// Currency.Permission 0: the record may not be altered.
constexpr int lockedPermission = 0;
// RegistrationReplys.EMailAttachment: 0..2.
inline const QStringList attachmentKinds = {QStringLiteral("None"), QStringLiteral("Static"),
                                            QStringLiteral("Dynamic")};
// EMailParserItems.Positioning: 0..6.
inline const QStringList positionings = {QStringLiteral("Line and Col"),
                                         QStringLiteral("Match #"),
                                         QStringLiteral("Match # - Begin of Line"),
                                         QStringLiteral("Match # - End of Line"),
                                         QStringLiteral("Match # - Line/Col Offset"),
                                         QStringLiteral("Match # - Begin Line/Line Col Offset"),
                                         QStringLiteral("Match # - End Line/Line Col Offset")};
// EMailParserItems.DataRules: 0..7; the address rules (4..7) name their rule as the data item.
inline const QStringList dataRules = {
    QStringLiteral("# of Characters"),         QStringLiteral("Until Found"),
    QStringLiteral("Until End of Line"),       QStringLiteral("Until Begin of Line"),
    QStringLiteral("Full Address (Type 1)"),   QStringLiteral("Full Address (Type 2)"),
    QStringLiteral("City, State Zip Country"), QStringLiteral("City, State Zip")};
// EMailParsers.DateOrder: 0..3 (DateOrder).
inline const QStringList dateOrders = {QStringLiteral("Short Date Format"), QStringLiteral("Day-Month-Year"),
                                       QStringLiteral("Month-Day-Year"), QStringLiteral("Year-Month-Day")};
// EMailParserItems.ForwardCopy.
inline const QString forward = QStringLiteral("Forward");
inline const QString back = QStringLiteral("Back");
inline const QString yes = QStringLiteral("Yes");
inline const QString no = QStringLiteral("No");
inline const QString emptyRules = QStringLiteral("Empty");
inline const QString hasText = QStringLiteral("...");

// Registrations.RefundKind and EMailParsers.RefundKind: 0 (none, or null) .. 2.
inline const QStringList refundKinds = {QStringLiteral("No"), QStringLiteral("Refund"),
                                        QStringLiteral("Chargeback")};
constexpr int noRefund = 0;
constexpr int refund = 1;
constexpr int chargeback = 2;

// Products.LowCodeThreshold of a new product, and of products in older files.
constexpr int defaultLowCodeThreshold = 20;

// Products.CodeSource: where a sale's code comes from; products in older files take the pool's.
inline const QStringList codeSources = {QStringLiteral("from the pool"), QStringLiteral("signed keys")};
constexpr int poolCodes = 0;
constexpr int signedKeys = 1;
// Products.KeyEdition of a new product, and of products in older files.
constexpr int firstKeyEdition = 1;

// Mailbox numbers written when the mailboxes are seeded.
constexpr int outMailBox = 1;
constexpr int inMailBox = 2;

// Permission of supplied and user-added mailboxes and currencies.
constexpr int suppliedPermission = 1;
constexpr int userPermission = 2;

// The end marker that keeps trailing blanks in parser texts.
constexpr char16_t endMarker = 255;

// The caption of a coded value from a list that starts at `first`; empty when out of range.
inline QString caption(const QStringList& list, int value, int first = 0) {
    const int at = value - first;
    return at >= 0 && at < list.size() ? list.at(at) : QString();
}

} // namespace tv::codes
