#pragma once

#include <QString>
#include <memory>

namespace tv {

// A picture an edit's text must fit. Notation: # a digit, ? a letter, & a letter shown in upper
// case, @ any character, ! any character shown in upper case, *n repeats the next item n times
// (a bare * any number of times), [...] an optional part, {a,b} alternatives, ; takes the next
// character literally; every other character stands for itself.
class InputMask {
  public:
    InputMask() = default;                      // no picture: every text fits
    explicit InputMask(const QString& picture); // throws std::invalid_argument for a malformed picture

    bool isEmpty() const { return !m_root; }
    const QString& picture() const { return m_picture; }

    // The whole text fits the picture.
    bool matches(const QString& text) const;
    // More typing could still make the text fit.
    bool acceptsPrefix(const QString& text) const;
    // The text with the picture's case changes applied; unchanged when it does not fit.
    QString conform(const QString& text) const;

    struct Node;

  private:
    QString m_picture;
    std::shared_ptr<const Node> m_root;
};

} // namespace tv
