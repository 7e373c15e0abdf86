/*
 * Loads every row of EMailParsers once, keeping each row's subject, partial-match flag and sender
 * address. After that, recognises() answers for each mail with no further query. It first picks
 * the candidate parsers by sender and then tests their subjects. The list is filled only in the
 * constructor and never changes afterwards.
 */
#include "mail/in/ParserMatch.h"

#include "data/Schema.h"
#include "data/TableStore.h"

namespace tv {

ParserMatch::ParserMatch(const Database& db) {
    TableStore store(db, schema::table(QStringLiteral("EMailParsers")));
    for (const Record& r : store.select())
        m_parsers.push_back({r.text(QStringLiteral("Subject")), r.flag(QStringLiteral("PartialMatch")),
                             r.text(QStringLiteral("FromEmail"))});
}

bool ParserMatch::recognises(const QString& senderAddress, const QString& subject) const {
    const auto named = [&](const Parser& p) {
        return p.fromEmail.compare(senderAddress, Qt::CaseInsensitive) == 0;
    };
    const bool anyNamed = std::any_of(m_parsers.begin(), m_parsers.end(), named);
    const bool anyOpen = std::any_of(m_parsers.begin(), m_parsers.end(),
                                     [](const Parser& p) { return p.fromEmail.isEmpty(); });
    for (const Parser& p : m_parsers) {
        // Example: parsers A (sender a@x) and B (no sender). A mail from a@x tests only A. A mail
        // from c@z tests both A and B. With no parser naming the sender and none left open, every
        // parser is skipped and the result is false.
        if (anyNamed ? !named(p) : !anyOpen)
            continue;
        // A partial-match parser with an empty subject never passes. An exact one passes only a
        // mail whose subject is empty too.
        const bool passes = p.partialMatch
                                ? !p.subject.isEmpty() && subject.contains(p.subject, Qt::CaseInsensitive)
                                : subject.compare(p.subject, Qt::CaseInsensitive) == 0;
        if (passes)
            return true;
    }
    return false;
}

} // namespace tv
