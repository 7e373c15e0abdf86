#pragma once

#include <QComboBox>
#include <functional>

namespace tv {

// A list that asks before it drops down: the guard may refill it, or keep it shut.
class GuardedComboBox : public QComboBox {
  public:
    explicit GuardedComboBox(std::function<bool()> guard = {}) : m_guard(std::move(guard)) {}
    void setGuard(std::function<bool()> guard) { m_guard = std::move(guard); }
    void showPopup() override {
        if (!m_guard || m_guard())
            QComboBox::showPopup();
    }

  private:
    std::function<bool()> m_guard;
};

} // namespace tv
