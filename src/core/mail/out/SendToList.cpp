#include "mail/out/SendToList.h"

#include "data/Database.h"
#include "mail/out/RecipientText.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace tv {

namespace {

const QString kCustomerColumns = QStringLiteral("UserNum, LastName, FirstName, MI, EMail, Fraud");

SendToCustomer customerFrom(const Statement& st) {
    return {st.columnInt(0),  st.columnText(1),           st.columnText(2),
            st.columnText(3), st.columnText(4).trimmed(), st.columnInt(5) != 0};
}

SendToProduct productFrom(const Statement& st) {
    return {st.columnText(0), st.columnText(1), st.columnInt(2)};
}

} // namespace

QString SendToCustomer::recipient() const {
    return RecipientText::ofCustomer(firstName, lastName, email);
}

std::vector<SendToCustomer> SendToList::customers(bool frauds, bool noSolicits) const {
    Statement st = m_db.prepare(
        QStringLiteral(
            "SELECT %1 FROM Users WHERE COALESCE(ValidEmail, 0) <> 0 AND TRIM(COALESCE(EMail, '')) <> '' "
            "AND (?1 OR COALESCE(Fraud, 0) = 0) AND (?2 OR COALESCE(NoSolicit, 0) = 0) "
            "ORDER BY LastName COLLATE NOCASE, FirstName COLLATE NOCASE, MI COLLATE NOCASE, UserNum")
            .arg(kCustomerColumns));
    st.bind(1, frauds ? 1 : 0).bind(2, noSolicits ? 1 : 0);
    std::vector<SendToCustomer> result;
    while (st.step())
        result.push_back(customerFrom(st));
    return result;
}

std::vector<SendToProduct> SendToList::products() const {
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
std::vector<qint64> SendToList::versionCustomers(const QString& productNum, const QStringList& versions,
                                                 bool bought,
                                                 const std::vector<SendToCustomer>& allowed) const {
    const QString versionField =
        bought ? QStringLiteral("VersionBoughtNum") : QStringLiteral("CurrVersionNum");
    const QSet<QString> chosen(versions.begin(), versions.end());
    QSet<qint64> mayPick;
    for (const SendToCustomer& customer : allowed)
        mayPick.insert(customer.userNum);

    struct Upgrade {
        qint64 userNum;
        QString version;
    };
    QHash<qint64, std::vector<Upgrade>> upgrades; // by RegNum, in upgrade order
    Statement ups = m_db.prepare(QStringLiteral("SELECT u.RegNum, u.UserNum, v.Version FROM Upgrades u "
                                                "JOIN Registrations r ON r.RegNum = u.RegNum "
                                                "LEFT JOIN Versions v ON v.VersionNum = u.%1 "
                                                "WHERE r.ProductID = ? COLLATE NOCASE ORDER BY u.UpgradeNum")
                                     .arg(versionField));
    ups.bind(1, productNum);
    while (ups.step())
        upgrades[ups.columnInt(0)].push_back({ups.columnInt(1), ups.columnText(2)});

    Statement regs = m_db.prepare(QStringLiteral("SELECT r.RegNum, r.UserNum, v.Version FROM Registrations r "
                                                 "LEFT JOIN Versions v ON v.VersionNum = r.%1 "
                                                 "WHERE r.ProductID = ? COLLATE NOCASE ORDER BY r.RegNum")
                                      .arg(versionField));
    regs.bind(1, productNum);
    std::vector<qint64> result;
    while (regs.step()) {
        if (chosen.contains(regs.columnText(2))) {
            result.push_back(regs.columnInt(1));
            continue;
        }
        for (const Upgrade& upgrade : upgrades.value(regs.columnInt(0))) {
            if (chosen.contains(upgrade.version) && mayPick.contains(upgrade.userNum)) {
                result.push_back(upgrade.userNum);
                break;
            }
        }
    }
    return result;
}

QStringList SendToList::recipients(const SendToChoice& choice) const {
    const std::vector<SendToCustomer> allowed = customers(choice.frauds, choice.noSolicits);
    QStringList result;
    if (choice.mode == PickMode::AllUsers) {
        for (const SendToCustomer& customer : allowed)
            result << customer.recipient();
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
            picked = versionCustomers(choice.products.first(), choice.versions,
                                      choice.mode == PickMode::VersionBought, allowed);
        break;
    case PickMode::AllUsers:
        break;
    }

    QHash<qint64, const SendToCustomer*> byNum;
    for (const SendToCustomer& customer : allowed)
        byNum.insert(customer.userNum, &customer);
    struct Entry {
        QString keyed; // "[" last name, first name "]" and the text: the sort order
        QString text;
    };
    std::vector<Entry> entries;
    for (qint64 userNum : picked) {
        if (const SendToCustomer* customer = byNum.value(userNum)) {
            const QString text = customer->recipient();
            entries.push_back(
                {QLatin1Char('[') + customer->lastName + customer->firstName + QLatin1Char(']') + text,
                 text});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.keyed.compare(b.keyed, Qt::CaseInsensitive) < 0;
    });
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 0 || entries[i - 1].keyed.compare(entries[i].keyed, Qt::CaseInsensitive) != 0)
            result << entries[i].text;
    }
    return result;
}

} // namespace tv
