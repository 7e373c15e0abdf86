#pragma once

#include "core/parsing/EmailParser.h"
#include "core/parsing/MailText.h"
#include "core/parsing/OrderValues.h"

#include <array>
#include <vector>

namespace tv {

// What a parser's rules make of one sample mail as they are being edited, beside what the
// rules as last saved made of it.
class SampleOutcome {
  public:
    SampleOutcome(const EmailParser& saved, const EmailParser& edited, const MailText& sample);

    // An order cannot be stored without these.
    static constexpr std::array<OrderField, 3> kKeyFields{OrderField::LastName, OrderField::ProductID,
                                                          OrderField::EMail};

    const OrderValues& values() const { return m_edited; }
    const OrderValues& savedValues() const { return m_saved; }
    bool changed(OrderField field) const;
    // The key fields the edited rules leave empty.
    std::vector<OrderField> missingKeyFields() const;

  private:
    OrderValues m_saved;
    OrderValues m_edited;
};

} // namespace tv
