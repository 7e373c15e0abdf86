#pragma once

#include "core/base/InputMask.h"

namespace tv {

// The Zip and Phone pictures in force for a customer's country (compared with letter case).
struct CustomerMasks {
    InputMask zip;
    InputMask phone;

    static CustomerMasks forCountry(const QString& country);
};

} // namespace tv
