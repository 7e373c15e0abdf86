#pragma once

#include <QLatin1String>

// Who makes the program and where its users find help.
namespace tv::MakerInfo {

inline constexpr QLatin1String Name{"Brackenfold Software"};
inline constexpr QLatin1String SupportAddress{"support@brackenfold.example"};
inline constexpr QLatin1String WebPage{"https://www.brackenfold.example/tallyvane/"};

} // namespace tv::MakerInfo
