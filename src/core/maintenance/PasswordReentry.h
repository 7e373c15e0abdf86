#pragma once

#include <QStringList>

namespace tv {

class PasswordCipher;
class SqliteFile;

// Mail accounts whose stored password the given key cannot read (none: no key at all) get the
// re-entry marker in place of the password, so they ask for it instead of failing to log in.
// Returns the accounts marked, as "POP3 name" and "SMTP name".
QStringList markPasswordsForReentry(const SqliteFile& db, const PasswordCipher* cipher);

} // namespace tv
