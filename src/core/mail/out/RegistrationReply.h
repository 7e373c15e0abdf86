#pragma once

#include "core/base/Refusal.h"
#include "core/data/Record.h"
#include "core/mail/out/MergeEngine.h"
#include "core/mail/out/MergeFieldValues.h"
#include "core/mail/out/OutgoingMail.h"

#include <optional>
#include <variant>
#include <vector>

class QTextDocument;

namespace tv {

class Database;
class DateFormats;
class MergeStencils;
class Settings;

// The reply to one buyer about one registration, or about one upgrade of it: the product's
// templates, the values they merge, and the mail a template makes for that buyer.
class RegistrationReply {
  public:
    enum class AttachmentKind { None = 0, Static = 1, Dynamic = 2 };

    // upgradeNum 0: the registration itself. nullopt when the registration (or that upgrade
    // of it) does not exist.
    static std::optional<RegistrationReply> load(const Database& db, int regNum, int upgradeNum,
                                                 const DateFormats& dates, QChar decimal);

    QString productNum() const { return m_values.productNum(); }
    // The product's templates, in the order they were made.
    std::vector<Record> templates(const Database& db) const;
    // The customer's name ("first last") and address, where the reply goes.
    QString toName() const { return m_toName; }
    QString toAddress() const { return m_toAddress; }

    // Merges the document in place. The names of fields that merged to empty text are added
    // to emptyFields, once each, for the last look before sending.
    MergeOutcome merge(QTextDocument& body, MergeDelimiters delimiters,
                       QStringList* emptyFields = nullptr) const;

    // The mail of a template: its subject as stored (never merged), this body (rich text as
    // stored), these attachment paths, to the customer; the account gives the sender.
    OutgoingMail mail(const Record& reply, const QString& body, const QStringList& attachments) const;

    static AttachmentKind attachmentKind(const Record& reply);

    // The reply sent without anyone at a window: the product's first template merged whole,
    // with its static attachment, the body signed as the queue keeps it
    // (MailBody::withSignature). A run that replies to many orders passes its stencils, so
    // that a template is laid out once. The refusal instead when a reply is not possible (no
    // template, no address, a merge that stops, files to be picked by hand).
    static std::variant<OutgoingMail, Refusal>
    automaticSigned(const Database& db, const Settings& settings, const DateFormats& dates, QChar decimal,
                    int regNum, int upgradeNum, const QString& signature, MergeStencils& stencils);

  private:
    explicit RegistrationReply(MergeFieldValues values);

    // The automatic reply, signed through the stencils when they are given.
    static std::variant<OutgoingMail, Refusal> built(const Database& db, const Settings& settings,
                                                     const DateFormats& dates, QChar decimal, int regNum,
                                                     int upgradeNum, const QString& signature,
                                                     MergeStencils* stencils);

    MergeFieldValues m_values;
    QString m_toName;
    QString m_toAddress;
};

} // namespace tv
