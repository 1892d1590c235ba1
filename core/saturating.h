#pragma once
// Additions to stored counters that stop at the ends of the 32-bit range (or of a narrower one) instead of
// wrapping.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Saturating {

inline int32_t Clamp(int64_t value, int32_t lo = std::numeric_limits<int32_t>::min(),
                     int32_t hi = std::numeric_limits<int32_t>::max()) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, lo, hi));
}

// a + b, held inside [lo, hi].
inline int32_t Add(int32_t a, int64_t b, int32_t lo = std::numeric_limits<int32_t>::min(),
                   int32_t hi = std::numeric_limits<int32_t>::max()) {
  // Any step beyond 2^40 lands past either end anyway; held there, the 64-bit sum cannot overflow.
  const int64_t step = std::clamp<int64_t>(b, -(int64_t{1} << 40), int64_t{1} << 40);
  return Clamp(a + step, lo, hi);
}

}  // namespace Saturating
