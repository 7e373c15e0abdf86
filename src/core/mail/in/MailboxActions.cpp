/*
 * Carries out edits on the EMails table, where a row is either a live mail or, with Deleted set, a
 * deletion marker for its account number and unique id. markerFrom is the shared step that turns a
 * live row into a marker. When a marker for the same message already exists, it removes the live
 * row instead. The batch edits deleteMails and moveMails each run in one transaction. The mailbox
 * lookups read the MailBoxes table.
 */
#include "core/mail/in/MailboxActions.h"

#include "core/base/DbError.h"
#include "core/data/CodeTexts.h"
#include "core/data/FieldCodec.h"
#include "core/data/FieldNames.h"
#include "core/data/Filter.h"
#include "core/data/Schema.h"
#include "core/data/SqlNames.h"
#include "core/data/TableStore.h"

namespace tv::MailboxActions {

namespace {

TableStore mails(const Database& db) {
    return TableStore(db, schema::table(tables::EMails));
}

// Unique ids match ignoring letter case; account numbers match exactly.
Filter sameMessage(const QString& uniqueId, const QVariant& popNum) {
    return Filter::equalsNoCase(fields::EMails::UniqueID, uniqueId) &&
           Filter::equals(fields::EMails::PopNum, popNum);
}

void markerFrom(const TableStore& store, Record mail) {
    const bool markerExists =
        store.count(sameMessage(mail.text(fields::EMails::UniqueID), mail.value(fields::EMails::PopNum)) &&
                    Filter::equals(fields::EMails::Deleted, true)) > 0;
    // No second marker is made for the same message: the live row is removed and the existing
    // marker stays.
    if (markerExists) {
        store.remove(mail.rowId());
        return;
    }
    mail.setValue(fields::EMails::Deleted, true);
    // Only Deleted is written, so a record read with just a few columns, as in turnIntoMarker by
    // id, can be passed here.
    store.update(mail, {fields::EMails::Deleted});
}

bool deletesAfterRetrieval(const Database& db, const QVariant& popNum) {
    const auto account = TableStore(db, schema::table(tables::Pop3))
                             .select(Filter::equals(fields::Pop3::PopNum, popNum), {}, 1);
    // An account number with no Pop3 row counts as not deleting, so its mails become markers.
    return !account.empty() &&
           account.front().integer(fields::Pop3::DeleteFromServer) == codes::deleteAfterRetrieved;
}

} // namespace

void turnIntoMarker(const Database& db, qint64 rowId) {
    const TableStore store = mails(db);
    // A row that is gone or is already a marker is left alone.
    if (const auto mail = store.read(rowId); mail && !mail->flag(fields::EMails::Deleted))
        markerFrom(store, *mail);
}

bool isLive(const Database& db, const QString& uniqueId, int popNum) {
    return mails(db).count(sameMessage(uniqueId, popNum) && Filter::equals(fields::EMails::Deleted, false)) >
           0;
}

bool turnIntoMarker(const Database& db, const QString& uniqueId, int popNum) {
    const TableStore store = mails(db);
    const TableDef& def = store.def();
    // Only what the marker needs: the mail's text and original stay where they are.
    const std::vector<int> shownFields = {def.fieldIndex(fields::EMails::UniqueID),
                                          def.fieldIndex(fields::EMails::PopNum)};
    QVariantList params;
    const QString where =
        (sameMessage(uniqueId, popNum) && Filter::equals(fields::EMails::Deleted, false)).sql(def, params);
    // Reading just the two key columns keeps the mail's large fields out of memory; the rest of
    // the row is untouched by the marker update.
    Statement st = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                  .arg(store.selectColumns(shownFields), sql::quoted(def.name), where));
    st.bindAll(params);
    if (!st.step())
        return false;
    markerFrom(store, store.recordFrom(st, shownFields));
    return true;
}

void deleteMails(Database& db, const std::vector<qint64>& rowIds) {
    const TableStore store = mails(db);
    Transaction transaction(db);
    for (qint64 rowId : rowIds) {
        const auto mail = store.read(rowId);
        // Rows that are gone or already markers are skipped, so passing the same ids again changes
        // nothing more.
        if (!mail || mail->flag(fields::EMails::Deleted))
            continue;
        // Out mail and mail of an account that deletes on the server right after retrieval need no
        // marker, so both rows are removed outright.
        if (mail->integer(fields::EMails::MailBox) == codes::outMailBox ||
            deletesAfterRetrieval(db, mail->value(fields::EMails::PopNum)))
            store.remove(rowId);
        else
            markerFrom(store, *mail);
    }
    // Committed only after every row has been handled.
    transaction.commit();
}

void moveMails(Database& db, const std::vector<qint64>& rowIds, int mailBox) {
    const TableStore store = mails(db);
    Transaction transaction(db);
    for (qint64 rowId : rowIds) {
        auto mail = store.read(rowId);
        if (!mail || mail->integer(fields::EMails::MailBox) == mailBox)
            continue;
        mail->setValue(fields::EMails::MailBox, mailBox);
        store.update(*mail);
    }
    transaction.commit();
}

void hideMailbox(const Database& db, int mailBox) {
    const TableStore store = mails(db);
    // Each row is updated on its own, outside a transaction; a row whose update throws DbError is
    // skipped and the loop goes on.
    for (Record mail : store.select(Filter::equals(fields::EMails::Deleted, false) &&
                                    Filter::equals(fields::EMails::MailBox, mailBox))) {
        mail.setValue(fields::EMails::Deleted, true);
        try {
            store.update(mail);
        } catch (const DbError&) {
        }
    }
}

void markRead(const Database& db, qint64 rowId) {
    const TableStore store = mails(db);
    // Only a mail still flagged new is written, so marking an already read mail costs no update.
    if (auto mail = store.read(rowId); mail && mail->flag(fields::EMails::New)) {
        mail->setValue(fields::EMails::New, false);
        store.update(*mail);
    }
}

qint64 nearestMail(const Database& db, const QString& indexName, int mailBox, const QVariant& value) {
    const TableDef& def = schema::table(tables::EMails);
    const IndexDef* index = def.index(indexName);
    constexpr int kSortField = 2; // after Deleted and MailBox
    // The index must have a field after Deleted and MailBox to search on; otherwise the result is
    // 0.
    if (!index || index->fields.size() <= kSortField)
        return 0;
    const QString direction = index->descending ? QStringLiteral(" DESC") : QString();
    QStringList order;
    for (const QString& field : index->fields)
        order << sql::indexColumn(def, *index, field) + direction;
    order << QStringLiteral("rowid") + direction;
    const QString sortField = index->fields[kSortField];
    // ?1 is the mailbox, ?2 the value and ?3 Deleted = false, in the order bindAll uses below.
    // Example: for an index on Deleted, MailBox and Date in descending order, the query asks for
    // Date <= value, ordered by the index columns DESC and then rowid DESC, and so finds the
    // newest mail on or before that date. An ascending index uses >= and finds the earliest mail
    // on or after it.
    Statement st =
        db.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?3 AND %3 = ?1 AND %4 %5 ?2 "
                                  "ORDER BY %6 LIMIT 1")
                       .arg(sql::quoted(def.name), sql::quoted(fields::EMails::Deleted),
                            sql::quoted(fields::EMails::MailBox), sql::indexColumn(def, *index, sortField),
                            index->descending ? QStringLiteral("<=") : QStringLiteral(">="),
                            order.join(QStringLiteral(", "))));
    st.bindAll({mailBox, codec::toSql(*def.field(sortField), value),
                codec::toSql(*def.field(fields::EMails::Deleted), false)});
    // 0 when no row matches.
    return st.step() ? st.columnInt(0) : 0;
}

Choices mailBoxes(const Database& db) {
    Choices boxes;
    // Ordered by the MailBoxes index named here.
    for (const Record& box : TableStore(db, tables::MailBoxes).select({}, QStringLiteral("MailBoxTableIndex1")))
        boxes.push_back({box.text(fields::MailBoxes::Description), box.value(fields::MailBoxes::MailBoxNum)});
    return boxes;
}

QString mailBoxDescription(const Database& db, int mailBoxNum) {
    const auto found =
        TableStore(db, tables::MailBoxes).select(Filter::equals(fields::MailBoxes::MailBoxNum, mailBoxNum), {}, 1);
    return found.empty() ? QString() : found.front().text(fields::MailBoxes::Description);
}

int mailBoxNamed(const Database& db, const QString& description) {
    const auto found = TableStore(db, tables::MailBoxes)
                           .select(Filter::equalsNoCase(fields::MailBoxes::Description, description), {}, 1);
    // An unknown description falls back to the In mailbox instead of failing.
    return found.empty() ? codes::inMailBox : found.front().integer(fields::MailBoxes::MailBoxNum);
}

std::optional<Record> liveMail(const Database& db, qint64 rowId) {
    std::optional<Record> mail = TableStore(db, tables::EMails).read(rowId);
    if (mail && mail->flag(fields::EMails::Deleted))
        return std::nullopt;
    return mail;
}

} // namespace tv::MailboxActions
