#include "mail/out/MergeEngine.h"

#include "base/StringRes.h"

#include <QTextCursor>
#include <QTextDocument>

namespace tv {

namespace {

// Values are scanned again once inserted, so a value that names a field (a customer called
// "[FirstName]") would merge forever; past this many replacements the merge stops instead.
constexpr int kMaxReplacements = 10000;

int find(const QTextDocument& document, QChar c, int from) {
    const QTextCursor found = document.find(QString(c), from);
    return found.isNull() ? -1 : found.selectionStart();
}

} // namespace

MergeOutcome mergeDocument(QTextDocument& document, MergeDelimiters delimiters, const MergeLookup& lookup) {
    int start = find(document, delimiters.start, 0);
    if (start < 0)
        return {MergeOutcome::Kind::NoTokens, StringRes::NoTokensFound, -1};
    for (int replacements = 0; start >= 0; ++replacements) {
        if (replacements == kMaxReplacements)
            return {MergeOutcome::Kind::Runaway, StringRes::MergeRunaway, start};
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
        start = find(document, delimiters.start, start);
    }
    return {};
}

} // namespace tv
