/*
 * Picks the parser for an incoming mail in two passes. The first pass settles whether any parser
 * names the sender or serves all senders. The second keeps the earliest candidate whose subject
 * test passes.
 */
#include "core/parsing/ParserSelection.h"

namespace tv {

namespace {

// A partial match needs a non-empty parser subject contained in the mail's subject. Otherwise the
// whole subject must equal the parser's, so an empty parser subject matches only an empty mail
// subject.
bool subjectPasses(const EmailParser& parser, QStringView subject) {
    if (parser.partialMatch)
        return !parser.subject.isEmpty() && subject.contains(parser.subject, Qt::CaseInsensitive);
    return subject.compare(parser.subject, Qt::CaseInsensitive) == 0;
}

// Order in which candidates are tried.
bool triedBefore(const EmailParser& a, const EmailParser& b) {
    const int byAddress = QString::compare(a.fromEmail, b.fromEmail, Qt::CaseInsensitive);
    return byAddress != 0 ? byAddress < 0 : a.parserNum < b.parserNum;
}

} // namespace

const EmailParser* selectParser(const std::vector<EmailParser>& parsers, QStringView senderAddress,
                                QStringView subject) {
    bool senderNamed = false;
    bool anyForAllSenders = false;
    for (const EmailParser& parser : parsers) {
        if (parser.fromEmail.isEmpty())
            anyForAllSenders = true;
        else if (senderAddress.compare(parser.fromEmail, Qt::CaseInsensitive) == 0)
            senderNamed = true;
    }
    if (!senderNamed && !anyForAllSenders)
        return nullptr;

    const EmailParser* best = nullptr;
    for (const EmailParser& parser : parsers) {
        // When no parser names the sender, every parser is a candidate, including parsers that
        // name other senders.
        const bool candidate =
            !senderNamed || senderAddress.compare(parser.fromEmail, Qt::CaseInsensitive) == 0;
        if (candidate && subjectPasses(parser, subject) && (!best || triedBefore(parser, *best)))
            best = &parser;
    }
    return best;
}

} // namespace tv
