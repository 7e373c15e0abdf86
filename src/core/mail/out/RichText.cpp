/*
 * Converts rich texts between their stored string and a QTextDocument. A stored text is loaded as
 * HTML when Qt judges it might be rich, and as plain text otherwise. A document that shows only
 * blanks is stored as null text.
 */
#include "core/mail/out/RichText.h"

#include <QTextDocument>

namespace tv::RichText {

void load(QTextDocument& document, const QString& stored) {
    if (Qt::mightBeRichText(stored))
        document.setHtml(stored);
    else
        document.setPlainText(stored);
}

QString storedForm(const QTextDocument& document) {
    if (document.toPlainText().trimmed().isEmpty())
        return {};
    return document.toHtml();
}

bool isBlank(const QString& stored) {
    if (stored.trimmed().isEmpty())
        return true;
    // Markup alone, such as empty HTML tags, counts as blank only after it is parsed.
    QTextDocument document;
    load(document, stored);
    return document.toPlainText().trimmed().isEmpty();
}

} // namespace tv::RichText
