#pragma once
// Information and error lines to the engine's log, the text unchanged: the caller puts its tag first
// ("GameAdsManager:ShowIAD ...").
#include <cstddef>
#include <string>
#include <string_view>

namespace QuillfenGames {

class Log {
 public:
  static void i(std::string_view str);
  static void e(std::string_view str);
  // A stored value for a log line: as it is up to `max` bytes, else its start, "..." and its size.
  static std::string Cut(std::string_view value, size_t max = 200);
};

}  // namespace QuillfenGames
