#pragma once

#include "core/data/Filter.h"
#include "core/mail/MailMessage.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

namespace tv {

class Database;

// The ways the Send To window picks its customers.
enum class PickMode { PickUsers, AllUsers, Product, CurrentVersion, VersionBought };

struct SendToCustomer {
    qint64 userNum = 0;
    QString lastName;
    QString firstName;
    QString mi;
    QString email;
    bool fraud = false;

    MailAddress recipient() const; // "First Last", the stored address
};

struct SendToProduct {
    QString productNum;
    QString productName;
    qint64 productIndex = 0;
};

// What the user chose in the Send To window (or on the command line).
struct SendToChoice {
    PickMode mode = PickMode::PickUsers;
    bool frauds = false;       // "Send to &Frauds"
    bool noSolicits = false;   // "Send to &No Solicits"
    std::vector<qint64> users; // Pick Users: the selected customers
    QStringList products;      // ProductNum: each selected one (Product), the current one (versions)
    QStringList versions;      // the selected version texts, matched exactly
};

// Who a list mailing goes to. Only customers with a valid, non-blank address take part, and
// frauds and those who asked for no mail only when the choice lets them in. Customers are read
// only as far as a choice needs them, so a million of them stay workable.
class SendToList {
  public:
    explicit SendToList(const Database& db) : m_db(db) {}

    // The customers who may be picked with these check boxes, for a cursor over Users; the
    // order they are listed in is the Users index kCustomerOrder.
    static Filter mayBePicked(bool frauds, bool noSolicits);
    static constexpr const char* kCustomerOrder = "NameIndex";
    // Where these customers stand in that listing, from 0, by customer number; those who may
    // not be picked are left out. One pass over the list, however many are asked for.
    QHash<qint64, int> positionsOf(const std::vector<qint64>& userNums, bool frauds, bool noSolicits) const;

    std::vector<SendToProduct> products() const;                          // by name
    std::optional<SendToProduct> productNamed(const QString& name) const; // letter case ignored
    QStringList versions(qint64 productIndex) const;                      // highest version text first

    // The recipients of a choice. All Users: every customer who may be picked, in the listing
    // order. Every other mode: sorted by last name, first name and the shown text, letter case
    // ignored, each shown text once.
    std::vector<MailAddress> recipients(const SendToChoice& choice) const;

  private:
    // Those of the customers who may be picked, by customer number.
    QHash<qint64, SendToCustomer> pickable(const std::vector<qint64>& userNums, const SendToChoice& choice) const;
    std::vector<qint64> productCustomers(const QStringList& productNums) const;
    std::vector<qint64> versionCustomers(const SendToChoice& choice) const;

    const Database& m_db;
};

} // namespace tv
