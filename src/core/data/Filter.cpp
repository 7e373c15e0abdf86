/*
 * Builds row conditions as immutable trees of shared nodes and turns them into SQL with bound
 * values. Trees come from the factory methods, from && and ||, or from FilterParser, which splits
 * a text into tokens with one regular expression and parses them by recursive descent. sql walks
 * the tree, looks each field up in the TableDef, converts each value with codec::toSql, and binds
 * it. A value that converts to null becomes an IS NULL or IS NOT NULL test instead.
 */
#include "core/data/Filter.h"

#include "core/data/FieldCodec.h"
#include "core/data/SqlNames.h"

#include <QRegularExpression>
#include <stdexcept>

namespace tv {

// Leaves use field and value and have null children; And and Or nodes use only left and right,
// which are never null.
struct Filter::Node {
    enum class Kind { Equals, NotEquals, EqualsNoCase, And, Or } kind;
    QString field;
    QVariant value;
    std::shared_ptr<const Node> left, right;
};

namespace {

using NodePtr = std::shared_ptr<const Filter::Node>;

NodePtr leaf(Filter::Node::Kind kind, const QString& field, const QVariant& value) {
    return std::make_shared<const Filter::Node>(Filter::Node{kind, field, value, nullptr, nullptr});
}

// Placeholders are numbered after appending, so they stay correct when params already holds
// values: with two values already there, the next is ?3.
QString nodeSql(const Filter::Node& node, const TableDef& def, QVariantList& params) {
    using Kind = Filter::Node::Kind;
    if (node.kind == Kind::And || node.kind == Kind::Or) {
        const QString op = node.kind == Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        return QLatin1Char('(') + nodeSql(*node.left, def, params) + op + nodeSql(*node.right, def, params) +
               QLatin1Char(')');
    }
    const FieldDef* field = def.field(node.field);
    if (!field)
        throw std::invalid_argument(
            QStringLiteral("%1 has no field %2").arg(def.name, node.field).toStdString());
    const QString column = sql::quoted(field->name);
    const QVariant stored = codec::toSql(*field, node.value);
    // Empty text converts to null and binds nothing: Equals and EqualsNoCase test IS NULL, and
    // NotEquals tests IS NOT NULL.
    if (stored.isNull())
        return column +
               (node.kind == Kind::NotEquals ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
    params << stored;
    const QString placeholder = QStringLiteral("?%1").arg(params.size());
    switch (node.kind) {
    case Kind::NotEquals:
        // In SQL, <> is never true for a null column, so the IS NULL branch keeps rows with an
        // empty field among those that differ.
        return QStringLiteral("(%1 <> %2 OR %1 IS NULL)").arg(column, placeholder);
    case Kind::EqualsNoCase:
        return QStringLiteral("%1 = %2 COLLATE NOCASE").arg(column, placeholder);
    default:
        return QStringLiteral("%1 = %2").arg(column, placeholder);
    }
}

// Recursive descent over: expr := term (or term)*; term := factor (and factor)*;
// factor := '(' expr ')' | Field ('=' | '<>') value.
class FilterParser {
  public:
    explicit FilterParser(const QString& text) {
        // A token is a quoted text in which '' stands for a quote, <>, =, a parenthesis, a signed
        // integer, or a word; and, or, True, False and NULL are words that the parser tells apart.
        static const QRegularExpression token(
            QStringLiteral(R"(\s*('(?:[^']|'')*'|<>|=|\(|\)|[-+]?\d+|[A-Za-z_][A-Za-z0-9_]*))"));
        int pos = 0;
        while (pos < text.size()) {
            // Only whitespace is left; the anchored match needs a token, so it would fail on
            // trailing blanks.
            if (text.mid(pos).trimmed().isEmpty())
                break;
            const auto match = token.match(text, pos, QRegularExpression::NormalMatch,
                                           QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch())
                fail(text);
            m_tokens << match.captured(1);
            pos = match.capturedEnd();
        }
        m_text = text;
    }

    NodePtr parse() {
        NodePtr node = expr();
        // Leftover tokens, as in A = 1 B, mean the text is not a single expression.
        if (m_pos != m_tokens.size())
            fail(m_text);
        return node;
    }

  private:
    NodePtr expr() {
        NodePtr node = term();
        while (peekWord("or")) {
            ++m_pos;
            node = std::make_shared<const Filter::Node>(
                Filter::Node{Filter::Node::Kind::Or, {}, {}, node, term()});
        }
        return node;
    }
    NodePtr term() {
        NodePtr node = factor();
        while (peekWord("and")) {
            ++m_pos;
            node = std::make_shared<const Filter::Node>(
                Filter::Node{Filter::Node::Kind::And, {}, {}, node, factor()});
        }
        return node;
    }
    NodePtr factor() {
        if (next() == QLatin1String("(")) {
            NodePtr node = expr();
            if (next() != QLatin1String(")"))
                fail(m_text);
            return node;
        }
        // next() already consumed this token while testing for a parenthesis, so the field is read
        // back at m_pos - 1.
        const QString field = m_tokens.value(m_pos - 1);
        const QString op = next();
        const QString value = next();
        if (field.isEmpty() || !field[0].isLetter() ||
            (op != QLatin1String("=") && op != QLatin1String("<>")))
            fail(m_text);
        const auto kind =
            op == QLatin1String("=") ? Filter::Node::Kind::Equals : Filter::Node::Kind::NotEquals;
        return leaf(kind, field, literal(value));
    }
    QVariant literal(const QString& token) {
        // Keywords ignore case; quoted text loses its outer quotes and each '' becomes one quote,
        // so 'it''s' gives it's.
        if (token.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
            return {};
        if (token.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (token.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        if (token.startsWith(QLatin1Char('\'')))
            return token.mid(1, token.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        bool ok = false;
        // Any other token must be an integer within 64 bits; a bare word such as abc, or a number
        // that is too large, fails.
        const qint64 number = token.toLongLong(&ok);
        if (!ok)
            fail(m_text);
        return number;
    }
    bool peekWord(const char* word) const {
        return m_pos < m_tokens.size() &&
               m_tokens[m_pos].compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // Past the end it returns an empty string without advancing, so a missing token compares as
    // empty.
    QString next() { return m_pos < m_tokens.size() ? m_tokens[m_pos++] : QString(); }
    [[noreturn]] static void fail(const QString& text) {
        throw std::invalid_argument(QStringLiteral("Invalid filter: %1").arg(text).toStdString());
    }

    QStringList m_tokens;
    int m_pos = 0;
    QString m_text;
};

} // namespace

Filter Filter::equals(const QString& field, const QVariant& value) {
    return Filter(leaf(Node::Kind::Equals, field, value));
}

Filter Filter::notEquals(const QString& field, const QVariant& value) {
    return Filter(leaf(Node::Kind::NotEquals, field, value));
}

Filter Filter::equalsNoCase(const QString& field, const QString& value) {
    return Filter(leaf(Node::Kind::EqualsNoCase, field, value));
}

Filter Filter::parse(const QString& text) {
    // Blank text gives the empty Filter, which matches every row.
    if (text.trimmed().isEmpty())
        return {};
    return Filter(FilterParser(text).parse());
}

Filter Filter::operator&&(const Filter& other) const {
    // An empty side matches every row, so the other side alone has the same effect as the
    // conjunction.
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    return Filter(std::make_shared<const Node>(Node{Node::Kind::And, {}, {}, m_node, other.m_node}));
}

Filter Filter::operator||(const Filter& other) const {
    // An empty side matches every row, so the disjunction does too; the result is therefore empty.
    if (isEmpty() || other.isEmpty())
        return {};
    return Filter(std::make_shared<const Node>(Node{Node::Kind::Or, {}, {}, m_node, other.m_node}));
}

QString Filter::sql(const TableDef& def, QVariantList& params) const {
    // The empty Filter gives the constant 1, so a caller can always put the result after WHERE or
    // AND.
    return m_node ? nodeSql(*m_node, def, params) : QStringLiteral("1");
}

} // namespace tv
