/*
 * Forwards lines to the engine's log and shortens long values, keeping no state.
 */
#include "core/log.h"

#include "engine/log.h"

namespace QuillfenGames {

void Log::i(std::string_view str) { engine::log::Info(str); }

void Log::e(std::string_view str) { engine::log::Error(str); }

std::string Log::Cut(std::string_view value, size_t max) {
  if (value.size() <= max) return std::string(value);
  // With max 200, 250 bytes become the first 200 plus "... (250 bytes)".
  return std::string(value.substr(0, max)) + "... (" + std::to_string(value.size()) + " bytes)";
}

}  // namespace QuillfenGames
