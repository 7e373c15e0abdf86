/*
 * Walks a rich-text document from its start. At each start delimiter it finds the next end
 * delimiter, asks the lookup for the text between them and overwrites the whole token with the
 * value. The first failure stops the walk. A document with no start delimiter at all reports
 * NoTokens.
 */
#include "core/mail/out/MergeEngine.h"

#include "core/base/StringRes.h"

#include <QTextCursor>
#include <QTextDocument>

namespace tv {

namespace {

// Position where the one-character match begins in the document's plain text; -1 when absent.
int find(const QTextDocument& document, QChar c, int from) {
    const QTextCursor found = document.find(QString(c), from);
    return found.isNull() ? -1 : found.selectionStart();
}

} // namespace

MergeOutcome mergeDocument(QTextDocument& document, MergeDelimiters delimiters, const MergeLookup& lookup) {
    int start = find(document, delimiters.start, 0);
    if (start < 0)
        return {MergeOutcome::Kind::NoTokens, StringRes::NoTokensFound, -1};
    while (start >= 0) {
        // Searching from start + 1 lets one character serve as both delimiters: with "|", "|Name|"
        // gives start 0 and end 5, token "Name".
        const int end = find(document, delimiters.end, start + 1);
        if (end < 0)
            return {MergeOutcome::Kind::MissingEnd,
                    QString(StringRes::MissingEndDelimiter).arg(delimiters.end).arg(delimiters.start), start};
        QTextCursor token(&document);
        token.setPosition(start + 1);
        token.setPosition(end, QTextCursor::KeepAnchor);
        const auto value = lookup(token.selectedText());
        if (!value)
            return {MergeOutcome::Kind::UnknownField, StringRes::TokenNotFound, start};
        token.setPosition(start + 1);
        QTextCharFormat format = token.charFormat(); // of the character before the caret: the token's
        format.setForeground(Qt::black);
        token.setPosition(start);
        token.setPosition(end + 1, QTextCursor::KeepAnchor);
        token.insertText(*value, format);
        // Customer data must never act as a template: the search goes on after the value.
        start = find(document, delimiters.start, token.position());
    }
    return {};
}

} // namespace tv
