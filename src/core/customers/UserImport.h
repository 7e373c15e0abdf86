#pragma once

#include "core/base/Refusal.h"
#include "core/data/Database.h"

#include <QString>
#include <optional>

namespace tv {

// Adds customers from a comma-separated text file whose first line names Users fields. Values
// may be quoted ("Smith, Jr."; "" inside quotes is one quote); the flag columns take true/false,
// 1/0 or T/F. UserNum is never read from the file. Everything is stored in one transaction
// together with the pass that turns null flags of every customer into false, so a bad line
// leaves the table as it was and the corrected file can be imported again without doubles.
class UserImport {
  public:
    explicit UserImport(Database& db) : m_db(db) {}

    // nullopt on success; else the refusal names the line and the fault, and nothing is stored.
    std::optional<Refusal> run(const QString& filePath);
    int importedCount() const { return m_imported; }

  private:
    Database& m_db;
    int m_imported = 0;
};

} // namespace tv
