#pragma once

#include <QString>

namespace tv {

// Why a record cannot be saved: the field to focus and the message to show.
struct Refusal {
    QString field;
    QString message;

    bool operator==(const Refusal&) const = default;
};

} // namespace tv
