#include "core/parsing/ParserLoader.h"

#include "core/data/Schema.h"
#include "core/data/TableStore.h"

#include <unordered_map>

namespace tv {

ParserRule parserRuleFrom(const Record& r) {
    ParserRule rule;
    rule.positioning = r.integer(QStringLiteral("Positioning"));
    rule.dataRules = r.integer(QStringLiteral("DataRules"));
    rule.row = r.integer(QStringLiteral("Row"));
    rule.col = r.integer(QStringLiteral("Col"));
    rule.match = r.integer(QStringLiteral("Match"));
    rule.token = withoutEndMarker(r.text(QStringLiteral("Token")));
    rule.untilFound = withoutEndMarker(r.text(QStringLiteral("UntilFound")));
    rule.copyChars = r.integer(QStringLiteral("CopyChars"));
    rule.dataItem = r.text(QStringLiteral("DataItem"));
    rule.dataItemTable = r.integer(QStringLiteral("DataItemTable"));
    rule.forwardCopy = r.flag(QStringLiteral("ForwardCopy"));
    rule.matchCaseSensitive = r.flag(QStringLiteral("MatchCaseSensitive"));
    rule.matchWholeWords = r.flag(QStringLiteral("MatchWholeWords"));
    rule.untilFoundCaseSensitive = r.flag(QStringLiteral("UntilFoundCaseSensitive"));
    rule.untilFoundWholeWords = r.flag(QStringLiteral("UntilFoundWholeWords"));
    return rule;
}

namespace {

EmailParser parserFrom(const Record& r) {
    EmailParser parser;
    parser.parserNum = r.integer(QStringLiteral("ParserNum"));
    parser.description = r.text(QStringLiteral("Description"));
    parser.subject = r.text(QStringLiteral("Subject"));
    parser.partialMatch = r.flag(QStringLiteral("PartialMatch"));
    parser.hasItems = r.integer(QStringLiteral("HasItems"));
    parser.fromEmail = r.text(QStringLiteral("FromEmail"));
    const int dateOrder = r.integer(QStringLiteral("DateOrder"));
    parser.dateOrder = dateOrder >= 0 && dateOrder <= kLastDateOrder ? DateOrder(dateOrder) : DateOrder::ShortFormat;
    parser.refundKind = r.integer(QStringLiteral("RefundKind"));
    return parser;
}

} // namespace

std::vector<EmailParser> loadParsers(const Database& db) {
    const TableStore parserTable(db, schema::table(QStringLiteral("EMailParsers")));
    const TableStore ruleTable(db, schema::table(QStringLiteral("EMailParserItems")));

    std::vector<EmailParser> parsers;
    std::unordered_map<int, size_t> byNumber;
    for (const Record& r : parserTable.select({}, QStringLiteral("EMailParserTableIndex1"))) {
        byNumber[r.integer(QStringLiteral("ParserNum"))] = parsers.size();
        parsers.push_back(parserFrom(r));
    }
    for (const Record& r : ruleTable.select({}, QStringLiteral("EMailParserItemsTableIndex1"))) {
        const auto owner = byNumber.find(r.integer(QStringLiteral("ParserNum")));
        if (owner != byNumber.end())
            parsers[owner->second].rules.push_back(parserRuleFrom(r));
    }
    return parsers;
}

std::optional<EmailParser> loadParser(const Database& db, int parserNum, const Record* editedRule) {
    const Filter ofParser = Filter::equals(QStringLiteral("ParserNum"), parserNum);
    const auto found = TableStore(db, schema::table(QStringLiteral("EMailParsers"))).select(ofParser, {}, 1);
    if (found.empty())
        return std::nullopt;
    EmailParser parser = parserFrom(found.front());
    for (const Record& r : TableStore(db, schema::table(QStringLiteral("EMailParserItems")))
                               .select(ofParser, QStringLiteral("EMailParserItemsTableIndex1")))
        parser.rules.push_back(
            parserRuleFrom(editedRule && editedRule->rowId() == r.rowId() ? *editedRule : r));
    if (editedRule && editedRule->rowId() == 0)
        parser.rules.push_back(parserRuleFrom(*editedRule));
    return parser;
}

} // namespace tv
