/*
 * Pins the locale, loads settings for a temporary home, and opens the data module lazily; close
 * and reopen discard it so the next data() call opens a new one.
 */
#include "TestHome.h"

#include <QCoreApplication>

namespace tv::test {

TestHome::TestHome(const QLocale& locale) : m_home(m_dir.path()) {
    QLocale::setDefault(locale);
    m_settings = std::make_unique<Settings>(m_home);
    m_settings->load(locale);
}

DataModule& TestHome::data() {
    if (!m_data)
        m_data = std::make_unique<DataModule>(m_home, *m_settings);
    return *m_data;
}

void TestHome::close() {
    m_data.reset();
}

void TestHome::reopen() {
    m_data.reset();
    data();
}

} // namespace tv::test
