/*
 * Turns compose-window rich text into what a message carries. withSignature() appends a signature
 * under the text and returns HTML. setMessageBody() fills the message with plain or HTML lines and
 * sets the content type to match. Both parse their input through RichText::load into a scratch
 * document, so the input may be stored rich text.
 */
#include "core/mail/out/MailBody.h"

#include "core/mail/MailMessage.h"
#include "core/mail/out/RichText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace tv::MailBody {

QString withSignature(const QString& text, const QString& signature) {
    QTextDocument scratch;
    RichText::load(scratch, text);
    // A blank signature adds nothing, but the text still comes back as the document's HTML.
    if (!RichText::isBlank(signature)) {
        QTextDocument signatureText;
        RichText::load(signatureText, signature);
        QTextCursor end(&scratch);
        end.movePosition(QTextCursor::End);
        for (int line = 0; line < 3; ++line) // two empty lines, then the signature's first
            end.insertBlock();
        // The signature's formatting goes in with it, at the end cursor after the new blocks.
        end.insertFragment(QTextDocumentFragment(&signatureText));
    }
    return scratch.toHtml();
}

qsizetype setMessageBody(MailMessage& message, const QString& richText, bool plainText) {
    QTextDocument scratch;
    RichText::load(scratch, richText);
    const QString plain = scratch.toPlainText();
    if (plainText) {
        message.setBodyLines(plain.split(QLatin1Char('\n')));
        message.setContentType(QStringLiteral("text/plain"));
    } else {
        message.setBodyLines(scratch.toHtml().split(QLatin1Char('\n')));
        message.setContentType(QStringLiteral("text/html"));
    }
    // The plain-text length is returned in both cases, so markup never counts: "<b>Hi</b>" counts
    // 2.
    return plain.size();
}

} // namespace tv::MailBody
