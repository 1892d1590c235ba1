#pragma once
// The wall clock and the local date, from the engine's clock (settable in tests and tools).
#include <cstdint>
#include <string>

namespace QuillfenGames {

class TimeUtil {
 public:
  // Whole milliseconds since 1970-01-01 00:00 UTC.
  static int64_t GetTimestamp();
  // Today's local date as "yyyyMMdd", e.g. "20240311".
  static std::string GetDate();
};

}  // namespace QuillfenGames
