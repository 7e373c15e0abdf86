#pragma once

#include <QString>

namespace tv {

// The parts of an address line such as "Springfield, IL 62704 USA".
struct CityParts {
    QString city;
    QString state; // keeps the blank before the zip
    QString zip;
    QString country;
};

enum class CitySplitMode {
    CityState,           // "City, State"
    CityStateZip,        // "City, State Zip": the zip is the rest of the line
    CityStateZipCountry, // "City, State Zip Country"
};

// The city ends at the first ", " (else the first space, else the line's end); the state runs to
// the first digit or "-"; the zip is the rest, or in the country form the run of digits and "-"
// with the country after it.
CityParts splitCity(QStringView line, CitySplitMode mode);

} // namespace tv
