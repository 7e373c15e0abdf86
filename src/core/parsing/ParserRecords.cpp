#include "core/parsing/ParserRecords.h"

#include "core/base/DbError.h"
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/parsing/EmailParser.h"
#include "core/parsing/ParserSamples.h"

namespace tv {

namespace {

const QString kParserNum = QStringLiteral("ParserNum");

void setRuleCount(const Database& db, int parserNum, int count) {
    const TableStore parsers(db, schema::table(QStringLiteral("EMailParsers")));
    for (Record parser : parsers.select(Filter::equals(kParserNum, parserNum), {}, 1)) {
        parser.setValue(QStringLiteral("HasItems"), count);
        parsers.update(parser);
    }
}

} // namespace

Choices parserChoices(const Database& db) {
    Choices parsers;
    for (const Record& parser : TableStore(db, schema::table(QStringLiteral("EMailParsers")))
                                    .select({}, QStringLiteral("Description")))
        parsers.push_back({parser.text(QStringLiteral("Description")), parser.value(kParserNum)});
    return parsers;
}

bool isAddressRule(int dataRules) {
    return dataRules >= int(DataRule::FullAddressType1);
}

std::array<QSet<QString>, 3> filledNames(const Database& db, int parserNum) {
    std::array<QSet<QString>, 3> names;
    const TableStore rules(db, schema::table(QStringLiteral("EMailParserItems")));
    for (const Record& rule : rules.select(Filter::equals(kParserNum, parserNum))) {
        const int group = rule.integer(QStringLiteral("DataItemTable"));
        const QString name = rule.text(QStringLiteral("DataItem"));
        if (!isAddressRule(rule.integer(QStringLiteral("DataRules"))) && group >= 0 &&
            group < int(names.size()) && !name.isEmpty())
            names[size_t(group)].insert(name);
    }
    return names;
}

void saveParserRule(Database& db, Record& rule, bool isNew) {
    for (const QString field : {QStringLiteral("Token"), QStringLiteral("UntilFound")}) {
        const QString value = rule.text(field);
        if (value.endsWith(QLatin1Char(' ')))
            rule.setValue(field, value + kParserEndMarker);
    }
    const TableStore rules(db, schema::table(QStringLiteral("EMailParserItems")));
    Transaction transaction(db);
    if (isNew) {
        rules.insert(rule);
        countParserRules(db, rule.integer(kParserNum));
    } else {
        rules.update(rule);
    }
    transaction.commit();
}

void countParserRules(const Database& db, int parserNum) {
    const qint64 count = TableStore(db, schema::table(QStringLiteral("EMailParserItems")))
                             .count(Filter::equals(kParserNum, parserNum));
    setRuleCount(db, parserNum, int(count));
}

int copyParserRules(Database& db, int fromParserNum, int toParserNum) {
    const TableStore rules(db, schema::table(QStringLiteral("EMailParserItems")));
    const QString number = rules.def().autoIncField()->name;
    int copied = 0;
    for (Record rule : rules.select(Filter::equals(kParserNum, fromParserNum),
                                    QStringLiteral("EMailParserItemsTableIndex1"))) {
        rule.setValue(number, QVariant());
        rule.setValue(kParserNum, toParserNum);
        try {
            rules.insert(rule);
            ++copied;
        } catch (const DbError&) {
            // Left out, as a rule the user could not save would be.
        }
    }
    setRuleCount(db, toParserNum, copied);
    return copied;
}

void deleteParser(Database& db, int parserNum) {
    const Filter ofParser = Filter::equals(kParserNum, parserNum);
    Transaction transaction(db);
    for (const char* table : {"EMailParserItems", "EMailParsers"}) {
        const TableStore store(db, schema::table(QLatin1String(table)));
        for (const Record& r : store.select(ofParser))
            store.remove(r.rowId());
    }
    removeSamplesOf(db, parserNum);
    transaction.commit();
}

} // namespace tv
