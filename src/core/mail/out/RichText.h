#pragma once

#include <QString>

class QTextDocument;

namespace tv::RichText {

// Rich texts are stored as HTML; older or imported texts may be plain. Loads either kind.
void load(QTextDocument& document, const QString& stored);
// What a rich-text field stores for a document: HTML, or null text when nothing but blanks is left.
QString storedForm(const QTextDocument& document);
// True when a stored text shows nothing but blanks.
bool isBlank(const QString& stored);

} // namespace tv::RichText
