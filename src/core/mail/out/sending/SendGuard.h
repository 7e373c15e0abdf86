#pragma once

#include "core/mail/out/MergeDelimiters.h"

#include <QStringList>

namespace tv {

class Settings;

// The last look before a mail leaves: merge tokens still standing in its subject or text (a
// word between the delimiters, "[LastName]") and fields the merge left empty.
namespace SendGuard {

// The tokens of a plain text, each once, in the order they first appear.
QStringList unmergedTokens(const QString& plainText, MergeDelimiters delimiters);

// Whether the guard looks at mails at all (WarnUnmergedFields).
bool wanted(const Settings& settings);

// The question to ask before sending, or empty text when there is nothing to ask: the guard
// is off (WarnUnmergedFields), or no token stands and no field was merged empty.
QString question(const Settings& settings, const QStringList& plainTexts, const QStringList& emptyFields = {});

} // namespace SendGuard
} // namespace tv
