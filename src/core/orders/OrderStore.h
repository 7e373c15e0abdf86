#pragma once

#include "core/data/Database.h"
#include "core/data/Record.h"
#include "core/orders/OrderDraft.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tv {

// Turns a reviewed order into records: the customer (new or updated), the registration or
// the upgrade with its registration's count of upgrades, the code taken from or added to the
// pool, and the order mail turned into a deletion marker. All of it in one transaction, so a
// failure or a crash at any point leaves either the whole order or no trace of it.
namespace OrderStore {

enum class Page { User, Registrations };

// A check that keeps the review open: the page to show, the field to focus (a field name of
// the Users or Registrations table), the message and the caption of the field in the review.
struct Check {
    Page page = Page::Registrations;
    QString field;
    QString message;
    QString caption;
};

// The checks Save makes before anything is stored, in their order; nothing when all pass.
std::optional<Check> check(const OrderDraft& draft);

// The registrations an upgrade by this customer of this product may be for, by number.
std::vector<Record> upgradeCandidates(const Database& db, int userNum, const QString& productId);

// The registration stored before from the same mail (Message-ID) or the same order (its
// number, for the same product: shops number their orders each on their own).
std::optional<Record> earlierStore(const Database& db, const OrderDraft& draft);

// A store that was refused or failed; nothing of the order was kept.
class Failure : public std::runtime_error {
  public:
    Failure(const QString& message, const QString& field = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_field(field) {}
    const QString& message() const { return m_message; }
    const QString& field() const { return m_field; } // the field to focus, when one is to blame

  private:
    QString m_message;
    QString m_field;
};

// An order whose Message-ID or order number is already stored while its mail is still in the
// mailbox: the review may ask whether to store it again (OrderDraft::storeRepeat).
class Repeat : public Failure {
  public:
    Repeat(const QString& message, int regNum) : Failure(message), m_regNum(regNum) {}
    int regNum() const { return m_regNum; }

  private:
    int m_regNum;
};

struct StoredOrder {
    int userNum = 0;
    int regNum = 0;     // the new registration, or the upgraded one
    int upgradeNum = 0; // the new upgrade; 0 for a registration
    QVariant codeNum;   // the code the record holds, null for none
    QString codeText;
    QString productId;  // the product sold, as the products table writes it
};

// The units of work inside the transaction, told to an observer after each (tests stop the
// process there to show that a crash keeps all of the order or nothing).
enum class Step { Customer, Sale, Code, Mail };
using StepObserver = std::function<void(Step)>;

// Stores the order in one write transaction taken before its first read (or within the
// caller's), so two processes storing at once each see the other's orders. Refused when the
// order mail is gone (another run stored it), when the order is already stored (Repeat), or
// when its code belongs to another customer. Throws Failure (or DbError for an engine fault)
// after rolling back.
StoredOrder store(Database& db, const OrderDraft& draft, const StepObserver& afterStep = {});

} // namespace OrderStore

} // namespace tv
