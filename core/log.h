#pragma once
// Information and error lines to the engine's log, the text unchanged: the caller puts its tag first
// ("GameAdsManager:ShowIAD ...").
#include <string_view>

namespace QuillfenGames {

class Log {
 public:
  static void i(std::string_view str);
  static void e(std::string_view str);
};

}  // namespace QuillfenGames
