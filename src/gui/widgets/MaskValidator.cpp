/*
 * A whole match is Acceptable, a completable prefix Intermediate, anything else Invalid.
 */
#include "gui/widgets/MaskValidator.h"

namespace tv {

QValidator::State MaskValidator::validate(QString& input, int&) const {
    if (m_mask.matches(input))
        return Acceptable;
    return m_mask.acceptsPrefix(input) ? Intermediate : Invalid;
}

} // namespace tv
