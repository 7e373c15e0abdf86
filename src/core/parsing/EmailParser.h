#pragma once

#include "core/data/FieldNames.h"
#include "core/parsing/DateOrder.h"

#include <QLatin1String>
#include <QString>
#include <array>
#include <vector>

namespace tv {

// How a rule places its cursor (`Positioning`).
enum class Positioning {
    LineAndCol = 0,
    Match = 1,
    MatchBeginOfLine = 2,
    MatchEndOfLine = 3,
    MatchOffset = 4,
    MatchBeginLineOffset = 5,
    MatchEndLineOffset = 6,
};

// What a rule copies from its cursor (`DataRules`).
enum class DataRule {
    Characters = 0,
    UntilFound = 1,
    UntilEndOfLine = 2,
    UntilBeginOfLine = 3,
    FullAddressType1 = 4,
    FullAddressType2 = 5,
    CityStateZipCountry = 6,
    CityStateZip = 7,
};

// A stored token that ends in a space carries this character after it, so that the
// trailing space survives; whoever uses the token drops it.
inline constexpr QChar kParserEndMarker = QChar(0xFF);

inline QString withoutEndMarker(const QString& stored) {
    return stored.endsWith(kParserEndMarker) ? stored.chopped(1) : stored;
}

// The numbers a rule may hold: the rule editor offers no more, and an imported rule outside
// them is refused. Counts and offsets stop at the editor's five digits.
struct RuleNumberRange {
    const QString& field;
    int min;
    int max;
};
inline const std::array<RuleNumberRange, 7> kRuleNumberRanges{{
    {fields::EMailParserItems::Positioning, int(Positioning::LineAndCol),
     int(Positioning::MatchEndLineOffset)},
    {fields::EMailParserItems::DataRules, int(DataRule::Characters), int(DataRule::CityStateZip)},
    {fields::EMailParserItems::Row, -99999, 99999},
    {fields::EMailParserItems::Col, -99999, 99999},
    {fields::EMailParserItems::Match, 0, 99999},
    {fields::EMailParserItems::CopyChars, 0, 99999},
    {fields::EMailParserItems::DataItemTable, 0, 2},
}};

// One rule of a parser, ready for the engine: Token and UntilFound without their end marker.
struct ParserRule {
    int positioning = int(Positioning::Match);
    int dataRules = int(DataRule::UntilEndOfLine);
    int row = 0;
    int col = 0;
    int match = 1;
    QString token{};
    QString untilFound{};
    int copyChars = 1;
    QString dataItem{};
    int dataItemTable = 0;
    bool forwardCopy = true;
    bool matchCaseSensitive = true;
    bool matchWholeWords = false;
    bool untilFoundCaseSensitive = true;
    bool untilFoundWholeWords = false;
};

// A parser with its rules in the order they apply.
struct EmailParser {
    int parserNum = 0;
    QString description{};
    QString subject{};
    bool partialMatch = false;
    int hasItems = 0;
    QString fromEmail{};
    DateOrder dateOrder = DateOrder::ShortFormat; // how its mails write dates
    int refundKind = 0; // its mails are refunds or chargebacks (codes::refundKinds), not orders
    std::vector<ParserRule> rules{};
};

} // namespace tv
