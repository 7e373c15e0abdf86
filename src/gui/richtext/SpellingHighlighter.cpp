/*
 * Finds unknown words with one regular-expression walk shared by two users: unknownWords lists the
 * words, and highlightBlock underlines them red with the spell-check style, one text block at a
 * time. setActive switches underlining on or off and rehighlights only when the state really
 * changes. The checker is held by reference and must outlive the highlighter.
 */
#include "gui/richtext/SpellingHighlighter.h"

#include "core/base/SpellChecker.h"

#include <QRegularExpression>

namespace tv {

namespace {
// Letters with inner apostrophes ("don't"); words holding digits are not checked.
const QRegularExpression& wordPattern() {
    // Digits are part of a match so a token like "abc123" is found whole and then skipped, rather
    // than "abc" being checked alone.
    static const QRegularExpression pattern(QStringLiteral("[\\p{L}\\d]+(?:'[\\p{L}]+)*"));
    return pattern;
}

template <typename Visit> void forEachUnknown(const QString& text, const SpellChecker& checker, Visit visit) {
    auto words = wordPattern().globalMatch(text);
    while (words.hasNext()) {
        const auto match = words.next();
        const QString word = match.captured();
        // A word with any digit is never reported, whatever the dictionary says.
        const bool hasDigit = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
        if (!hasDigit && !checker.isCorrect(word))
            visit(int(match.capturedStart()), int(match.capturedLength()), word);
    }
}
} // namespace

SpellingHighlighter::SpellingHighlighter(QTextDocument* document, SpellChecker& checker)
    : QSyntaxHighlighter(document), m_checker(checker) {}

void SpellingHighlighter::setActive(bool active) {
    // Skips the rehighlight, which reformats the whole document, when nothing changes.
    if (m_active == active)
        return;
    m_active = active;
    rehighlight();
}

QStringList SpellingHighlighter::unknownWords(const QString& text, const SpellChecker& checker) {
    QStringList words;
    forEachUnknown(text, checker, [&](int, int, const QString& word) { words << word; });
    return words;
}

void SpellingHighlighter::highlightBlock(const QString& text) {
    // Setting no formats while inactive means a rehighlight clears the old underlines.
    if (!m_active)
        return;
    QTextCharFormat unknown;
    unknown.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    unknown.setUnderlineColor(Qt::red);
    forEachUnknown(text, m_checker,
                   [&](int start, int length, const QString&) { setFormat(start, length, unknown); });
}

} // namespace tv
