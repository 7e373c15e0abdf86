#pragma once

#include "base/HomeDirectory.h"
#include "base/Settings.h"

#include <QTemporaryDir>
#include <memory>

namespace tv {
class DataModule;
}

namespace tv::test {

// An empty home folder for one test, removed afterwards, with its settings loaded under a
// pinned locale (English, United States) and the data opened on demand.
class TempHome {
  public:
    TempHome();
    ~TempHome();

    QString path() const { return m_dir.path(); }
    const HomeDirectory& home() const { return m_home; }
    Settings& settings() { return m_settings; }
    // Opens (creating and seeding) the tables at the first call.
    DataModule& data();
    void closeData();

  private:
    QTemporaryDir m_dir;
    HomeDirectory m_home;
    Settings m_settings;
    std::unique_ptr<DataModule> m_data;
};

} // namespace tv::test
