/*
 * Stores and edits parsers and their rules through TableStore: pick-list entries, the field names
 * a parser fills, and saving, copying and deleting rules. A parser's HasItems column holds its
 * rule count. Saving a new rule recounts it in the same transaction, and copying sets it to the
 * number of rules copied. Deleting removes the rules, the parser row and its samples inside one
 * transaction.
 */
#include "core/parsing/ParserRecords.h"

#include "core/base/DbError.h"
#include "core/data/Database.h"
#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"
#include "core/parsing/EmailParser.h"
#include "core/parsing/ParserSamples.h"

namespace tv {

namespace {

// Writes the count into the parser's HasItems. Only the first matching row is touched, and an
// unknown parser number changes nothing.
void setRuleCount(const Database& db, int parserNum, int count) {
    const TableStore parsers(db, schema::table(tables::EMailParsers));
    for (Record parser : parsers.select(Filter::equals(fields::EMailParsers::ParserNum, parserNum), {}, 1)) {
        parser.setValue(fields::EMailParsers::HasItems, count);
        parsers.update(parser);
    }
}

} // namespace

Choices parserChoices(const Database& db) {
    Choices parsers;
    for (const Record& parser : TableStore(db, schema::table(tables::EMailParsers))
                                    .select({}, QStringLiteral("Description")))
        parsers.push_back({parser.text(fields::EMailParsers::Description), parser.value(fields::EMailParsers::ParserNum)});
    return parsers;
}

bool isAddressRule(int dataRules) {
    return dataRules >= int(DataRule::FullAddressType1);
}

// Groups outside 0 to 2 and rules with no field name are skipped. Each set holds a name once, even
// when several rules fill it.
std::array<QSet<QString>, 3> filledNames(const Database& db, int parserNum) {
    std::array<QSet<QString>, 3> names;
    const TableStore rules(db, schema::table(tables::EMailParserItems));
    for (const Record& rule : rules.select(Filter::equals(fields::EMailParserItems::ParserNum, parserNum))) {
        const int group = rule.integer(fields::EMailParserItems::DataItemTable);
        const QString name = rule.text(fields::EMailParserItems::DataItem);
        if (!isAddressRule(rule.integer(fields::EMailParserItems::DataRules)) && group >= 0 &&
            group < int(names.size()) && !name.isEmpty())
            names[size_t(group)].insert(name);
    }
    return names;
}

void saveParserRule(Database& db, Record& rule, bool isNew) {
    // A trailing blank is kept by appending kParserEndMarker, so a Token of "Total: " is stored as
    // "Total: " followed by the marker.
    for (const QString field : {fields::EMailParserItems::Token, fields::EMailParserItems::UntilFound}) {
        const QString value = rule.text(field);
        if (value.endsWith(QLatin1Char(' ')))
            rule.setValue(field, value + kParserEndMarker);
    }
    const TableStore rules(db, schema::table(tables::EMailParserItems));
    Transaction transaction(db);
    // The insert and the recount share the transaction so that HasItems includes the new row. An
    // update adds no rule, so it leaves the count alone.
    if (isNew) {
        rules.insert(rule);
        countParserRules(db, rule.integer(fields::EMailParserItems::ParserNum));
    } else {
        rules.update(rule);
    }
    transaction.commit();
}

void countParserRules(const Database& db, int parserNum) {
    const qint64 count = TableStore(db, schema::table(tables::EMailParserItems))
                             .count(Filter::equals(fields::EMailParserItems::ParserNum, parserNum));
    setRuleCount(db, parserNum, int(count));
}

int copyParserRules(Database& db, int fromParserNum, int toParserNum) {
    const TableStore rules(db, schema::table(tables::EMailParserItems));
    // Cleared on each copy so that the insert numbers the row afresh instead of reusing the source
    // row's number.
    const QString number = rules.def().autoIncField()->name;
    int copied = 0;
    // Index order keeps the source parser's rule sequence, which decides which rule wins a field
    // that several rules fill.
    for (Record rule : rules.select(Filter::equals(fields::EMailParserItems::ParserNum, fromParserNum),
                                    QStringLiteral("EMailParserItemsTableIndex1"))) {
        rule.setValue(number, QVariant());
        rule.setValue(fields::EMailParserItems::ParserNum, toParserNum);
        // A failed insert drops only that rule; the count set below covers just the rules that
        // were stored.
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
    // The EMailParsers column name filters both tables, so the rules table must name its column
    // the same way.
    const Filter ofParser = Filter::equals(fields::EMailParsers::ParserNum, parserNum);
    Transaction transaction(db);
    for (const QString& table : {tables::EMailParserItems, tables::EMailParsers}) {
        const TableStore store(db, schema::table(table));
        for (const Record& r : store.select(ofParser))
            store.remove(r.rowId());
    }
    removeSamplesOf(db, parserNum);
    transaction.commit();
}

} // namespace tv
