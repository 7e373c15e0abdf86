/*
 * Decodes, sniffs and splits delimited text. decode turns file bytes into text, and guessDelimiter
 * inspects the first line of that text. records then walks the text once, keeping a quote state,
 * and collects values into Records that carry the line on which each record starts. Faults are
 * thrown as Error with a line number.
 */
#include "core/base/CsvText.h"

#include "core/base/StringRes.h"

#include <QStringDecoder>
#include <array>

namespace tv::CsvText {

QString decode(const QByteArray& bytes) {
    // The whole buffer is checked at once. Any invalid sequence sets hasError, and then the entire
    // file is reread as Latin-1, not just the bad part.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // The mark is looked for after decoding, so it is dropped from both UTF-8 and Latin-1 text.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QChar guessDelimiter(const QString& text) {
    const std::array<QChar, 3> candidates{u',', u';', u'\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    // Counting stops at the first newline outside quotes. With two commas and three semicolons,
    // the semicolon wins. A tie keeps the earlier candidate, so a line without any delimiter gives
    // a comma.
    for (const QChar c : text) {
        if (c == u'\n' && !quoted)
            break;
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted)
            for (size_t i = 0; i < candidates.size(); ++i)
                counts[i] += c == candidates[i];
    }
    size_t best = 0;
    for (size_t i = 1; i < candidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

std::vector<Record> records(const QString& text, QChar delimiter) {
    std::vector<Record> out;
    Record record{1, {}};
    QString value;
    bool quoted = false;
    bool anything = false; // the record holds a delimiter, a quote or a character
    int line = 1;
    // Closes the last value of the line. A record with nothing in it is dropped, while a line
    // holding only a delimiter gives two empty values. The next record takes the line number,
    // which has already been advanced past the newline.
    const auto endRecord = [&] {
        record.values << value;
        if (anything)
            out.push_back(std::move(record));
        record = Record{line, {}};
        value.clear();
        anything = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\0')
            throw Error(line, StringRes::ImportNulCharacter);
        // CR LF is read as LF alone; a CR with no LF after it is refused.
        if (c == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                throw Error(line, StringRes::ImportLoneCarriageReturn);
            continue; // a line break inside quotes is kept as LF alone
        }
        if (c == u'\n')
            ++line;
        // Inside quotes, a doubled quote is one literal quote and a single quote closes the
        // quoting. Characters after the closing quote join the same value, so "ab"c reads as abc.
        if (quoted) {
            if (c != u'"')
                value += c;
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                value += text[++i];
            else
                quoted = false;
            continue;
        }
        if (c == u'\n') {
            endRecord();
            continue;
        }
        // The line now counts as holding something, even if that is only a delimiter or an empty
        // pair of quotes.
        anything = true;
        if (c == u'"')
            quoted = true;
        else if (c == delimiter) {
            record.values << value;
            value.clear();
        } else
            value += c;
    }
    // The error gives the line where the unclosed record began, not the last line of the text.
    if (quoted)
        throw Error(record.line, StringRes::ImportOpenQuote);
    // Text without a final newline still yields its last record.
    if (anything)
        endRecord();
    return out;
}

} // namespace tv::CsvText
