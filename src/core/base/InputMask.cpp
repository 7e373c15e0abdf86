/*
 * Compiles a mask picture into a tree of nodes once, then checks text against it by carrying a set
 * of possible match states through the tree at the same time rather than backtracking.
 * PictureParser turns the picture into nodes. run() maps the states reaching a node to the states
 * leaving it, and endStates() starts this from an empty state at position zero. matches(),
 * acceptsPrefix() and conform() all use endStates() and differ only in which end state they take.
 * An empty picture builds no tree, and then every text is accepted unchanged.
 */
#include "core/base/InputMask.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace tv {

// Sequence holds its children in order; Choice, Optional and Repeat use them as alternatives, one
// optional part and one repeated part; every other kind consumes exactly one character, and only
// Literal reads literal.
struct InputMask::Node {
    enum Kind {
        Sequence,
        Choice,
        Optional,
        Repeat,
        Digit,
        Letter,
        UpperLetter,
        AnyChar,
        UpperAnyChar,
        Literal
    };
    Kind kind = Sequence;
    QChar literal;
    int count = 0; // Repeat: -1 for any number of times
    std::vector<std::shared_ptr<const Node>> children;
};

namespace {

using Node = InputMask::Node;
using NodePtr = std::shared_ptr<const Node>;

// Picture syntax read here: "[...]" optional, "{a,b}" choice, "*n" or "*" repeat of the next item,
// ";" escapes the next character, "#" digit, "?" letter, "&" letter made upper case, "@" any
// character, "!" any character made upper case; any other character stands for itself.
class PictureParser {
  public:
    explicit PictureParser(const QString& picture) : m_picture(picture) {}

    NodePtr parse() {
        NodePtr root = sequence(QString());
        if (m_pos < m_picture.size())
            fail();
        return root;
    }

  private:
    [[noreturn]] void fail() const {
        throw std::invalid_argument(
            QStringLiteral("Malformed input mask %1 at %2").arg(m_picture).arg(m_pos).toStdString());
    }
    bool atEnd() const { return m_pos >= m_picture.size(); }

    NodePtr sequence(const QString& stops) {
        auto node = std::make_shared<Node>();
        node->kind = Node::Sequence;
        // The stop characters end this sequence without being consumed; the caller consumes them.
        while (!atEnd() && !stops.contains(m_picture[m_pos]))
            node->children.push_back(item());
        return node;
    }

    NodePtr item() {
        if (atEnd())
            fail();
        const QChar c = m_picture[m_pos++];
        auto node = std::make_shared<Node>();
        switch (c.unicode()) {
        case '[':
            node->kind = Node::Optional;
            node->children.push_back(sequence(QStringLiteral("]")));
            expect(u']');
            break;
        case '{':
            node->kind = Node::Choice;
            // Each alternative ends at ',' or '}' and the separator is consumed; only '}' ends the
            // loop, so "{a,}" has a second, empty alternative that matches no characters.
            for (;;) {
                node->children.push_back(sequence(QStringLiteral(",}")));
                if (atEnd())
                    fail();
                if (m_picture[m_pos++] == u'}')
                    break;
            }
            break;
        case '*': {
            int digits = 0;
            int count = 0;
            // Digits after '*' are the count, so "*3#" wants three digits, "*#" any number of
            // them, and "*0#" none; the next single item is the repeated one, so a '*' at the end
            // of the picture throws.
            while (!atEnd() && m_picture[m_pos].isDigit()) {
                count = count * 10 + m_picture[m_pos++].digitValue();
                ++digits;
            }
            node->kind = Node::Repeat;
            node->count = digits ? count : -1;
            node->children.push_back(item());
            break;
        }
        // The character after ';' is taken literally, so ";#" matches only '#'; a ';' at the end
        // throws.
        case ';':
            if (atEnd())
                fail();
            node->kind = Node::Literal;
            node->literal = m_picture[m_pos++];
            break;
        case '#':
            node->kind = Node::Digit;
            break;
        case '?':
            node->kind = Node::Letter;
            break;
        case '&':
            node->kind = Node::UpperLetter;
            break;
        case '@':
            node->kind = Node::AnyChar;
            break;
        case '!':
            node->kind = Node::UpperAnyChar;
            break;
        case ']':
        case '}':
            // The position is moved back so the message names the stray bracket itself; fail()
            // never returns.
            --m_pos;
            fail();
        default:
            node->kind = Node::Literal;
            node->literal = c;
        }
        return node;
    }

    void expect(char16_t c) {
        if (atEnd() || m_picture[m_pos] != c)
            fail();
        ++m_pos;
    }

    // Only a reference is kept, so the parser must not outlive the picture string it was given.
    const QString& m_picture;
    int m_pos = 0;
};

// Where a match can stand after a part of the picture. partial: the text ran out while the
// picture still wanted characters, so more typing could complete it.
struct MatchState {
    int pos = 0;
    bool partial = false;
    QString conformed;
};
using States = std::vector<MatchState>;

// States count as the same when position and partial flag agree, and the first one's conformed
// text is kept; this keeps each set no larger than twice the text length plus two.
void addUnique(States& states, const MatchState& state) {
    for (const MatchState& s : states)
        if (s.pos == state.pos && s.partial == state.partial)
            return;
    states.push_back(state);
}

// The character to store in the conformed text, upper-cased for '&' and '!', or nothing when the
// character does not fit the node.
std::optional<QChar> takeChar(const Node& node, QChar c) {
    switch (node.kind) {
    case Node::Digit:
        return c.isDigit() ? std::optional(c) : std::nullopt;
    case Node::Letter:
        return c.isLetter() ? std::optional(c) : std::nullopt;
    case Node::UpperLetter:
        return c.isLetter() ? std::optional(c.toUpper()) : std::nullopt;
    case Node::AnyChar:
        return c;
    case Node::UpperAnyChar:
        return c.toUpper();
    default:
        return c == node.literal ? std::optional(c) : std::nullopt;
    }
}

void run(const Node& node, const QString& text, const MatchState& in, States& out) {
    // A state that already ran out of text goes through every later node unchanged, so it stays
    // partial to the end.
    if (in.partial) {
        addUnique(out, in);
        return;
    }
    switch (node.kind) {
    case Node::Sequence: {
        // Every state is fed through each child in turn; when a child leaves no state, the set
        // stays empty and this sequence matches nothing.
        States states{in};
        for (const NodePtr& child : node.children) {
            States next;
            for (const MatchState& s : states)
                run(*child, text, s, next);
            states = std::move(next);
        }
        for (const MatchState& s : states)
            addUnique(out, s);
        break;
    }
    case Node::Choice:
        for (const NodePtr& child : node.children)
            run(*child, text, in, out);
        break;
    case Node::Optional:
        // Both skipping the optional part and taking it are kept.
        addUnique(out, in);
        run(*node.children.front(), text, in, out);
        break;
    case Node::Repeat:
        if (node.count >= 0) {
            States states{in};
            for (int i = 0; i < node.count; ++i) {
                States next;
                for (const MatchState& s : states)
                    run(*node.children.front(), text, s, next);
                states = std::move(next);
            }
            for (const MatchState& s : states)
                addUnique(out, s);
        } else {
            // Any number of times: go on while each round still consumes text.
            States all{in};
            // The start state stands for zero rounds. A round's result counts only when it is
            // partial or moved forward, which stops a child that matches no characters from
            // looping forever. Only results new to all go on to the next round, so "*#" on "12"
            // reaches positions 0, 1 and 2, then a partial state at 2, and ends there.
            States frontier{in};
            while (!frontier.empty()) {
                States next;
                for (const MatchState& s : frontier) {
                    States reached;
                    run(*node.children.front(), text, s, reached);
                    for (const MatchState& r : reached) {
                        const size_t before = all.size();
                        if (r.partial || r.pos > s.pos)
                            addUnique(all, r);
                        if (all.size() > before && !r.partial)
                            next.push_back(r);
                    }
                }
                frontier = std::move(next);
            }
            for (const MatchState& s : all)
                addUnique(out, s);
        }
        break;
    default:
        // At the end of the text a one-character node gives a partial state, because further
        // typing could still fill it.
        if (in.pos >= text.size()) {
            addUnique(out, {in.pos, true, in.conformed});
        } else if (auto c = takeChar(node, text[in.pos])) {
            addUnique(out, {in.pos + 1, false, in.conformed + *c});
        }
    }
}

States endStates(const Node& root, const QString& text) {
    States out;
    run(root, text, {}, out);
    return out;
}

} // namespace

// A malformed picture throws std::invalid_argument naming it and the failing position.
InputMask::InputMask(const QString& picture) : m_picture(picture) {
    if (!picture.isEmpty())
        m_root = PictureParser(picture).parse();
}

bool InputMask::matches(const QString& text) const {
    if (!m_root)
        return true;
    for (const MatchState& s : endStates(*m_root, text))
        if (!s.partial && s.pos == text.size())
            return true;
    return false;
}

// Partial end states count as well, so "12" against "###" passes here but fails matches().
bool InputMask::acceptsPrefix(const QString& text) const {
    if (!m_root)
        return true;
    for (const MatchState& s : endStates(*m_root, text))
        if (s.pos == text.size())
            return true;
    return false;
}

// The first full match gives the conformed text, so "&&#" turns "ab1" into "AB1"; text that does
// not match comes back unchanged.
QString InputMask::conform(const QString& text) const {
    if (!m_root)
        return text;
    for (const MatchState& s : endStates(*m_root, text))
        if (!s.partial && s.pos == text.size())
            return s.conformed;
    return text;
}

} // namespace tv
