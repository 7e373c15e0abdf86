#pragma once

#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/data/DataModule.h"

#include <QTemporaryDir>
#include <memory>

namespace tv::test {

// A fresh home folder with settings read under a pinned locale (U.S. English unless
// given) and, on request, the data module opened on it.
class TestHome {
  public:
    explicit TestHome(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates));

    const QString& path() const { return m_home.path(); }
    const HomeDirectory& home() const { return m_home; }
    Settings& settings() { return *m_settings; }
    DataModule& data(); // opened on first use
    void reopen();      // closes and opens the data module again
    void close();       // closes the data module (its database file is then complete on disk)

  private:
    QTemporaryDir m_dir;
    HomeDirectory m_home;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<DataModule> m_data;
};

} // namespace tv::test
