/*
 * Builds the in-memory parsers that the engine runs from the parser and rule tables. loadParsers()
 * reads every parser in index order and remembers each one's position by its number. It then walks
 * all rules in index order and appends each to its owner, dropping rules whose parser is absent.
 * loadParser() does the same for one parser and can put an edited rule in place of the stored one,
 * or add it when it has no row id yet. parserRuleFrom() and parserFrom() are the shared
 * conversions from record to struct.
 */
#include "core/parsing/ParserLoader.h"

#include "core/data/FieldNames.h"
#include "core/data/Schema.h"
#include "core/data/TableStore.h"

#include <unordered_map>

namespace tv {

ParserRule parserRuleFrom(const Record& r) {
    ParserRule rule;
    rule.positioning = r.integer(fields::EMailParserItems::Positioning);
    rule.dataRules = r.integer(fields::EMailParserItems::DataRules);
    rule.row = r.integer(fields::EMailParserItems::Row);
    rule.col = r.integer(fields::EMailParserItems::Col);
    rule.match = r.integer(fields::EMailParserItems::Match);
    // The token and until-found texts pass through withoutEndMarker(); every other field is copied
    // as read.
    rule.token = withoutEndMarker(r.text(fields::EMailParserItems::Token));
    rule.untilFound = withoutEndMarker(r.text(fields::EMailParserItems::UntilFound));
    rule.copyChars = r.integer(fields::EMailParserItems::CopyChars);
    rule.dataItem = r.text(fields::EMailParserItems::DataItem);
    rule.dataItemTable = r.integer(fields::EMailParserItems::DataItemTable);
    rule.forwardCopy = r.flag(fields::EMailParserItems::ForwardCopy);
    rule.matchCaseSensitive = r.flag(fields::EMailParserItems::MatchCaseSensitive);
    rule.matchWholeWords = r.flag(fields::EMailParserItems::MatchWholeWords);
    rule.untilFoundCaseSensitive = r.flag(fields::EMailParserItems::UntilFoundCaseSensitive);
    rule.untilFoundWholeWords = r.flag(fields::EMailParserItems::UntilFoundWholeWords);
    return rule;
}

namespace {

EmailParser parserFrom(const Record& r) {
    EmailParser parser;
    parser.parserNum = r.integer(fields::EMailParsers::ParserNum);
    parser.description = r.text(fields::EMailParsers::Description);
    parser.subject = r.text(fields::EMailParsers::Subject);
    parser.partialMatch = r.flag(fields::EMailParsers::PartialMatch);
    parser.hasItems = r.integer(fields::EMailParsers::HasItems);
    parser.fromEmail = r.text(fields::EMailParsers::FromEmail);
    const int dateOrder = r.integer(fields::EMailParsers::DateOrder);
    // A stored date order outside 0..kLastDateOrder falls back to the short format instead of
    // becoming an enum value with no name.
    parser.dateOrder = dateOrder >= 0 && dateOrder <= kLastDateOrder ? DateOrder(dateOrder) : DateOrder::ShortFormat;
    // refundKind is copied without a range check.
    parser.refundKind = r.integer(fields::EMailParsers::RefundKind);
    return parser;
}

} // namespace

std::vector<EmailParser> loadParsers(const Database& db) {
    const TableStore parserTable(db, schema::table(tables::EMailParsers));
    const TableStore ruleTable(db, schema::table(tables::EMailParserItems));

    std::vector<EmailParser> parsers;
    std::unordered_map<int, size_t> byNumber;
    for (const Record& r : parserTable.select({}, QStringLiteral("EMailParserTableIndex1"))) {
        // When a number repeats, it maps to the later parser, which then receives all of that
        // number's rules.
        byNumber[r.integer(fields::EMailParserItems::ParserNum)] = parsers.size();
        parsers.push_back(parserFrom(r));
    }
    // One pass over the whole rule table; within each parser, the rules keep index order.
    for (const Record& r : ruleTable.select({}, QStringLiteral("EMailParserItemsTableIndex1"))) {
        const auto owner = byNumber.find(r.integer(fields::EMailParserItems::ParserNum));
        if (owner != byNumber.end())
            parsers[owner->second].rules.push_back(parserRuleFrom(r));
    }
    return parsers;
}

std::optional<EmailParser> loadParser(const Database& db, int parserNum, const Record* editedRule) {
    const Filter ofParser = Filter::equals(fields::EMailParserItems::ParserNum, parserNum);
    const auto found = TableStore(db, schema::table(tables::EMailParsers)).select(ofParser, {}, 1);
    // nullopt when no parser has this number.
    if (found.empty())
        return std::nullopt;
    EmailParser parser = parserFrom(found.front());
    for (const Record& r : TableStore(db, schema::table(tables::EMailParserItems))
                               .select(ofParser, QStringLiteral("EMailParserItemsTableIndex1")))
        parser.rules.push_back(
            parserRuleFrom(editedRule && editedRule->rowId() == r.rowId() ? *editedRule : r));
    // An edited rule with row id 0 matches no stored rule, so it is added after all stored rules.
    if (editedRule && editedRule->rowId() == 0)
        parser.rules.push_back(parserRuleFrom(*editedRule));
    return parser;
}

} // namespace tv
