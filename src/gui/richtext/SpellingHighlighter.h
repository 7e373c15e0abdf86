#pragma once

#include <QSyntaxHighlighter>

namespace tv {

class SpellChecker;

// Underlines the words the dictionary does not know, as the user types. The underline is a
// display format only: it never reaches the stored text.
class SpellingHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    SpellingHighlighter(QTextDocument* document, SpellChecker& checker);

    void setActive(bool active);
    bool isActive() const { return m_active; }
    // The words of a text that would be underlined, in order.
    static QStringList unknownWords(const QString& text, const SpellChecker& checker);

  protected:
    void highlightBlock(const QString& text) override;

  private:
    SpellChecker& m_checker;
    bool m_active = true;
};

} // namespace tv
