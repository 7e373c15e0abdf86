/*
 * Works out who a list mailing goes to, reading the Users, Registrations, Upgrades, Products and
 * Versions tables through prepared statements. Every mode ends in forEachPickable, which applies
 * the mayBePicked filter plus an optional extra condition and streams the matching customers in
 * kCustomerOrder index order. Product and version modes first collect customer numbers, which
 * pickable narrows to those who may be picked, and recipients then sorts them and removes repeats.
 * positionsOf numbers a listing that uses the same filter and order.
 */
#include "core/mail/out/SendToList.h"

#include "core/data/Database.h"
#include "core/data/FieldNames.h"
#include "core/data/IndexOrder.h"
#include "core/data/Schema.h"
#include "core/data/SqlNames.h"
#include "core/mail/out/RecipientText.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace tv {

namespace {

// customerFrom reads these columns by index, so the two must change together.
const QString kCustomerColumns = QStringLiteral("UserNum, LastName, FirstName, MI, EMail, Fraud");

SendToCustomer customerFrom(const Statement& st) {
    // The address is trimmed, so one made only of spaces comes out empty and forEachPickable drops
    // it.
    return {st.columnInt(0),  st.columnText(1),           st.columnText(2),
            st.columnText(3), st.columnText(4).trimmed(), st.columnInt(5) != 0};
}

SendToProduct productFrom(const Statement& st) {
    return {st.columnText(0), st.columnText(1), st.columnInt(2)};
}

// Numbers as a JSON array, for "IN (SELECT value FROM json_each(?))": one bound value however
// many customers a choice holds.
QString jsonArray(const std::vector<qint64>& numbers) {
    // Example: {3, 17, 250} gives "[3,17,250]", and an empty vector gives "[]". The reserve is
    // only a guess of about eight characters per number.
    QString json = QStringLiteral("[");
    json.reserve(int(numbers.size()) * 8 + 2);
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            json += QLatin1Char(',');
        json += QString::number(numbers[i]);
    }
    return json + QLatin1Char(']');
}

// Each customer who may be picked and also meets the extra condition, in the listing order;
// a blank address (spaces only) takes no part either.
template <typename F>
void forEachPickable(const Database& db, const SendToChoice& choice, const QString& extra,
                     const QVariant& extraValue, F&& take) {
    const TableDef& users = schema::table(tables::Users);
    QVariantList params;
    // The filter's SQL appends its own bound values to params, so those values are numbered first.
    QString where = SendToList::mayBePicked(choice.frauds, choice.noSolicits).sql(users, params);
    if (!extra.isEmpty()) {
        // The %1 in the extra condition becomes the number of the value just appended: if the
        // filter bound three values, the extra one is ?4.
        params << extraValue;
        where += QStringLiteral(" AND ") + extra.arg(params.size());
    }
    // The listing order comes from the index named kCustomerOrder, the same one that positionsOf
    // numbers by.
    const IndexOrder order(users, *users.index(QString::fromLatin1(SendToList::kCustomerOrder)));
    Statement st = db.prepare(
        QStringLiteral("SELECT %1 FROM Users WHERE %2 ORDER BY %3").arg(kCustomerColumns, where, order.orderBy()));
    st.bindAll(params);
    while (st.step()) {
        // The SQL has already left out null addresses; here rows whose trimmed address is empty
        // are also passed over.
        SendToCustomer customer = customerFrom(st);
        if (!customer.email.isEmpty())
            take(std::move(customer));
    }
}

} // namespace

MailAddress SendToCustomer::recipient() const {
    return RecipientText::ofCustomer(firstName, lastName, email);
}

Filter SendToList::mayBePicked(bool frauds, bool noSolicits) {
    // Blank addresses are stored as nulls; one of spaces only is left out when it is read.
    Filter filter = Filter::equals(fields::Users::ValidEmail, true) &&
                    Filter::notEquals(fields::Users::EMail, QVariant());
    // While a check box is unchecked, it adds a condition that leaves out customers with that flag
    // set.
    if (!frauds)
        filter = filter && Filter::notEquals(fields::Users::Fraud, true);
    if (!noSolicits)
        filter = filter && Filter::notEquals(fields::Users::NoSolicit, true);
    return filter;
}

// The rows ahead of a customer are counted in one plain pass over the table: walking the name
// index instead reads each row it passes at random, ten times slower on a million. Beyond a
// few customers a single numbering of the whole list is cheaper than a count for each.
QHash<qint64, int> SendToList::positionsOf(const std::vector<qint64>& userNums, bool frauds,
                                           bool noSolicits) const {
    // At most this many chosen customers are counted one by one; nine or more take the single
    // numbering pass below.
    constexpr size_t kCountedEach = 8;
    QHash<qint64, int> result;
    if (userNums.empty())
        return result;
    const TableDef& users = schema::table(tables::Users);
    const IndexOrder order(users, *users.index(QString::fromLatin1(kCustomerOrder)));
    QVariantList params;
    const QString where = mayBePicked(frauds, noSolicits).sql(users, params);
    // The chosen numbers are bound after the filter's values, as one JSON array. Its placeholder
    // number is the count so far, so with two filter values it is ?3.
    QVariantList chosenParams = params;
    chosenParams << jsonArray(userNums);
    const QString chosen = QStringLiteral("UserNum IN (SELECT value FROM json_each(?%1))").arg(chosenParams.size());

    // ROW_NUMBER numbers every pickable customer in listing order, minus one so that the first
    // stands at 0. The outer WHERE then keeps only the chosen customers, so numbers that may not
    // be picked get no entry.
    if (userNums.size() > kCountedEach) {
        Statement st = m_db.prepare(
            QStringLiteral("SELECT UserNum, Position FROM (SELECT UserNum, ROW_NUMBER() OVER (ORDER BY %1) - 1 "
                           "AS Position FROM Users WHERE %2) WHERE %3")
                .arg(order.orderBy(), where, chosen));
        st.bindAll(chosenParams);
        while (st.step())
            result.insert(st.columnInt(0), int(st.columnInt(1)));
        return result;
    }

    // With few customers, each chosen row's index key is read first. A single table scan then
    // counts, for every such row, how many pickable rows sort ahead of it.
    const QStringList& keyFields = order.index().fields;
    QStringList keyColumns;
    for (const QString& field : keyFields)
        keyColumns << sql::quoted(field);
    Statement keys = m_db.prepare(QStringLiteral("SELECT %1, rowid FROM Users WHERE %2 AND %3")
                                      .arg(keyColumns.join(QStringLiteral(", ")), where, chosen));
    keys.bindAll(chosenParams);
    std::vector<qint64> inside;
    QStringList counts;
    QVariantList countParams = params;
    while (keys.step()) {
        QVariantList key;
        // The loop runs one past the key fields so that it also takes the rowid, which is selected
        // last; the count is stored under that rowid.
        for (int i = 0; i <= keyFields.size(); ++i)
            key << keys.column(i);
        inside.push_back(key.last().toLongLong());
        // order.before gives an SQL condition for the rows ahead of this key and adds its values
        // to countParams. SUM of that condition counts those rows, giving one result column per
        // chosen row.
        counts << QStringLiteral("SUM(%1)").arg(order.before(key, countParams));
    }
    if (inside.empty())
        return result;
    Statement st = m_db.prepare(
        QStringLiteral("SELECT %1 FROM Users NOT INDEXED WHERE %2").arg(counts.join(QStringLiteral(", ")), where));
    st.bindAll(countParams);
    st.step();
    for (size_t i = 0; i < inside.size(); ++i)
        result.insert(inside[i], int(st.columnInt(int(i))));
    return result;
}

QHash<qint64, SendToCustomer> SendToList::pickable(const std::vector<qint64>& userNums,
                                                   const SendToChoice& choice) const {
    QHash<qint64, SendToCustomer> result;
    if (userNums.empty())
        return result;
    // The chosen numbers become the extra condition, so only customers who are both chosen and
    // pickable are returned, keyed by customer number.
    forEachPickable(m_db, choice, QStringLiteral("UserNum IN (SELECT value FROM json_each(?%1))"),
                    jsonArray(userNums),
                    [&](SendToCustomer customer) { result.insert(customer.userNum, std::move(customer)); });
    return result;
}

std::vector<SendToProduct> SendToList::products() const {
    // Names sort without regard to letter case, and the product number breaks ties.
    Statement st = m_db.prepare(QStringLiteral("SELECT ProductNum, ProductName, ProductIndex FROM Products "
                                               "ORDER BY ProductName COLLATE NOCASE, ProductNum"));
    std::vector<SendToProduct> result;
    while (st.step())
        result.push_back(productFrom(st));
    return result;
}

std::optional<SendToProduct> SendToList::productNamed(const QString& name) const {
    Statement st = m_db.prepare(QStringLiteral("SELECT ProductNum, ProductName, ProductIndex FROM Products "
                                               "WHERE ProductName = ? COLLATE NOCASE LIMIT 1"));
    st.bind(1, name);
    if (!st.step())
        return std::nullopt;
    return productFrom(st);
}

QStringList SendToList::versions(qint64 productIndex) const {
    Statement st = m_db.prepare(
        QStringLiteral("SELECT Version FROM Versions WHERE ProductIndex = ? ORDER BY Version DESC"));
    st.bind(1, productIndex);
    QStringList result;
    while (st.step())
        result << st.columnText(0);
    return result;
}

std::vector<qint64> SendToList::productCustomers(const QStringList& productNums) const {
    // One statement is prepared and then reset for each product number. A customer registered
    // several times appears once per registration; recipients removes the repeats.
    Statement st =
        m_db.prepare(QStringLiteral("SELECT UserNum FROM Registrations WHERE ProductID = ? COLLATE NOCASE"));
    std::vector<qint64> result;
    for (const QString& productNum : productNums) {
        st.reset();
        st.bind(1, productNum);
        while (st.step())
            result.push_back(st.columnInt(0));
    }
    return result;
}

// A registration at a chosen version gives its customer; one that is not is given by the
// first of its upgrades at a chosen version whose customer may be picked.
std::vector<qint64> SendToList::versionCustomers(const SendToChoice& choice) const {
    // Only the first product counts; recipients calls this only when the list is not empty.
    const QString productNum = choice.products.first();
    const QString versionField = choice.mode == PickMode::VersionBought
                                     ? fields::Registrations::VersionBoughtNum
                                     : fields::Registrations::CurrVersionNum;
    const QSet<QString> chosen(choice.versions.begin(), choice.versions.end());

    struct Upgrade {
        qint64 userNum;
        QString version;
    };
    QHash<qint64, std::vector<Upgrade>> upgrades; // by RegNum, in upgrade order
    std::vector<qint64> upgradeCustomers;
    Statement ups = m_db.prepare(QStringLiteral("SELECT u.RegNum, u.UserNum, v.Version FROM Upgrades u "
                                                "JOIN Registrations r ON r.RegNum = u.RegNum "
                                                "LEFT JOIN Versions v ON v.VersionNum = u.%1 "
                                                "WHERE r.ProductID = ? COLLATE NOCASE ORDER BY u.UpgradeNum")
                                     .arg(versionField));
    ups.bind(1, productNum);
    while (ups.step()) {
        upgrades[ups.columnInt(0)].push_back({ups.columnInt(1), ups.columnText(2)});
        upgradeCustomers.push_back(ups.columnInt(1));
    }
    // Only upgrade customers are checked here; registration customers are filtered later, in
    // recipients.
    const QHash<qint64, SendToCustomer> mayPick = pickable(upgradeCustomers, choice);

    Statement regs = m_db.prepare(QStringLiteral("SELECT r.RegNum, r.UserNum, v.Version FROM Registrations r "
                                                 "LEFT JOIN Versions v ON v.VersionNum = r.%1 "
                                                 "WHERE r.ProductID = ? COLLATE NOCASE ORDER BY r.RegNum")
                                      .arg(versionField));
    regs.bind(1, productNum);
    std::vector<qint64> result;
    while (regs.step()) {
        // A registration whose version is chosen gives its own customer, and its upgrades are not
        // looked at.
        if (chosen.contains(regs.columnText(2))) {
            result.push_back(regs.columnInt(1));
            continue;
        }
        // Otherwise its upgrades are tried in UpgradeNum order, and only the first one at a chosen
        // version whose customer may be picked counts. Example: an upgrade to 2.0 by a customer
        // who may not be picked, followed by one to 2.0 by customer 7, gives customer 7.
        for (const Upgrade& upgrade : upgrades.value(regs.columnInt(0))) {
            if (chosen.contains(upgrade.version) && mayPick.contains(upgrade.userNum)) {
                result.push_back(upgrade.userNum);
                break;
            }
        }
    }
    return result;
}

std::vector<MailAddress> SendToList::recipients(const SendToChoice& choice) const {
    std::vector<MailAddress> result;
    if (choice.mode == PickMode::AllUsers) {
        // All Users skips the number lists: customers are streamed straight from Users, already in
        // listing order and with no repeats removed.
        forEachPickable(m_db, choice, {}, {},
                        [&](const SendToCustomer& customer) { result.push_back(customer.recipient()); });
        return result;
    }

    std::vector<qint64> picked;
    switch (choice.mode) {
    case PickMode::PickUsers:
        picked = choice.users;
        break;
    case PickMode::Product:
        picked = productCustomers(choice.products);
        break;
    case PickMode::CurrentVersion:
    case PickMode::VersionBought:
        if (!choice.products.isEmpty())
            picked = versionCustomers(choice);
        break;
    // This mode is handled above; it is listed so that each mode has a case.
    case PickMode::AllUsers:
        break;
    }
    // A customer picked twice (two registrations) gives the same entry twice: once is enough.
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());

    struct Entry {
        QString keyed; // "[" last name, first name "]" and the shown text: the sort order
        MailAddress recipient;
        qint64 userNum; // of equal entries, the earliest customer's is kept
    };
    std::vector<Entry> entries;
    for (const SendToCustomer& customer : pickable(picked, choice)) {
        MailAddress recipient = customer.recipient();
        // The names are joined without a separator: Smith and John give "[SmithJohn]", followed by
        // the shown text.
        const QString keyed = QLatin1Char('[') + customer.lastName + customer.firstName + QLatin1Char(']') +
                              RecipientText::of(recipient);
        entries.push_back({keyed, std::move(recipient), customer.userNum});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const int order = a.keyed.compare(b.keyed, Qt::CaseInsensitive);
        // Keys that are equal, ignoring case, fall back to the customer number, so the lowest
        // number of a group sorts first.
        return order != 0 ? order < 0 : a.userNum < b.userNum;
    });
    for (size_t i = 0; i < entries.size(); ++i) {
        // After sorting, equal keys sit next to each other, so comparing each entry with the
        // previous one keeps only the first of each group.
        if (i == 0 || entries[i - 1].keyed.compare(entries[i].keyed, Qt::CaseInsensitive) != 0)
            result.push_back(entries[i].recipient);
    }
    return result;
}

} // namespace tv
