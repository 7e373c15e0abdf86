/*
 * Turns a parser's rules into order values taken from a mail text. Placing a rule gives a cursor,
 * either at a line and column or relative to the nth occurrence of its token. copyValue then cuts
 * a value around that cursor according to the data rule, or an address rule spreads the lines
 * below the cursor over several fields. Placing and copying return nothing when they fail, and
 * applyRule then leaves the values untouched; runParser applies the rules in order into one
 * OrderValues.
 */
#include "core/parsing/ParsingEngine.h"

#include "core/parsing/CitySplit.h"
#include "core/parsing/TextSearch.h"

namespace tv {

namespace {

// Where a rule's cursor landed, and the token occurrence it was placed from.
struct Placement {
    // Cursor position in the text, where copying starts or ends.
    int pos = 0;
    // Start of the token occurrence the rule was placed from; it stays -1 for line-and-column
    // placement.
    int matchStart = -1;
};

bool placesByToken(int positioning) {
    return positioning >= int(Positioning::Match);
}
bool hasOffsets(int positioning) {
    return positioning >= int(Positioning::MatchOffset);
}

std::optional<Placement> placeAtLineAndCol(const ParserRule& rule, const MailText& text) {
    // Row and column count from 1, and the column may be one past the line's last character: on a
    // 5-character line, col 6 lands at the line's end and col 7 fails.
    if (rule.row < 1 || rule.row > text.lineCount() || rule.col < 1)
        return std::nullopt;
    const int line = rule.row - 1;
    if (text.lineLength(line) < rule.col - 1)
        return std::nullopt;
    return Placement{text.lineStart(line) + rule.col - 1};
}

// Occurrences may overlap: each further one is searched from one past the start of the previous.
int nthOccurrence(const ParserRule& rule, const MailText& text) {
    // For example, token "aa" in "aaaa" with match 2 is first found at 0, then searched for again
    // from 1 and found at 1.
    if (rule.match < 1)
        return -1;
    const SearchOptions options{rule.matchCaseSensitive, rule.matchWholeWords};
    int at = findForward(text.text(), rule.token, 0, options);
    for (int n = 1; n < rule.match && at >= 0; ++n)
        at = findForward(text.text(), rule.token, at + 1, options);
    return at;
}

// Rule numbers may hold anything a file or a hand-edited database brings, so the arithmetic
// runs in 64 bits and every result is checked against the text before it becomes a position.
std::optional<int> moveByOffsets(const ParserRule& rule, const MailText& text, int base) {
    // A row offset moves to the start of the line that many lines away. A column offset counts
    // from the base's own column: with the base at column 4, row 1 and col 3 give column 7 of the
    // next line.
    const int baseLine = text.lineOf(base);
    const qint64 column = base - text.lineStart(baseLine);
    qint64 line = baseLine;
    qint64 pos = base;
    if (rule.row != 0) {
        line += rule.row;
        if (line < 0 || line >= text.lineCount())
            return std::nullopt;
        pos = text.lineStart(int(line));
    }
    if (rule.col != 0) {
        const qint64 target = column + rule.col;
        // Only MatchOffset keeps the column within its line. The other offset kinds may run past
        // the line's end, bounded only by the size of the text.
        if (rule.positioning == int(Positioning::MatchOffset) &&
            (target < 0 || target > text.lineLength(int(line))))
            return std::nullopt;
        pos = text.lineStart(int(line)) + target;
        if (pos < 0 || pos > text.size())
            return std::nullopt;
    }
    return int(pos);
}

std::optional<Placement> placeByToken(const ParserRule& rule, const MailText& text) {
    if (rule.token.isEmpty())
        return std::nullopt;
    const int at = nthOccurrence(rule, text);
    if (at < 0)
        return std::nullopt;
    // The cursor starts just after the token: a 4-character token found at 10 puts it at 14.
    const int after = at + int(rule.token.size());
    Placement placement{after, at};
    // Just after the token, or the start or end of the line holding the character after it.
    switch ((rule.positioning - 1) % 3) {
    // A remainder of 1 takes the line start and 2 takes the line end; 0 keeps the cursor after the
    // token.
    case 1:
        placement.pos = text.lineStart(text.lineOf(after));
        break;
    case 2:
        placement.pos = text.lineEnd(text.lineOf(after));
        break;
    }
    // Offsets apply after the landing, so a failed move drops the whole placement rather than
    // keeping the unmoved cursor.
    if (hasOffsets(rule.positioning)) {
        const auto moved = moveByOffsets(rule, text, placement.pos);
        if (!moved)
            return std::nullopt;
        placement.pos = *moved;
    }
    return placement;
}

// A positioning outside the known range places nothing, so the rule is skipped.
std::optional<Placement> place(const ParserRule& rule, const MailText& text) {
    if (rule.positioning == int(Positioning::LineAndCol))
        return placeAtLineAndCol(rule, text);
    if (placesByToken(rule.positioning) && rule.positioning <= int(Positioning::MatchEndLineOffset))
        return placeByToken(rule, text);
    return std::nullopt;
}

// The text from..to, cut at the text's ends.
QString span(const MailText& text, qint64 from, qint64 to) {
    // The bounds arrive as 64-bit values, so a position plus a large copy count stays exact. An
    // empty or reversed range gives an empty string.
    from = std::max<qint64>(from, 0);
    to = std::min<qint64>(to, text.size());
    return from < to ? text.text().mid(from, to - from) : QString();
}

std::optional<QString> copyCharacters(const ParserRule& rule, const MailText& text, const Placement& at) {
    // Forward copying takes copyChars characters from the cursor. Backward copying from Match ends
    // just before the token: a token at 10 with 4 chars gives positions 6 to 9. For
    // line-and-column and offset placements, backward copying ends with the cursor's character.
    // Placements at a line's start or end always copy forward.
    const bool backFromMatch = rule.positioning == int(Positioning::Match);
    const bool backFromCursor =
        rule.positioning == int(Positioning::LineAndCol) || hasOffsets(rule.positioning);
    if (rule.forwardCopy || (!backFromMatch && !backFromCursor))
        return span(text, at.pos, qint64(at.pos) + rule.copyChars);
    const int end = backFromMatch ? at.matchStart : at.pos + 1; // back from the cursor includes its character
    return span(text, qint64(end) - rule.copyChars, end);
}

std::optional<QString> copyUntilFound(const ParserRule& rule, const MailText& text, const Placement& at) {
    const SearchOptions options{rule.untilFoundCaseSensitive, rule.untilFoundWholeWords};
    // Forward copying runs from the cursor to the start of the next occurrence; when there is
    // none, the rule yields nothing.
    if (rule.forwardCopy) {
        const int found = findForward(text.text(), rule.untilFound, at.pos, options);
        if (found < 0)
            return std::nullopt;
        return span(text, at.pos, found);
    }
    // Back: from just after the last occurrence before the cursor (before the matched text
    // when placed just after it) up to the cursor.
    int end = at.pos;
    if (rule.positioning == int(Positioning::Match))
        end = at.matchStart;
    const int found = findBackward(text.text(), rule.untilFound, end, options);
    if (found < 0)
        return std::nullopt;
    // Only line-and-column placement includes the cursor's character; offset placements stop just
    // before it.
    if (rule.positioning == int(Positioning::LineAndCol))
        ++end; // through the character at the cursor
    return span(text, found + int(rule.untilFound.size()), end);
}

std::optional<QString> copyUntilBeginOfLine(const ParserRule& rule, const MailText& text,
                                            const Placement& at) {
    // Without a token, the value runs from the line start through the cursor's character. With a
    // token, it is the text before the matched token on its line. It is nothing when the token
    // opens the line, or when offsets moved the cursor to another line.
    if (!placesByToken(rule.positioning)) {
        const int line = text.lineOf(at.pos);
        return span(text, text.lineStart(line), std::min(at.pos + 1, text.lineEnd(line)));
    }
    const int matchLine = text.lineOf(at.matchStart);
    const int lineStart = text.lineStart(matchLine);
    if (at.matchStart == lineStart)
        return std::nullopt;
    if (hasOffsets(rule.positioning) && text.lineOf(at.pos) != matchLine)
        return std::nullopt;
    return span(text, lineStart, at.matchStart);
}

std::optional<QString> copyValue(const ParserRule& rule, const MailText& text, const Placement& at) {
    switch (DataRule(rule.dataRules)) {
    case DataRule::Characters:
        return copyCharacters(rule, text, at);
    case DataRule::UntilFound:
        if (rule.untilFound.isEmpty())
            return std::nullopt;
        return copyUntilFound(rule, text, at);
    case DataRule::UntilEndOfLine:
        return span(text, at.pos, text.lineEnd(text.lineOf(at.pos)));
    case DataRule::UntilBeginOfLine:
        return copyUntilBeginOfLine(rule, text, at);
    default:
        return std::nullopt;
    }
}

// The lines of an address block, each from the cursor's column; lines past the text are empty.
class AddressBlock {
  public:
    // The column is fixed from the cursor, so every following line is cut from that same column.
    AddressBlock(const MailText& text, int pos)
        : m_text(text), m_line(text.lineOf(pos)), m_column(pos - text.lineStart(m_line)) {}

    QString line(int offset) const { return view(offset).toString(); }
    bool hasText(int offset) const { return !view(offset).trimmed().isEmpty(); }
    QStringView view(int offset) const {
        const int line = m_line + offset;
        return line < m_text.lineCount() ? m_text.line(line).mid(m_column) : QStringView();
    }

  private:
    const MailText& m_text;
    int m_line;
    int m_column;
};

// CityState fills only city and state, CityStateZip also fills the zip, and CityStateZipCountry
// also fills the country.
void fillCity(const CityParts& parts, CitySplitMode mode, OrderValues& values) {
    values.set(OrderField::City, parts.city);
    values.set(OrderField::State, parts.state);
    if (mode == CitySplitMode::CityState)
        return;
    values.set(OrderField::Zip, parts.zip);
    if (mode == CitySplitMode::CityStateZipCountry)
        values.set(OrderField::Country, parts.country);
}

void fillAddress(DataRule rule, const AddressBlock& block, OrderValues& values) {
    if (rule == DataRule::CityStateZipCountry || rule == DataRule::CityStateZip) {
        const auto mode =
            rule == DataRule::CityStateZip ? CitySplitMode::CityStateZip : CitySplitMode::CityStateZipCountry;
        fillCity(splitCity(block.view(0), mode), mode, values);
        return;
    }
    // Full address: address 1, an optional address 2, the city line, (type 1: the zip line), country.
    const bool type1 = rule == DataRule::FullAddressType1;
    const bool hasAddress2 = block.hasText(type1 ? 4 : 3);
    int next = 0;
    values.set(OrderField::Address1, block.line(next++));
    if (hasAddress2)
        values.set(OrderField::Address2, block.line(next++));
    const auto mode = type1 ? CitySplitMode::CityState : CitySplitMode::CityStateZip;
    // A type 1 city line holds only city and state, since its zip follows on a line of its own.
    fillCity(splitCity(block.view(next++), mode), mode, values);
    if (type1)
        values.set(OrderField::Zip, block.line(next++));
    values.set(OrderField::Country, block.line(next));
}

bool isAddressRule(int dataRules) {
    return dataRules >= int(DataRule::FullAddressType1) && dataRules <= int(DataRule::CityStateZip);
}

} // namespace

void applyRule(const ParserRule& rule, const MailText& text, OrderValues& values) {
    // Address rules need no target field. Other rules whose table and item map to no order field
    // are dropped before any search is made.
    const bool address = isAddressRule(rule.dataRules);
    const auto field = address ? std::nullopt : orderFieldFor(rule.dataItemTable, rule.dataItem);
    if (!address && !field)
        return;
    const auto placement = place(rule, text);
    if (!placement)
        return;
    if (address) {
        fillAddress(DataRule(rule.dataRules), AddressBlock(text, placement->pos), values);
        return;
    }
    if (auto value = copyValue(rule, text, *placement))
        values.set(*field, *value);
}

OrderValues runParser(const EmailParser& parser, const MailText& text) {
    OrderValues values;
    for (const ParserRule& rule : parser.rules)
        applyRule(rule, text, values);
    return values;
}

} // namespace tv
