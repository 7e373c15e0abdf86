#pragma once

#include "core/base/InputMask.h"

#include <QValidator>

namespace tv {

// Refuses keystrokes that no completion could make fit the mask (a fifth integer digit of a price).
class MaskValidator : public QValidator {
  public:
    MaskValidator(const InputMask& mask, QObject* parent) : QValidator(parent), m_mask(mask) {}

    State validate(QString& input, int& pos) const override;

  private:
    InputMask m_mask;
};

} // namespace tv
