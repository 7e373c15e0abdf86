/*
 * Fills an empty home with the fixed demo set through the main cursors, all inside one
 * transaction. It stops without adding anything, and exits 0, if any of five tables already holds
 * rows. The order of inserts follows the links between records: products first, so their
 * ProductIndex exists; then versions and the product's current VersionNum; then codes, fees and
 * customers. Registrations come next and use those generated numbers, and upgrades last, since
 * they need each sale's RegNum. After commit it stores the company name and marks the setup wizard
 * as run.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedHome.h"
#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"

#include <QDate>
#include <algorithm>
#include <tuple>

namespace tv::cli {
namespace {

// A small, believable data set for trying the program and for screenshots: three
// products with their versions, fee schedules, customers, registrations with an upgrade,
// and codes.

struct DemoVersion {
    // Version text as stored in the Version field.
    const char* version;
    QDate released;
    // Full price of this version; the product row and every sale use the current (last) version's
    // price.
    double price;
    // Upgrade price; an upgrade is charged the current version's value.
    double upgradePrice;
};

struct DemoProduct {
    const char* productNum;
    const char* name;
    std::vector<DemoVersion> versions; // the last one is current
    // Handed out to this product's sales in list order, so each product needs at least as many
    // codes as it has sales: WW has three sales and five codes, NN and SH two sales and three
    // codes each.
    std::vector<const char*> codes;
};

struct DemoFee {
    const char* description;
    // Flat part of the fee, added to the percentage part.
    double basicFee;
    // Percentage of the price, e.g. 2.9 for 2.9%; 0 means no fee at all.
    double percentFee;
    // Lowest fee charged when the percentage applies.
    double minFee;
};

struct DemoCustomer {
    const char* lastName;
    const char* firstName;
    const char* mi;
    const char* address;
    const char* city;
    const char* state;
    const char* zip;
    const char* country;
    const char* phone;
    const char* email;
    // Marks the customer as fraud, clears ValidEmail and is copied onto that customer's
    // registrations.
    bool fraud;
};

struct DemoSale {
    int customer; // index into the customers
    int product;  // index into the products
    int fee;      // index into the fee schedules
    // Multiplies the current version's price for the sale's price.
    int quantity;
    QDate bought;
};

const std::vector<DemoProduct> Products = {
    {"WW",
     "Widget Wizard",
     {{"1.0", QDate(2025, 3, 3), 24.95, 9.95}, {"2.0", QDate(2026, 2, 10), 29.95, 12.95}},
     {"WW2-7F3K-91QA", "WW2-PL44-0ZXC", "WW2-M8RT-55HD", "WW2-Q1VB-7KJS", "WW2-2NEE-8UYT"}},
    {"NN",
     "NoteNest",
     {{"3.1", QDate(2026, 6, 1), 19.95, 7.50}},
     {"NN3-AB12-CD34", "NN3-EF56-GH78", "NN3-IJ90-KL12"}},
    {"SH",
     "SyncHarbor Pro",
     {{"1.1", QDate(2025, 11, 20), 49.00, 19.00}, {"1.2", QDate(2026, 9, 15), 49.00, 19.00}},
     {"SHP-0001-X9Z8", "SHP-0002-Y7W6", "SHP-0003-V5U4"}},
};

const std::vector<DemoFee> Fees = {
    {"PayFlow Standard", 0.30, 2.9, 0.0},
    {"ShareCart", 0.0, 8.0, 1.50},
    {"Direct Order", 0.0, 0.0, 0.0},
};

const std::vector<DemoCustomer> Customers = {
    {"Abernathy", "Claire", "M", "14 Linden Row", "Portland", "OR", "97205", "U.S.A.", "503-555-0143",
     "claire.abernathy@example.com", false},
    {"Brandt", "Jonas", "", "Kastanienweg 8", "Freiburg", "BW", "79098", "Germany", "0761-555012",
     "jonas.brandt@example.org", false},
    {"Castellano", "Marisol", "T", "220 Harbour St", "Toronto", "ON", "M5J 2L7", "Canada", "416-555-0198",
     "m.castellano@example.net", false},
    {"Dufresne", "Paul", "", "3 Rue des Tanneurs", "Lyon", "", "69001", "France", "04-55-50-12",
     "paul.dufresne@example.fr", false},
    {"Okafor", "Nneka", "A", "77 Marsh Lane", "Leeds", "West Yorkshire", "LS1 4DY", "United Kingdom",
     "0113-555-0176", "nneka.okafor@example.co.uk", false},
    {"Quill", "Rex", "", "PO Box 13", "Reno", "NV", "89501", "U.S.A.", "775-555-0100",
     "rex.quill@example.com", true},
};

// A later purchase of the product's current version by the buyer of a sale.
struct DemoUpgrade {
    // Index into Sales; the upgrade goes to that sale's buyer and product.
    int sale; // index into the sales
    // Index into Fees.
    int fee;
    QDate bought;
};

// Customer 0 buys twice (WW on 2025-06-14, SH on 2026-11-18); customer 5, the fraud one, buys NN.
const std::vector<DemoSale> Sales = {
    {0, 0, 0, 1, QDate(2025, 6, 14)},  {1, 0, 1, 1, QDate(2026, 3, 2)},  {2, 1, 0, 2, QDate(2026, 6, 9)},
    {3, 2, 2, 1, QDate(2026, 9, 21)},  {4, 0, 0, 1, QDate(2026, 10, 5)}, {5, 1, 1, 1, QDate(2026, 10, 30)},
    {0, 2, 0, 1, QDate(2026, 11, 18)},
};

// Sale 0 (WW bought 2025-06-14, when 1.0 was current) is upgraded on 2026-02-20, after 2.0 came
// out on 2026-02-10.
const std::vector<DemoUpgrade> Upgrades = {{0, 0, QDate(2026, 2, 20)}};

// True when any of the five tables has a row; other tables such as Versions or Upgrades are not
// checked.
bool hasData(Database& db) {
    for (const QString& table :
         {tables::Users, tables::Products, tables::Registrations, tables::Fees, tables::ProductIDs}) {
        if (db.count(table) > 0)
            return true;
    }
    return false;
}

// Inserts one record through the cursor (so the data module's defaults apply) and
// returns the stored record.
template <typename Fill> Record addRecord(Cursor& cursor, Fill fill) {
    cursor.insert();
    fill([&cursor](const QString& field, const QVariant& value) { cursor.setValue(field, value); });
    cursor.post();
    // Read after post so the record carries the keys the table assigned, such as ProductIndex or
    // RegNum.
    return cursor.record();
}

double rounded(double amount) {
    // Rounds to cents: 1.16855 gives 116.855, rounds to 117, and returns 1.17.
    return std::round(amount * 100.0) / 100.0;
}

int demo(Context& context) {
    requireNoMoreArgs(context.args);
    OpenedHome opened(context);
    DataModule& data = opened.data();
    Database& db = data.database();
    if (hasData(db)) {
        // Existing data is never mixed with demo data.
        context.out << "The home " << opened.home().path() << " already holds data; nothing added.\n";
        return 0;
    }

    // Every insert below joins this transaction; it is committed only after the sample-data mark
    // is set, and the settings are written after that.
    Transaction transaction(db);
    struct StoredProduct {
        QVariant productIndex;
        QVariant versionNum;
        double price;
        double upgradePrice;
        std::vector<QVariant> codeNums;
        // Oldest first, as the versions are inserted, which versionOn needs.
        std::vector<std::pair<QDate, QVariant>> versions; // released, VersionNum; oldest first
        // The version a buyer got on a date: the last one released by then.
        QVariant versionOn(QDate date) const {
            // Starts with the oldest version, so a date before every release still gets the first
            // one. WW on 2025-06-14 gives 1.0; WW on 2026-03-02 gives 2.0, released 2026-02-10.
            QVariant found = versions.front().second;
            for (const auto& [released, number] : versions)
                if (released <= date)
                    found = number;
            return found;
        }
    };
    std::vector<StoredProduct> products;
    for (const DemoProduct& product : Products) {
        // The product row takes the last listed version as its current one.
        const DemoVersion& current = product.versions.back();
        const Record stored = addRecord(data.mainCursor(tables::Products), [&](auto set) {
            set(fields::ProductIDs::ProductNum, QLatin1String(product.productNum));
            set(fields::Registrations::ProductName, QLatin1String(product.name));
            set(fields::Registrations::Price, current.price);
            set(fields::Products::UpgradePrice, current.upgradePrice);
            set(fields::Products::Version, QLatin1String(current.version));
            set(fields::Products::ReleaseDate, current.released);
        });
        // The product's ProductIndex comes from the stored record; the version fields are filled
        // in by the loop below.
        StoredProduct entry{stored.value(fields::Registrations::ProductIndex),
                            {},
                            current.price,
                            current.upgradePrice,
                            {},
                            {}};
        // Versions go in oldest first, so after the loop versionNum holds the current version's
        // number.
        for (const DemoVersion& version : product.versions) {
            const Record storedVersion = addRecord(data.mainCursor(tables::Versions), [&](auto set) {
                set(fields::Registrations::ProductIndex, entry.productIndex);
                set(fields::Products::Version, QLatin1String(version.version));
                set(fields::Products::ReleaseDate, version.released);
                set(fields::Registrations::Price, version.price);
                set(fields::Products::UpgradePrice, version.upgradePrice);
            });
            entry.versionNum = storedVersion.value(fields::Products::VersionNum);
            entry.versions.emplace_back(version.released, entry.versionNum);
        }
        // The product row is looked up again by ProductNum and edited, because its current
        // VersionNum exists only after the versions were inserted.
        Cursor& productCursor = data.mainCursor(tables::Products);
        productCursor.findKey({QLatin1String(product.productNum)});
        productCursor.edit();
        productCursor.setValue(fields::Products::VersionNum, entry.versionNum);
        productCursor.post();
        // Each code gets the install password "pw-" plus its last four characters in lower case:
        // "WW2-7F3K-91QA" gives "pw-91qa".
        for (const char* code : product.codes) {
            const Record storedCode = addRecord(data.mainCursor(tables::ProductIDs), [&](auto set) {
                set(fields::ProductIDs::ProductNum, QLatin1String(product.productNum));
                set(fields::ProductIDs::RegistrationID, QLatin1String(code));
                set(fields::ProductIDs::InstallPassword,
                    QStringLiteral("pw-%1").arg(QString::fromLatin1(code).right(4).toLower()));
                set(fields::Users::Fraud, false);
            });
            // Generated code numbers, kept in list order for handing out to sales.
            entry.codeNums.push_back(storedCode.value(fields::ProductIDs::ProductIDNum));
        }
        products.push_back(entry);
    }

    // Kept in Fees order, so a sale's fee index picks its FeeIDNum.
    std::vector<QVariant> feeNums;
    for (const DemoFee& fee : Fees) {
        feeNums.push_back(addRecord(data.mainCursor(tables::Fees), [&](auto set) {
                              set(fields::Fees::Description, QLatin1String(fee.description));
                              set(fields::Fees::BasicFee, fee.basicFee);
                              set(fields::Fees::PercentFee, fee.percentFee);
                              set(fields::Fees::MinFee, fee.minFee);
                          }).value(fields::Fees::FeeIDNum));
    }

    // Kept in Customers order, so a sale's customer index picks its UserNum.
    std::vector<QVariant> userNums;
    for (const DemoCustomer& customer : Customers) {
        userNums.push_back(addRecord(data.mainCursor(tables::Users), [&](auto set) {
                               set(fields::Users::LastName, QLatin1String(customer.lastName));
                               set(fields::Users::FirstName, QLatin1String(customer.firstName));
                               set(fields::Users::MI, QLatin1String(customer.mi));
                               set(fields::Users::Address1, QLatin1String(customer.address));
                               set(fields::Users::City, QLatin1String(customer.city));
                               set(fields::Users::State, QLatin1String(customer.state));
                               set(fields::Users::Zip, QLatin1String(customer.zip));
                               set(fields::Users::Country, QLatin1String(customer.country));
                               set(fields::Users::Phone, QLatin1String(customer.phone));
                               set(fields::Users::EMail, QLatin1String(customer.email));
                               set(fields::Users::Fraud, customer.fraud);
                               set(fields::Users::ValidEmail, !customer.fraud);
                           }).value(fields::Users::UserNum));
    }

    // No percentage means no fee, whatever the flat and minimum amounts are. ShareCart on 29.95:
    // 29.95 × 8 / 100 = 2.396, above the 1.50 minimum, rounds to 2.40. PayFlow on 2 × 19.95 =
    // 39.90: 0.30 + 1.1571 = 1.4571, rounds to 1.46.
    const auto feeOf = [](const DemoFee& fee, double price) {
        return fee.percentFee > 0
                   ? rounded(std::max(fee.minFee, fee.basicFee + price * fee.percentFee / 100.0))
                   : 0.0;
    };
    std::vector<QVariant> regNums;
    // Per product, how many of its codes are already handed out.
    std::vector<size_t> codesUsed(products.size(), 0);
    for (int saleIndex = 0; saleIndex < int(Sales.size()); ++saleIndex) {
        const DemoSale& sale = Sales[size_t(saleIndex)];
        // How many upgrades point at this sale: 1 for sale 0, 0 for the others.
        const int upgrades = int(std::count_if(Upgrades.begin(), Upgrades.end(),
                                               [&](const DemoUpgrade& u) { return u.sale == saleIndex; }));
        StoredProduct& product = products[sale.product];
        const DemoFee& fee = Fees[sale.fee];
        const double price = product.price * sale.quantity;
        const double feeAmount = feeOf(fee, price);
        // Takes the product's next unused code and advances that product's counter.
        const QVariant codeNum = product.codeNums[codesUsed[sale.product]++];
        // The version current on the purchase date, stored as VersionBoughtNum.
        const QVariant bought = product.versionOn(sale.bought);
        // An upgraded sale records the product's current version as CurrVersionNum; any other sale
        // keeps the version it bought. NetIncome is price minus fee, with no tax.
        regNums.push_back(
            addRecord(data.mainCursor(tables::Registrations), [&](auto set) {
                set(fields::Users::UserNum, userNums[sale.customer]);
                set(fields::Registrations::ProductID, QLatin1String(Products[sale.product].productNum));
                set(fields::Registrations::Quantity, sale.quantity);
                set(fields::Registrations::Price, price);
                set(fields::Registrations::DateBought, sale.bought);
                set(fields::Registrations::ProductIDNum, codeNum);
                set(fields::Users::Fraud, Customers[sale.customer].fraud);
                set(fields::Registrations::FeeNum, feeNums[sale.fee]);
                set(fields::Registrations::FeeAmount, feeAmount);
                set(fields::Registrations::TaxAmount, 0.0);
                set(fields::Registrations::NetIncome, price - feeAmount);
                set(fields::Registrations::UserName, QLatin1String(Customers[sale.customer].lastName));
                set(fields::Registrations::ProductName, QLatin1String(Products[sale.product].name));
                set(fields::Registrations::CurrVersionNum, upgrades > 0 ? product.versionNum : bought);
                set(fields::Registrations::VersionBoughtNum, bought);
                set(fields::Registrations::NumUpgrades, upgrades);
                set(fields::Registrations::ProductIndex, product.productIndex);
            }).value(fields::Registrations::RegNum));
        Cursor& codes = data.mainCursor(tables::ProductIDs);
        codes.clearFilter(); // the main code cursor shows unused codes only
        // Switches to the ProdIDS index so that findKey searches by the code number just handed
        // out.
        codes.setIndex(QStringLiteral("ProdIDS"));
        codes.findKey({codeNum});
        codes.edit();
        // Storing the buyer on the code marks it as used.
        codes.setValue(fields::Users::UserNum, userNums[sale.customer]);
        codes.post();
    }

    for (const DemoUpgrade& upgrade : Upgrades) {
        const DemoSale& sale = Sales[size_t(upgrade.sale)];
        const StoredProduct& product = products[size_t(sale.product)];
        // The fee is computed on the current version's upgrade price: WW at 12.95 with PayFlow
        // gives 0.30 + 0.37555 = 0.67555, rounded to 0.68, so the net is 12.27.
        const double feeAmount = feeOf(Fees[size_t(upgrade.fee)], product.upgradePrice);
        addRecord(data.mainCursor(tables::Upgrades), [&](auto set) {
            set(fields::Registrations::RegNum, regNums[size_t(upgrade.sale)]);
            set(fields::Users::UserNum, userNums[size_t(sale.customer)]);
            set(fields::Registrations::ProductID, QLatin1String(Products[size_t(sale.product)].productNum));
            set(fields::Registrations::ProductIndex, product.productIndex);
            set(fields::Registrations::Quantity, 1);
            set(fields::Registrations::Price, product.upgradePrice);
            set(fields::Registrations::FeeNum, feeNums[size_t(upgrade.fee)]);
            set(fields::Registrations::FeeAmount, feeAmount);
            set(fields::Registrations::TaxAmount, 0.0);
            set(fields::Registrations::NetIncome, product.upgradePrice - feeAmount);
            set(fields::Registrations::DateBought, upgrade.bought);
            set(fields::Registrations::VersionBoughtNum, product.versionNum);
            set(fields::Registrations::CurrVersionNum, product.versionNum);
            set(fields::Users::Fraud, false);
        });
    }

    // A reply template per product, its merge fields in the token colour, and two canned notes.
    const QString token = QStringLiteral("<span style=\"color:#ff0000\">[%1]</span>");
    // The four %n places are filled with red "[Field]" spans, e.g. "[FirstName]", which mark the
    // merge fields in the reply.
    const QString replyBody =
        QStringLiteral("<p>Dear %1,</p><p>thank you for buying %2. Your registration code "
                       "is <b>%3</b>, your password %4.</p><p>Enjoy it!</p>")
            .arg(token.arg(QLatin1String("FirstName")), token.arg(QLatin1String("ProductID")),
                 token.arg(QLatin1String("RegistrationID")), token.arg(QLatin1String("InstallPassword")));
    // One reply per product, described as "Thanks for" plus the product number, e.g. "Thanks for
    // WW".
    for (const DemoProduct& product : Products) {
        addRecord(data.mainCursor(tables::RegistrationReplys), [&](auto set) {
            set(fields::ProductIDs::ProductNum, QLatin1String(product.productNum));
            set(fields::Fees::Description,
                QStringLiteral("Thanks for %1").arg(QLatin1String(product.productNum)));
            set(fields::RegistrationReplys::EMailSubject,
                QStringLiteral("Your %1 registration").arg(QLatin1String(product.name)));
            set(fields::RegistrationReplys::Text, replyBody);
        });
    }
    // Two canned notes, each stored as a description, a subject and an HTML body.
    for (const auto& [description, subject, body] :
         {std::tuple{"Refund", "Your refund", "<p>Your refund is on its way.</p>"},
          std::tuple{"Lost code", "Your registration code", "<p>Here is your code again.</p>"}}) {
        addRecord(data.mainCursor(tables::EMailNotes), [&](auto set) {
            set(fields::Fees::Description, QLatin1String(description));
            set(fields::EMailNotes::Subject, QLatin1String(subject));
            set(fields::RegistrationReplys::Text, QLatin1String(body));
        });
    }

    // Sample data: the program offers to clear it ("Start Over").
    db.setTableInfo(tables::Registrations, db.tableVersion(tables::Registrations), StringRes::SampleDataMark);
    transaction.commit();

    // Settings are written only after the data is committed; WizardRan keeps the setup wizard from
    // starting on this home.
    Settings& settings = opened.settings();
    settings.setText(SettingKey::Company, QStringLiteral("Sample Software Co."));
    settings.setBool(SettingKey::WizardRan, true);
    // With the fixed data this reads "3 products, 6 customers, 7 registrations, 1 upgrade(s)".
    context.out << "Demo data added to " << opened.home().path() << ": " << Products.size() << " products, "
                << Customers.size() << " customers, " << Sales.size() << " registrations, " << Upgrades.size()
                << " upgrade(s).\n";
    return 0;
}

// Static object that adds "demo", which takes no arguments, to the command map.
const Registration registration(QStringLiteral("demo"), QStringLiteral("demo"), demo);

} // namespace
} // namespace tv::cli
