#pragma once

#include "core/base/HomeDirectory.h"
#include "core/base/Refusal.h"
#include "core/salesimport/SalesMapping.h"

#include <optional>
#include <vector>

namespace tv {

// The built-in mappings and the user's own, kept by name in the home's data folder (so that a
// backup takes them along with the sales they brought in).
class SavedMappings {
  public:
    explicit SavedMappings(const HomeDirectory& home);

    // The built-in mappings first, then the user's by name.
    std::vector<SalesMapping> all() const;
    std::optional<SalesMapping> named(const QString& name) const;
    bool isBuiltIn(const QString& name) const;

    // Refused for an empty name or a built-in one; throws FileError when the file cannot be written.
    std::optional<Refusal> save(const SalesMapping& mapping);
    void remove(const QString& name);

  private:
    IniFile load() const;

    QString m_path;
};

} // namespace tv
