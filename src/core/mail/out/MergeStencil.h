#pragma once

#include "core/mail/out/MergeEngine.h"

#include <QHash>
#include <QStringList>

namespace tv {

// A stored template merged once with a stand-in character for each token and signed, kept
// as the queue keeps a mail's text: a run that merges the same template for many customers
// then only puts each one's values in place of the stand-ins, which gives the text the whole
// merge and signing give. Values a stand-in cannot stand for (blank ones, characters the
// document turns into markup or other characters) take the whole merge, as does a template
// that does not merge.
class MergeStencil {
  public:
    MergeStencil(const QString& stored, MergeDelimiters delimiters, const QString& signature);

    // MailBody::withSignature of the stored form of the template merged with these values
    // (mergeDocument, RichText::storedForm); nullopt when the whole merge must make it.
    std::optional<QString> merged(const MergeLookup& lookup) const;

  private:
    QStringList m_pieces; // the stored form cut at the stand-ins: one more than m_fields
    QStringList m_fields; // the token's field name at each stand-in, in order
    bool m_usable = false;
};

// The stencils of the templates a run merges, one per stored text, delimiters and signature.
class MergeStencils {
  public:
    const MergeStencil& of(const QString& stored, MergeDelimiters delimiters, const QString& signature);

  private:
    QHash<QString, MergeStencil> m_stencils;
};

} // namespace tv
