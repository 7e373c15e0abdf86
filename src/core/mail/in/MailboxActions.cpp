#include "core/mail/in/MailboxActions.h"

#include "core/base/DbError.h"
#include "core/data/CodeTexts.h"
#include "core/data/FieldCodec.h"
#include "core/data/Filter.h"
#include "core/data/Schema.h"
#include "core/data/SqlNames.h"
#include "core/data/TableStore.h"

namespace tv::MailboxActions {

namespace {

const QString kDeleted = QStringLiteral("Deleted");

TableStore mails(const Database& db) {
    return TableStore(db, schema::table(QStringLiteral("EMails")));
}

Filter sameMessage(const QString& uniqueId, const QVariant& popNum) {
    return Filter::equalsNoCase(QStringLiteral("UniqueID"), uniqueId) &&
           Filter::equals(QStringLiteral("PopNum"), popNum);
}

void markerFrom(const TableStore& store, Record mail) {
    const bool markerExists =
        store.count(sameMessage(mail.text(QStringLiteral("UniqueID")), mail.value(QStringLiteral("PopNum"))) &&
                    Filter::equals(kDeleted, true)) > 0;
    if (markerExists) {
        store.remove(mail.rowId());
        return;
    }
    mail.setValue(kDeleted, true);
    store.update(mail, {kDeleted});
}

bool deletesAfterRetrieval(const Database& db, const QVariant& popNum) {
    const auto account = TableStore(db, schema::table(QStringLiteral("Pop3")))
                             .select(Filter::equals(QStringLiteral("PopNum"), popNum), {}, 1);
    return !account.empty() &&
           account.front().integer(QStringLiteral("DeleteFromServer")) == codes::deleteAfterRetrieved;
}

} // namespace

void turnIntoMarker(const Database& db, qint64 rowId) {
    const TableStore store = mails(db);
    if (const auto mail = store.read(rowId); mail && !mail->flag(kDeleted))
        markerFrom(store, *mail);
}

bool isLive(const Database& db, const QString& uniqueId, int popNum) {
    return mails(db).count(sameMessage(uniqueId, popNum) && Filter::equals(kDeleted, false)) > 0;
}

bool turnIntoMarker(const Database& db, const QString& uniqueId, int popNum) {
    const TableStore store = mails(db);
    const TableDef& def = store.def();
    // Only what the marker needs: the mail's text and original stay where they are.
    const std::vector<int> fields = {def.fieldIndex(QStringLiteral("UniqueID")),
                                     def.fieldIndex(QStringLiteral("PopNum"))};
    QVariantList params;
    const QString where = (sameMessage(uniqueId, popNum) && Filter::equals(kDeleted, false)).sql(def, params);
    Statement st = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                  .arg(store.selectColumns(fields), sql::quoted(def.name), where));
    st.bindAll(params);
    if (!st.step())
        return false;
    markerFrom(store, store.recordFrom(st, fields));
    return true;
}

void deleteMails(Database& db, const std::vector<qint64>& rowIds) {
    const TableStore store = mails(db);
    Transaction transaction(db);
    for (qint64 rowId : rowIds) {
        const auto mail = store.read(rowId);
        if (!mail || mail->flag(kDeleted))
            continue;
        if (mail->integer(QStringLiteral("MailBox")) == codes::outMailBox ||
            deletesAfterRetrieval(db, mail->value(QStringLiteral("PopNum"))))
            store.remove(rowId);
        else
            markerFrom(store, *mail);
    }
    transaction.commit();
}

void moveMails(Database& db, const std::vector<qint64>& rowIds, int mailBox) {
    const TableStore store = mails(db);
    Transaction transaction(db);
    for (qint64 rowId : rowIds) {
        auto mail = store.read(rowId);
        if (!mail || mail->integer(QStringLiteral("MailBox")) == mailBox)
            continue;
        mail->setValue(QStringLiteral("MailBox"), mailBox);
        store.update(*mail);
    }
    transaction.commit();
}

void hideMailbox(const Database& db, int mailBox) {
    const TableStore store = mails(db);
    for (Record mail : store.select(Filter::equals(kDeleted, false) &&
                                    Filter::equals(QStringLiteral("MailBox"), mailBox))) {
        mail.setValue(kDeleted, true);
        try {
            store.update(mail);
        } catch (const DbError&) {
        }
    }
}

void markRead(const Database& db, qint64 rowId) {
    const TableStore store = mails(db);
    if (auto mail = store.read(rowId); mail && mail->flag(QStringLiteral("New"))) {
        mail->setValue(QStringLiteral("New"), false);
        store.update(*mail);
    }
}

qint64 nearestMail(const Database& db, const QString& indexName, int mailBox, const QVariant& value) {
    const TableDef& def = schema::table(QStringLiteral("EMails"));
    const IndexDef* index = def.index(indexName);
    constexpr int kSortField = 2; // after Deleted and MailBox
    if (!index || index->fields.size() <= kSortField)
        return 0;
    const QString direction = index->descending ? QStringLiteral(" DESC") : QString();
    QStringList order;
    for (const QString& field : index->fields)
        order << sql::indexColumn(def, *index, field) + direction;
    order << QStringLiteral("rowid") + direction;
    const QString sortField = index->fields[kSortField];
    Statement st =
        db.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ?3 AND %3 = ?1 AND %4 %5 ?2 "
                                  "ORDER BY %6 LIMIT 1")
                       .arg(sql::quoted(def.name), sql::quoted(kDeleted),
                            sql::quoted(QStringLiteral("MailBox")), sql::indexColumn(def, *index, sortField),
                            index->descending ? QStringLiteral("<=") : QStringLiteral(">="),
                            order.join(QStringLiteral(", "))));
    st.bindAll(
        {mailBox, codec::toSql(*def.field(sortField), value), codec::toSql(*def.field(kDeleted), false)});
    return st.step() ? st.columnInt(0) : 0;
}

Choices mailBoxes(const Database& db) {
    Choices boxes;
    for (const Record& box : TableStore(db, "MailBoxes").select({}, QStringLiteral("MailBoxTableIndex1")))
        boxes.push_back({box.text(QStringLiteral("Description")), box.value(QStringLiteral("MailBoxNum"))});
    return boxes;
}

QString mailBoxDescription(const Database& db, int mailBoxNum) {
    const auto found =
        TableStore(db, "MailBoxes").select(Filter::equals(QStringLiteral("MailBoxNum"), mailBoxNum), {}, 1);
    return found.empty() ? QString() : found.front().text(QStringLiteral("Description"));
}

int mailBoxNamed(const Database& db, const QString& description) {
    const auto found = TableStore(db, "MailBoxes")
                           .select(Filter::equalsNoCase(QStringLiteral("Description"), description), {}, 1);
    return found.empty() ? codes::inMailBox : found.front().integer(QStringLiteral("MailBoxNum"));
}

std::optional<Record> liveMail(const Database& db, qint64 rowId) {
    std::optional<Record> mail = TableStore(db, "EMails").read(rowId);
    if (mail && mail->flag(QStringLiteral("Deleted")))
        return std::nullopt;
    return mail;
}

} // namespace tv::MailboxActions
