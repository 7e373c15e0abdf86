#include "core/parsing/ParserRecords.h"

#include "core/base/DbError.h"
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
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
