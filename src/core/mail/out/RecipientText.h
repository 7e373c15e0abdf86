#pragma once

#include <QString>

namespace tv::RecipientText {

// "First Last" <address>: how a picked customer stands in a recipient list, and how the
// From and To fields of the compose window are written.
QString make(const QString& name, const QString& address);
QString ofCustomer(const QString& firstName, const QString& lastName, const QString& address);

// The address between the first "<" and the first ">" after it; empty unless both are there.
QString addressOf(const QString& text);
// The name between the first double quote and the next one, without outer blanks; empty
// unless both quotes are there.
QString nameOf(const QString& text);

} // namespace tv::RecipientText
