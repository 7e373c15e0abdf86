#include "core/customers/CustomerMasks.h"

#include "core/base/StringRes.h"

namespace tv {

CustomerMasks CustomerMasks::forCountry(const QString& country) {
    // Five digits with an optional four more; an area code as "(555) ", "555-" or a blank, the
    // number, and an optional extension.
    static const InputMask usZip(QStringLiteral("*5{#}[-*4#]"));
    static const InputMask usPhone(QStringLiteral("{(*3{#}) ,*3{#}-, }*3{#}-*4{#}[ x#[#][#][#]]"));
    // Letter, digit, letter, digit, letter, digit; letters in upper case.
    static const InputMask canadaZip(QStringLiteral("*3{&#}"));

    if (country == StringRes::CountryUsa)
        return {usZip, usPhone};
    if (country == StringRes::CountryCanada)
        return {canadaZip, InputMask()};
    return {};
}

} // namespace tv
