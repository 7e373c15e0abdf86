#include "core/mail/out/MergeStencil.h"

#include "core/mail/out/MailBody.h"
#include "core/mail/out/RichText.h"

#include <QTextDocument>
#include <algorithm>

namespace tv {

namespace {

// Stand-ins come from the private use area, which no template should hold; one that does
// gets no stencil.
constexpr char16_t kFirstStandIn = 0xE000;
constexpr char16_t kLastStandIn = 0xF8FF;

bool isStandIn(QChar c) {
    return c.unicode() >= kFirstStandIn && c.unicode() <= kLastStandIn;
}

// A value the document holds as one run of the characters given and the stored form writes
// as toHtmlEscaped does: not blank (a blank result is stored as nothing), and no line or
// paragraph breaks, control or format characters, no-break spaces or stand-ins.
bool standsAsIs(const QString& value) {
    if (value.trimmed().isEmpty())
        return false;
    return std::all_of(value.begin(), value.end(),
                       [](QChar c) { return c.isPrint() && c != QChar::Nbsp && !isStandIn(c); });
}

} // namespace

MergeStencil::MergeStencil(const QString& stored, MergeDelimiters delimiters, const QString& signature) {
    if (std::any_of(stored.begin(), stored.end(), isStandIn) ||
        std::any_of(signature.begin(), signature.end(), isStandIn))
        return;
    QTextDocument document;
    RichText::load(document, stored);
    const MergeOutcome outcome = mergeDocument(document, delimiters, [this](const QString& field) {
        m_fields << field;
        return m_fields.size() <= kLastStandIn - kFirstStandIn + 1
                   ? std::optional<QString>(QChar(char16_t(kFirstStandIn + m_fields.size() - 1)))
                   : std::nullopt;
    });
    if (outcome.stopped())
        return;
    const QString text = MailBody::withSignature(RichText::storedForm(document), signature);
    QString piece;
    for (const QChar c : text) {
        if (!isStandIn(c)) {
            piece += c;
            continue;
        }
        // Each stand-in once, in token order, or the text is not what it seemed.
        if (c.unicode() - kFirstStandIn != m_pieces.size() || m_pieces.size() >= m_fields.size())
            return;
        m_pieces << piece;
        piece.clear();
    }
    if (m_pieces.size() != m_fields.size())
        return;
    m_pieces << piece;
    m_usable = true;
}

std::optional<QString> MergeStencil::merged(const MergeLookup& lookup) const {
    if (!m_usable)
        return std::nullopt;
    QString text = m_pieces.front();
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const std::optional<QString> value = lookup(m_fields[i]);
        if (!value || !standsAsIs(*value))
            return std::nullopt;
        text += value->toHtmlEscaped() + m_pieces[i + 1];
    }
    return text;
}

const MergeStencil& MergeStencils::of(const QString& stored, MergeDelimiters delimiters,
                                      const QString& signature) {
    const QString key = QString(delimiters.start) + delimiters.end + QString::number(signature.size()) +
                        QLatin1Char(':') + signature + stored;
    auto found = m_stencils.find(key);
    if (found == m_stencils.end())
        found = m_stencils.insert(key, MergeStencil(stored, delimiters, signature));
    return *found;
}

} // namespace tv
