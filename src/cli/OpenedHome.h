#pragma once

#include "cli/CliCommand.h"
#include "core/base/HomeDirectory.h"
#include "core/base/Settings.h"
#include "core/data/DataModule.h"
#include "core/maintenance/HomeClaim.h"

namespace tv::cli {

// The home folder chosen by --home (or the usual rule), claimed for this process, its settings,
// and the data module opened on it (creating and seeding the tables of a new home).
class OpenedHome {
  public:
    explicit OpenedHome(const Context& context);
    ~OpenedHome(); // writes the settings back, as the desktop program does at exit

    const HomeDirectory& home() const { return m_home; }
    Settings& settings() { return m_settings; }
    DataModule& data() { return *m_data; }

  private:
    HomeDirectory m_home;
    HomeClaim m_claim;
    Settings m_settings;
    std::unique_ptr<DataModule> m_data;
};

} // namespace tv::cli
