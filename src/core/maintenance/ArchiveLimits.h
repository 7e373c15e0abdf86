#pragma once

#include <QtGlobal>
#include <algorithm>

namespace tv::archive_limits {

// An entry may unpack to this much whatever its packed size...
inline constexpr quint64 kFreeSize = 16ull << 20;
// ...and beyond it to this many times its packed size. Real data compress far less; a backup
// stores any file that would compress further as it is, so that no backup reaches the limit.
inline constexpr quint64 kMaxRatio = 100;
// The settings and desktop files are read whole at every start.
inline constexpr quint64 kMaxSettingsSize = 1ull << 20;

inline bool expandsTooFar(quint64 size, quint64 packedSize) {
    return size > kFreeSize && size / kMaxRatio > packedSize;
}

// Room left on the disk after a restore: a tenth of what it unpacks, at least this.
inline constexpr quint64 kMinSpare = 16ull << 20;

inline quint64 spareFor(quint64 unpacked) {
    return std::max(unpacked / 10, kMinSpare);
}

} // namespace tv::archive_limits
