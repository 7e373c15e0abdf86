/*
 * Loads settings for a temporary home under U.S. English, and opens the data module at the first
 * data() call until closeData discards it.
 */
#include "support_gui/TempHome.h"

#include "data/DataModule.h"

namespace tv::test {

TempHome::TempHome() : m_home(m_dir.path()), m_settings(m_home) {
    m_settings.load(QLocale(QLocale::English, QLocale::UnitedStates));
}

TempHome::~TempHome() = default;

DataModule& TempHome::data() {
    if (!m_data)
        m_data = std::make_unique<DataModule>(m_home, m_settings);
    return *m_data;
}

void TempHome::closeData() {
    m_data.reset();
}

} // namespace tv::test
