/*
 * Builds the reply mail for one registration or one upgrade of it. load gathers the merge values,
 * and the constructor fixes the recipient from them. templates, merge and mail are the steps a
 * window takes in turn. built runs those steps unattended and refuses with a message wherever a
 * person would be needed. When stencils are passed, built tries the stencil first and falls back
 * to the full document merge only when the stencil yields nothing.
 */
#include "core/mail/out/RegistrationReply.h"

#include "core/base/Settings.h"
#include "core/base/StringRes.h"
#include "core/data/FieldNames.h"
#include "core/mail/out/MailBody.h"
#include "core/mail/out/MergeStencil.h"
#include "core/mail/out/ReplyTemplates.h"
#include "core/mail/out/RichText.h"

#include <QTextDocument>

namespace tv {

namespace {


} // namespace

RegistrationReply::RegistrationReply(MergeFieldValues values) : m_values(std::move(values)) {
    // A field that no table knows reads as empty, so a missing name part leaves only the blank
    // between the two.
    const auto field = [this](const QString& name) { return m_values.valueText(name).value_or(QString()); };
    m_toName = field(fields::Users::FirstName) + QLatin1Char(' ') + field(fields::Users::LastName);
    // Trimming makes an all-blank stored address empty, which built then refuses.
    m_toAddress = field(fields::Users::EMail).trimmed();
}

std::optional<RegistrationReply> RegistrationReply::load(const Database& db, int regNum, int upgradeNum,
                                                         const DateFormats& dates, QChar decimal) {
    auto sources =
        MergeFieldValues::load(db, regNum, upgradeNum > 0 ? std::optional<int>(upgradeNum) : std::nullopt);
    if (!sources)
        return std::nullopt;
    return RegistrationReply(MergeFieldValues(std::move(*sources), dates, decimal));
}

std::vector<Record> RegistrationReply::templates(const Database& db) const {
    return ReplyTemplates::forProduct(db, productNum());
}

MergeOutcome RegistrationReply::merge(QTextDocument& body, MergeDelimiters delimiters,
                                      QStringList* emptyFields) const {
    return mergeDocument(body, delimiters, [this, emptyFields](const QString& field) {
        std::optional<QString> value = m_values.valueText(field);
        // Only values that exist but are empty are recorded, because unknown fields stop the merge
        // instead. The case-insensitive check keeps [Name] and [NAME] to one entry.
        if (value && value->isEmpty() && emptyFields && !emptyFields->contains(field, Qt::CaseInsensitive))
            *emptyFields << field;
        return value;
    });
}

OutgoingMail RegistrationReply::mail(const Record& reply, const QString& body,
                                     const QStringList& attachments) const {
    OutgoingMail mail;
    mail.toName = m_toName;
    mail.toAddress = m_toAddress;
    mail.subject = reply.text(fields::RegistrationReplys::EMailSubject);
    mail.text = body;
    mail.attachments = attachments;
    return mail;
}

RegistrationReply::AttachmentKind RegistrationReply::attachmentKind(const Record& reply) {
    const int kind = reply.integer(fields::RegistrationReplys::EMailAttachment);
    // Any stored number other than 1 or 2 is treated as no attachment.
    return kind == int(AttachmentKind::Static) || kind == int(AttachmentKind::Dynamic) ? AttachmentKind(kind)
                                                                                       : AttachmentKind::None;
}

std::variant<OutgoingMail, Refusal>
RegistrationReply::automaticSigned(const Database& db, const Settings& settings, const DateFormats& dates,
                                   QChar decimal, int regNum, int upgradeNum, const QString& signature,
                                   MergeStencils& stencils) {
    return built(db, settings, dates, decimal, regNum, upgradeNum, signature, &stencils);
}

std::variant<OutgoingMail, Refusal> RegistrationReply::built(const Database& db, const Settings& settings,
                                                             const DateFormats& dates, QChar decimal,
                                                             int regNum, int upgradeNum,
                                                             const QString& signature,
                                                             MergeStencils* stencils) {
    const std::optional<RegistrationReply> reply = load(db, regNum, upgradeNum, dates, decimal);
    // Which of the two messages is used depends on whether an upgrade was asked for.
    if (!reply)
        return Refusal{{},
                       upgradeNum > 0 ? QString(StringRes::NoSuchUpgrade).arg(regNum).arg(upgradeNum)
                                      : QString(StringRes::NoSuchRegistration).arg(regNum)};
    const std::vector<Record> templates = reply->templates(db);
    if (templates.empty())
        return Refusal{{}, QString(StringRes::NoReplyForProduct).arg(reply->productNum())};
    if (reply->toAddress().isEmpty())
        return Refusal{{}, StringRes::NoSendToAddress};
    // Only the first template is used, in the order templates() returns them.
    const Record& chosen = templates.front();
    QStringList attachments;
    switch (attachmentKind(chosen)) {
    case AttachmentKind::Dynamic:
        // A dynamic attachment must be picked by hand, so an unattended reply cannot be built.
        return Refusal{{}, StringRes::NoAttachmentPicked};
    case AttachmentKind::Static:
        attachments << chosen.text(fields::RegistrationReplys::EMailAttachmentFile);
        break;
    case AttachmentKind::None:
        break;
    }
    const QString text = chosen.text(fields::RegistrationReplys::Text);
    const MergeDelimiters delimiters = MergeDelimiters::fromSettings(settings);
    // A stencil result is already signed and is used as it stands. nullopt, from an unusable
    // template or a value it cannot hold, falls through to the full merge below.
    if (stencils) {
        const auto merged = stencils->of(text, delimiters, signature).merged(
            [&reply](const QString& field) { return reply->m_values.valueText(field); });
        if (merged)
            return reply->mail(chosen, *merged, attachments);
    }
    QTextDocument body;
    RichText::load(body, text);
    const MergeOutcome outcome = reply->merge(body, delimiters);
    // NoTokens does not stop the reply: a template without tokens is sent as it stands.
    if (outcome.stopped())
        return Refusal{{}, outcome.message};
    const QString stored = RichText::storedForm(body);
    // With stencils the signature is added here too, so the fallback gives the same signed text as
    // the stencil; without them the stored form goes unsigned.
    return reply->mail(chosen, stencils ? MailBody::withSignature(stored, signature) : stored, attachments);
}

} // namespace tv
