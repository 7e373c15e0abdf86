#pragma once

#include "core/base/Choice.h"
#include "core/data/Database.h"
#include "core/data/Record.h"

#include <optional>
#include <vector>

namespace tv {

// What the mail window and the order store do to stored mails, by row id of EMails.
namespace MailboxActions {

// The mail becomes the deletion marker that keeps its message from being fetched again; when
// a marker of that id exists already, the live mail just goes.
void turnIntoMarker(const Database& db, qint64 rowId);

// Whether the mail of that account and unique id (case ignored) is still live, not a marker.
bool isLive(const Database& db, const QString& uniqueId, int popNum);

// The live mail of that account and unique id (case ignored) becomes a marker; false when
// there is none.
bool turnIntoMarker(const Database& db, const QString& uniqueId, int popNum);

// Deletes the mails: one of the Out mailbox, or of an account that deletes on the server right
// after retrieval, goes outright; any other becomes a deletion marker. One transaction.
void deleteMails(Database& db, const std::vector<qint64>& rowIds);

// Moves the mails to the mailbox; those already in it stay as they are. One transaction.
void moveMails(Database& db, const std::vector<qint64>& rowIds, int mailBox);

// Every live mail of the mailbox is marked deleted, before the mailbox itself goes. A mail
// that cannot be marked (its marker exists already) is left as it is.
void hideMailbox(const Database& db, int mailBox);

// The mail is no longer new.
void markRead(const Database& db, qint64 rowId);

// The first live mail of the mailbox whose value of the index's sort field (the one after
// Deleted and MailBox) is at or after the value, in that index's order; 0 when there is none.
qint64 nearestMail(const Database& db, const QString& indexName, int mailBox, const QVariant& value);

// The mailboxes by their index, as pick-list entries: description and MailBoxNum.
Choices mailBoxes(const Database& db);
// The mailbox's description; empty for none.
QString mailBoxDescription(const Database& db, int mailBoxNum);
// The mailbox of that description (letter case ignored); the In mailbox for none.
int mailBoxNamed(const Database& db, const QString& description);

// The mail of that row, unless it is gone or has become a deletion marker.
std::optional<Record> liveMail(const Database& db, qint64 rowId);

} // namespace MailboxActions

} // namespace tv
