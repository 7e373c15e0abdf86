#pragma once

#include "core/data/Database.h"
#include "core/issues/IssueKind.h"

#include <optional>
#include <vector>

namespace tv {

// The issues as a script reads them: number, priority text, status text and description,
// by product and number.
namespace IssueListing {

struct Row {
    int number = 0;
    QString priority;
    QString status;
    QString subject;
};

// productIndex: none for every product; status: none for any, else the status text (letter
// case ignored). A status text that names no entry lists nothing.
std::vector<Row> rows(const Database& db, IssueKind kind, std::optional<int> productIndex,
                      const std::optional<QString>& status);

} // namespace IssueListing

} // namespace tv
