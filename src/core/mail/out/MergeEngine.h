#pragma once

#include "core/mail/out/MergeDelimiters.h"

#include <QString>
#include <functional>
#include <optional>

class QTextDocument;

namespace tv {

// How a merge ended. A stopped merge keeps every replacement made before the failing token;
// the failing token and everything after it are left as they stand.
struct MergeOutcome {
    enum class Kind { Complete, NoTokens, MissingEnd, UnknownField };

    Kind kind = Kind::Complete;
    QString message;   // empty when complete
    int position = -1; // where the failing token starts, in plain-text characters

    bool stopped() const { return kind != Kind::Complete && kind != Kind::NoTokens; }
};

// A field's value text, or nullopt when no merged table has a field of that name.
using MergeLookup = std::function<std::optional<QString>(const QString& fieldName)>;

// Replaces each token (start delimiter, field name, end delimiter) of the document by its value
// text, in the token's character format with the colour black. The search goes on after each
// inserted value, so a value holding delimiters stays as it stands.
MergeOutcome mergeDocument(QTextDocument& document, MergeDelimiters delimiters, const MergeLookup& lookup);

} // namespace tv
