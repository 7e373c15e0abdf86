/*
 * Runs the saved and the edited version of a parser once each over a sample at construction, then
 * compares the two stored results or checks the edited one.
 */
#include "core/parsing/SampleOutcome.h"

#include "core/parsing/ParsingEngine.h"

namespace tv {

SampleOutcome::SampleOutcome(const EmailParser& saved, const EmailParser& edited, const MailText& sample)
    : m_saved(runParser(saved, sample)), m_edited(runParser(edited, sample)) {}

bool SampleOutcome::changed(OrderField field) const {
    // A field counts as changed when one side fills it and the other does not, even if the text is
    // equal.
    return m_saved.isFilled(field) != m_edited.isFilled(field) || m_saved.text(field) != m_edited.text(field);
}

std::vector<OrderField> SampleOutcome::missingKeyFields() const {
    std::vector<OrderField> missing;
    for (OrderField field : kKeyFields) {
        // The value is trimmed, so a value of only blanks counts as missing.
        if (m_edited.text(field).trimmed().isEmpty())
            missing.push_back(field);
    }
    return missing;
}

} // namespace tv
