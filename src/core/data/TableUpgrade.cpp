#include "core/data/TableUpgrade.h"

#include "core/data/CodeTexts.h"
#include "core/data/FieldCodec.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/SeedData.h"
#include "core/data/SqlNames.h"

#include <algorithm>

namespace tv {

const std::vector<UpgradeStep>& upgradeSteps() {
    static const std::vector<UpgradeStep> steps = {
        {tables::Fees, 1, 2, {}},
        {tables::Registrations, 2, 3, {}},
        // Where an order came from, so the same order is never stored twice; older sales have none.
        {tables::Registrations, 3, 4, {}},
        {tables::Upgrades, 2, 3, {}},
        // Accounts that exist get the old fixed batch size; new accounts get none.
        {tables::SMTP, 0, 1, {{fields::SMTP::MaxEmailsPerLogin, 10}}},
        {tables::Products, 2, 4, {}},
        {tables::Products, 3, 4, {}},
        {tables::ProductIDs, 1, 2, {}},
        {tables::Versions, 1, 2, {}},
        {tables::Versions, 2, 3, {}},
        {tables::EMails, 2, 3, {}},
        // Mails stored before the original bytes were kept have none.
        {tables::EMails, 3, 4, {}},
        // Known mails are told apart by account as well as by unique id.
        {tables::EMails, 4, 5, {}},
        // Parsers written before the date order read dates in the short date format's order.
        {tables::EMailParsers, 1, 2, {{fields::EMailParsers::DateOrder, 0}}},
        // Accounts written before the connection security choice keep speaking plain text.
        {tables::Pop3, 0, 1, {{fields::SMTP::Security, 0}}},
        {tables::SMTP, 1, 2, {{fields::SMTP::Security, 0}}},
        // Addresses hold what SMTP allows, and mail header texts are kept whole.
        {tables::Users, 1, 2, {}},
        {tables::EMailParsers, 2, 3, {}},
        {tables::SMTP, 2, 3, {}},
        {tables::Bugs, 0, 1, {}},
        {tables::Requests, 0, 1, {}},
        {tables::EMails, 5, 6, {}},
        {tables::EmailsToSend, 0, 1, {}},
        {tables::EMailParserSamples, 0, 1, {}},
        // Refunds: sales and parsers written before them hold none, codes none revoked, and
        // products watch their code stock at the default threshold. Steps run in this order,
        // so these follow the steps that bring the tables to the version they start from.
        {tables::Registrations, 4, 5, {}},
        {tables::ProductIDs, 2, 3, {{fields::ProductIDs::Revoked, false}}},
        {tables::Products, 4, 5, {{fields::Products::LowCodeThreshold, codes::defaultLowCodeThreshold}}},
        {tables::EMailParsers, 3, 4, {{fields::EMailParsers::RefundKind, codes::noRefund}}},
        // Products sold before signed keys take their codes from the pool.
        {tables::Products, 5, 6,
         {{fields::Products::CodeSource, codes::poolCodes}, {fields::Products::KeyEdition, codes::firstKeyEdition}}},
        {tables::Currency, 1, 2, {}, fillSuppliedCurrencyCodes},
    };
    return steps;
}

// SQLite cannot insert a column at a position or widen one, so the table is rebuilt on the
// target field list under a temporary name and the rows copied across with their row ids.
void applyUpgrade(Database& db, const UpgradeStep& step) {
    const TableDef& def = schema::table(step.table);
    const std::vector<FieldDef>& oldFields = def.fieldsAt(step.fromVersion);
    const std::vector<FieldDef>& newFields = def.fieldsAt(step.toVersion);
    const QString temp = step.table + QStringLiteral("_upgrade");
    // Sizes are not part of the SQL: a step that only widens fields leaves the rows where they
    // are. A step whose fields stay exactly as they were changed an index and is rebuilt.
    const auto sameName = [](const FieldDef& a, const FieldDef& b) { return a.name == b.name; };
    const auto sameField = [](const FieldDef& a, const FieldDef& b) { return a.name == b.name && a.size == b.size; };
    if (std::equal(oldFields.begin(), oldFields.end(), newFields.begin(), newFields.end(), sameName) &&
        !std::equal(oldFields.begin(), oldFields.end(), newFields.begin(), newFields.end(), sameField)) {
        Transaction tx(db);
        db.setTableInfo(step.table, step.toVersion, QString());
        tx.commit();
        return;
    }

    QStringList targets{QStringLiteral("rowid")}, sources{QStringLiteral("rowid")};
    QVariantList params;
    for (const FieldDef& f : newFields) {
        targets << sql::quoted(f.name);
        const bool existed = std::any_of(oldFields.begin(), oldFields.end(),
                                         [&](const FieldDef& old) { return old.name == f.name; });
        if (existed) {
            sources << sql::quoted(f.name);
        } else {
            params << codec::toSql(f, step.defaults.value(f.name));
            sources << QStringLiteral("?%1").arg(params.size());
        }
    }

    Transaction tx(db);
    const qint64 counter = [&] {
        if (!db.tableExists(QStringLiteral("sqlite_sequence")))
            return qint64(-1);
        auto st = db.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
        st.bind(1, step.table);
        return st.step() ? st.columnInt(0) : qint64(-1);
    }();
    db.exec(sql::createTable(newFields, temp));
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                .arg(sql::quoted(temp), targets.join(QStringLiteral(", ")),
                     sources.join(QStringLiteral(", ")), sql::quoted(step.table)),
            params);
    db.exec(QStringLiteral("DROP TABLE %1").arg(sql::quoted(step.table)));
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(sql::quoted(temp), sql::quoted(step.table)));
    for (const sql::IndexStatement& index : sql::createIndexes(def, newFields, step.table))
        db.exec(index.sql);
    if (counter >= 0)
        db.exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ?1 WHERE name = ?2"), {counter, step.table});
    // An altered table loses its description.
    db.setTableInfo(step.table, step.toVersion, QString());
    if (step.fill)
        step.fill(db);
    tx.commit();
}

void upgradeOldTables(Database& db) {
    for (const UpgradeStep& step : upgradeSteps()) {
        if (db.tableVersion(step.table) == step.fromVersion)
            applyUpgrade(db, step);
    }
}

} // namespace tv
